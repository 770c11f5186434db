#pragma once

#include "scenekit/tween/RangeTween.h"
#include "uikit/tweens/ColorTarget.h"
#include "uikit/tweens/UITweener.h"

namespace vokri::engine {
class CanvasGroup;
}

namespace vokri::DudoDod::UIWidgetKit {

/// Fades the first that its object has of a canvas group, a graphic, a sprite renderer, a light (by its intensity) and
/// a renderer's material. It finds that on first use, and never overshoots.
class UITweenAlpha : public RangeTween<float, UITweener> {
public:
    UITweenAlpha() : RangeTween(1) {}

    /// Plays a single run from `value`.
    static Ref<UITweenAlpha> Begin(const Ref<engine::SceneObject>& go, float duration, float alpha, float delay = 0);

    /// The alpha last written, and 1 before that, whatever the target shows.
    float value() override;
    void setValue(float value) override;
    float alpha() { return value(); }
    void setAlpha(float alpha) { setValue(alpha); }

protected:
    void OnUpdate(float factor, bool /*isFinished*/) override { setValue(engine::Lerp(from, to, factor)); }

private:
    void Cache();

    bool m_bCached = false;
    Ref<engine::CanvasGroup> m_canvasGroup;
    ColorTarget m_target;
    Ref<engine::Light> m_light;
    float m_fBaseIntensity = 1;
    float m_fAlpha = 1;
};

}  // namespace vokri::DudoDod::UIWidgetKit
