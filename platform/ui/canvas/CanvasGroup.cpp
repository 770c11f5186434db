/*
 * Combines the canvas groups on an object and its ancestors into one effect. EffectAt recurses to
 * the parent first, then passes the result through Apply for each group on the object. A switched
 * flag is announced to the subtree, while a new alpha is merely stored.
 */
#include "platform/ui/canvas/CanvasGroup.h"

#include "platform/ui/canvas/UiComponent.h"

namespace vokri::engine {

void CanvasGroup::Describe(Type<CanvasGroup>& type) {
    type.Base<Component>()
        .Property("alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha)
        .Field("interactable", &CanvasGroup::m_interactable)
        .Field("blocksRaycasts", &CanvasGroup::m_blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::m_ignoreParentGroups);
}

CanvasGroup::Effect CanvasGroup::EffectAt(const Ref<Transform>& place) {
    if (!place) return {};
    Effect effect = EffectAt(place->Parent());
    place->ForEachComponent<CanvasGroup>([&](const CanvasGroup& group) { effect = group.Apply(effect); });
    return effect;
}

CanvasGroup::Effect CanvasGroup::Apply(const Effect& above) const {
    if (!IsEnabled()) return above;
    // Ignoring parents also drops groups applied earlier on this object. Alphas of 0.5 above and
    // 0.5 here give 0.25, or 0.5 when ignoring.
    const Effect base = m_ignoreParentGroups ? Effect() : above;
    return {base.alpha * m_alpha, base.interactable && m_interactable, base.blocksRaycasts && m_blocksRaycasts};
}

void CanvasGroup::SetAlpha(float alpha) {
    // NaN fails the comparison and becomes 0.
    m_alpha = alpha > 0 ? Clamp01(alpha) : 0;
}

void CanvasGroup::Change(bool& flag, bool value) {
    if (std::exchange(flag, value) != value) Announce();
}

void CanvasGroup::Announce() {
    UiComponent::NotifyTree(*GetTransform(), &UiComponent::OnGroupChanged);
}

}  // namespace vokri::engine
