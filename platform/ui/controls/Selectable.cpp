/*
 * Keeps two flags, hovered and pressed, up to date from pointer events and turns them, with the
 * interactable state, into one tint for the target graphic. The pointer handlers and
 * SetInteractable store their change first and then call ShowState, which works the tint out
 * afresh from the whole state. Locked outranks pressed, and pressed outranks hovered.
 */
#include "platform/ui/controls/Selectable.h"

#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/graphics/Graphic.h"

namespace vokri::engine {

void Selectable::Describe(Type<Selectable>& type) {
    type.Base<Component>()
        .Requires<RectTransform>()
        .Field("interactable", &Selectable::m_interactable)
        .Field("targetGraphic", &Selectable::m_targetGraphic)
        .Field("hoverTint", &Selectable::m_hoverTint)
        .Field("pressedTint", &Selectable::m_pressedTint)
        .Field("lockedTint", &Selectable::m_lockedTint)
        .Method("SetInteractable", &Selectable::SetInteractable);
}

bool Selectable::IsInteractable() const {
    return m_interactable && CanvasGroup::EffectAt(GetTransform()).interactable;
}

void Selectable::SetInteractable(bool interactable) {
    m_interactable = interactable;
    ShowState();
}

void Selectable::OnPointerEnter(const PointerEvent&) {
    m_hovered = true;
    ShowState();
}

void Selectable::OnPointerExit(const PointerEvent&) {
    m_hovered = false;
    ShowState();
}

void Selectable::OnPointerDown(const PointerEvent& event) {
    if (event.IsPrimary()) m_pressed = true;
    ShowState();
}

void Selectable::OnPointerUp(const PointerEvent& event) {
    if (event.IsPrimary()) m_pressed = false;
    ShowState();
}

void Selectable::OnCreate() {
    if (!m_targetGraphic) m_targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    // SendUiEvent passes over disabled components, so an exit or a release that comes while the
    // control is off would not reach it; without this reset it could return still hovered or
    // pressed.
    m_hovered = m_pressed = false;
    if (m_targetGraphic) m_targetGraphic->SetTint(kWhite);
}

void Selectable::ShowState() {
    if (!m_targetGraphic || !IsActiveAndEnabled()) return;
    m_targetGraphic->SetTint(!IsInteractable() ? m_lockedTint
                             : m_pressed       ? m_pressedTint
                             : m_hovered       ? m_hoverTint
                                               : kWhite);
}

}  // namespace vokri::engine
