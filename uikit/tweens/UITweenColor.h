#pragma once

#include "scenekit/tween/RangeTween.h"
#include "uikit/tweens/ColorTarget.h"
#include "uikit/tweens/UITweener.h"

namespace vokri::DudoDod::UIWidgetKit {

/// Tweens the colour of its object's `ColorTarget`, which it finds on first use. It never overshoots.
class UITweenColor : public RangeTween<Color, UITweener> {
public:
    UITweenColor() : RangeTween(engine::kWhite) {}

    static void Describe(engine::Type<UITweenColor>& type);

    /// Plays a single run from `value`.
    static Ref<UITweenColor> Begin(const Ref<engine::SceneObject>& go, float duration, Color color, bool includeChilds);

    /// The colour last written, or the one found on first use. What others write later goes unnoticed.
    Color value() override;
    void setValue(Color value) override;
    Color color() { return value(); }
    void setColor(Color color) { setValue(color); }

    /// Also colours every descendant, active or not.
    bool includeChilds = false;

protected:
    void OnUpdate(float factor, bool /*isFinished*/) override { setValue(engine::Lerp(from, to, factor)); }

private:
    void Cache();

    bool m_bCached = false;
    ColorTarget m_target;
    Color m_color = engine::kWhite;
};

}  // namespace vokri::DudoDod::UIWidgetKit
