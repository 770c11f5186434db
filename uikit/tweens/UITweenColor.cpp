/*
 * Tweens a colour on the object's own target and, on request, on everything below it. The own
 * target is looked up once and its colour becomes the starting value; after that, value answers
 * what was last written.
 */
#include "uikit/tweens/UITweenColor.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

namespace {

void PaintDescendants(const Transform& parent, Color color) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        const Transform& child = *parent.Child(i);
        // Looked up again on each write, so children added during the run are painted too. One
        // without a target is passed over, but its children are not.
        ColorTarget(child).Write(color);
        PaintDescendants(child, color);
    }
}

}  // namespace

void UITweenColor::Describe(Type<UITweenColor>& type) {
    type.Base<RangeTween>().Field("includeChilds", &UITweenColor::includeChilds);
}

Ref<UITweenColor> UITweenColor::Begin(const Ref<SceneObject>& go, float duration, Color color, bool includeChilds) {
    const Ref<UITweenColor> tween = Aim<UITweenColor>(go, duration, color);
    tween->includeChilds = includeChilds;
    tween->PlayForward();
    return tween;
}

Color UITweenColor::value() {
    Cache();
    return m_color;
}

void UITweenColor::setValue(Color value) {
    Cache();
    m_color = value;
    m_target.Write(value);
    if (includeChilds) PaintDescendants(*cacheTransform(), value);
}

void UITweenColor::Cache() {
    if (std::exchange(m_bCached, true)) return;
    m_target = ColorTarget(*this);
    m_color = m_target.Read().value_or(m_color);
}

}  // namespace vokri::DudoDod::UIWidgetKit
