#pragma once

#include "platform/ui/controls/Selectable.h"

namespace vokri::engine {

/// A switch that each click flips. Its check mark, if it has one, is seen only while it is on.
class Toggle : public Selectable {
public:
    static void Describe(Type<Toggle>& type);

    bool IsOn() const { return m_isOn; }
    /// Raises `onValueChanged` if that is a change.
    void SetOn(bool on);
    void SetOnSilently(bool on);

    void OnPointerClick(const PointerEvent& event) override;
    void OnSubmit(const UiEvent& event) override;

    Event<bool> onValueChanged;

protected:
    void OnCreate() override;

private:
    bool m_isOn = false;
    Ref<Graphic> m_checkMark;
};

}  // namespace vokri::engine
