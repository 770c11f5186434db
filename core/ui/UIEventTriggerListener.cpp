#include "core/ui/UIEventTriggerListener.h"

#include "platform/ui/controls/Selectable.h"

namespace vokri::DudoDod::UIWidgetKit {

using namespace engine;

void UIEventTriggerListener::Describe(Type<UIEventTriggerListener>& type) {
    type.Base<Component>().Field("m_selectable", &UIEventTriggerListener::m_selectable);
}

Ref<UIEventTriggerListener> UIEventTriggerListener::Get(const Ref<SceneObject>& go) {
    return go->GetOrAddComponent<UIEventTriggerListener>();
}

void UIEventTriggerListener::OnCreate() {
    if (!m_selectable) m_selectable = GetComponent<Selectable>();
}

bool UIEventTriggerListener::interactable() const {
    return !m_selectable || m_selectable->IsInteractable();
}

void UIEventTriggerListener::Clear() {
    onPointerEnter = onPointerExit = onPointerDown = onPointerUp = onPointerClick = nullptr;
    onInitializePotentialDrag = onBeginDrag = onDrag = onEndDrag = onDrop = onScroll = nullptr;
    onMove = onUpdateSelected = onDoselect = onDeselect = onSubmit = onCancel = nullptr;
    onClick = nullptr;
    onHover = onPress = onSelect = nullptr;
}

void UIEventTriggerListener::OnPointerEnter(const PointerEvent& event) {
    onPointerEnter(Object(), event);
    OnHover(Object(), interactable());
}

void UIEventTriggerListener::OnPointerExit(const PointerEvent& event) {
    onPointerExit(Object(), event);
    OnHover(Object(), false);
}

void UIEventTriggerListener::OnPointerDown(const PointerEvent& event) {
    onPointerDown(Object(), event);
    OnPress(Object(), interactable());
}

void UIEventTriggerListener::OnPointerUp(const PointerEvent& event) {
    onPointerUp(Object(), event);
    OnPress(Object(), false);
}

void UIEventTriggerListener::OnPointerClick(const PointerEvent& event) {
    if (!interactable()) return;
    onPointerClick(Object(), event);
    onClick(Object());
}

void UIEventTriggerListener::OnPotentialDrag(const PointerEvent& event) {
    if (interactable()) onInitializePotentialDrag(Object(), event);
}

void UIEventTriggerListener::OnBeginDrag(const PointerEvent& event) {
    if (interactable()) onBeginDrag(Object(), event);
}

void UIEventTriggerListener::OnDrag(const PointerEvent& event) {
    if (interactable()) onDrag(Object(), event);
}

void UIEventTriggerListener::OnEndDrag(const PointerEvent& event) {
    onEndDrag(Object(), event);
}

void UIEventTriggerListener::OnDrop(const PointerEvent& event) {
    if (interactable()) onDrop(Object(), event);
}

void UIEventTriggerListener::OnScroll(const PointerEvent& event) {
    if (interactable()) onScroll(Object(), event);
}

void UIEventTriggerListener::OnSelectedFrame(const UiEvent& event) {
    onUpdateSelected(Object(), event);
}

void UIEventTriggerListener::OnSelected(const UiEvent& event) {
    onDoselect(Object(), event);
    OnSelect(Object(), interactable());
}

void UIEventTriggerListener::OnDeselected(const UiEvent& event) {
    onDeselect(Object(), event);
    OnSelect(Object(), false);
}

void UIEventTriggerListener::OnNavigate(const NavigationEvent& event) {
    if (interactable()) onMove(Object(), event);
}

void UIEventTriggerListener::OnSubmit(const UiEvent& event) {
    onSubmit(Object(), event);
}

void UIEventTriggerListener::OnCancel(const UiEvent& event) {
    onCancel(Object(), event);
}

void UIEventTriggerListener::OnHover(const Ref<SceneObject>&, bool isOver) {
    Report(m_bHover, isOver, onHover);
}

void UIEventTriggerListener::OnPress(const Ref<SceneObject>&, bool isPressed) {
    Report(m_bPressed, isPressed, onPress);
}

void UIEventTriggerListener::OnSelect(const Ref<SceneObject>&, bool isSelected) {
    Report(m_bSelected, isSelected, onSelect);
}

void UIEventTriggerListener::Report(bool& stored, bool state, const BoolDelegate& listener) {
    if (!IsEnabled()) return;
    stored = state;
    listener(Object(), state);
}

}  // namespace vokri::DudoDod::UIWidgetKit
