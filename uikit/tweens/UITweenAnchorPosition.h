#pragma once

#include "scenekit/tween/RangeTween.h"
#include "uikit/tweens/UITweener.h"

// Each `Begin` plays a single run from the current position, with no delay and no listeners.

namespace vokri::DudoDod::UIWidgetKit {

/// Tweens the anchored position.
class UITweenAnchorPosition : public RangeTween<Vector2, UITweener> {
public:
    UITweenAnchorPosition() : RangeTween(Vector2(0)) {}

    static Ref<UITweenAnchorPosition> Begin(const Ref<engine::SceneObject>& go, float duration, Vector2 pos);

    Vector2 value() override { return cacheRectTransform()->AnchoredPosition(); }
    void setValue(Vector2 value) override { cacheRectTransform()->SetAnchoredPosition(value); }
};

/// Tweens one axis of the anchored position, and leaves the other to whoever else moves it.
class UITweenAnchorPositionAxis : public UITweenAnchorPosition {
public:
    static void Describe(engine::Type<UITweenAnchorPositionAxis>& type);

    static Ref<UITweenAnchorPositionAxis> Begin(const Ref<engine::SceneObject>& go, Vector2 pos, int axis,
                                                float duration);

    /// 0 for x, 1 for y. With any other, a write throws `std::out_of_range`.
    virtual int axis() const { return m_iAxis; }
    virtual void setAxis(int axis) { m_iAxis = axis; }

    void setValue(Vector2 value) override;

private:
    int m_iAxis = 0;
};

/// Tweens the x of the anchored position.
class UITweenAnchorPositionX : public UITweenAnchorPositionAxis {
public:
    static Ref<UITweenAnchorPositionX> Begin(const Ref<engine::SceneObject>& go, Vector2 pos, float duration);

    int axis() const override { return 0; }
};

/// Tweens the y of the anchored position.
class UITweenAnchorPositionY : public UITweenAnchorPositionAxis {
public:
    static Ref<UITweenAnchorPositionY> Begin(const Ref<engine::SceneObject>& go, Vector2 pos, float duration);

    int axis() const override { return 1; }
};

}  // namespace vokri::DudoDod::UIWidgetKit
