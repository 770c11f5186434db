/*
 * Flips a stored value on a click or a submit and shows it through the alpha of the check mark;
 * only SetOn raises the event.
 */
#include "platform/ui/controls/Toggle.h"

#include "platform/ui/graphics/Graphic.h"

namespace vokri::engine {

void Toggle::Describe(Type<Toggle>& type) {
    type.Base<Selectable>()
        .Field("isOn", &Toggle::m_isOn)
        .Field("checkMark", &Toggle::m_checkMark)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetOn", &Toggle::SetOn);
}

void Toggle::SetOn(bool on) {
    if (on == m_isOn) return;
    SetOnSilently(on);
    // By now the value is stored, so a listener that calls IsOn gets the new one.
    onValueChanged(on);
}

void Toggle::SetOnSilently(bool on) {
    m_isOn = on;
    if (m_checkMark) m_checkMark->SetTint(kWhite.WithAlpha(on ? 1 : 0));
}

void Toggle::OnPointerClick(const PointerEvent& event) {
    if (Accepts(event)) SetOn(!m_isOn);
}

void Toggle::OnSubmit(const UiEvent&) {
    if (IsOperable()) SetOn(!m_isOn);
}

void Toggle::OnCreate() {
    Selectable::OnCreate();
    SetOnSilently(m_isOn);
}

}  // namespace vokri::engine
