#pragma once

#include "uikit/tweens/UITweener.h"

namespace vokri::DudoDod::UIWidgetKit {

/// Tweens the size of a rectangle, whatever its anchors. The scale mode is only another way of editing `from` and
/// `to`: as multiples of the size at creation.
class UITweenSize : public UITweener {
public:
    static void Describe(engine::Type<UITweenSize>& type);

    /// Plays a single run from the current size.
    static Ref<UITweenSize> Begin(const Ref<engine::SceneObject>& go, float duration, Vector2 size);

    /// The z plays no part.
    Vector3 value() const { return {Size(), 0}; }
    void setValue(Vector3 value) { Resize(value); }

    /// The size at creation; while content is being edited, the current size.
    Vector2 start();
    bool scale() const { return mScaleSize; }
    /// Turning it on works the multiples out from the sizes; turning it off does the reverse.
    void setScale(bool scale);
    Vector2 scaleFrom() const { return mScaleFrom; }
    void setScaleFrom(Vector2 multiple);
    Vector2 scaleTo() const { return mScaleTo; }
    void setScaleTo(Vector2 multiple);

    void SetStartToCurrentValue() override { from = Size(); }
    void SetEndToCurrentValue() override { to = Size(); }
    void SetCurrentValueToStart() override { Resize(from); }
    void SetCurrentValueToEnd() override { Resize(to); }

    Vector2 from{1};
    Vector2 to{1};

protected:
    void OnCreate() override { m_v2StartSize = Size(); }
    void OnUpdate(float factor, bool /*isFinished*/) override { Resize(from * (1 - factor) + to * factor); }

private:
    Vector2 Size() const { return cacheRectTransform()->Size(); }
    void Resize(Vector2 size);

    Vector2 m_v2StartSize{0};
    bool mScaleSize = true;
    Vector2 mScaleFrom{1};
    Vector2 mScaleTo{1};
};

}  // namespace vokri::DudoDod::UIWidgetKit
