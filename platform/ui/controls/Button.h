#pragma once

#include "platform/ui/controls/Selectable.h"

namespace vokri::engine {

/// Raises an event when it is clicked, or when Enter is pressed while it is selected.
class Button : public Selectable {
public:
    static void Describe(Type<Button>& type) { type.Base<Selectable>().Field("onClick", &Button::onClick); }

    void OnPointerClick(const PointerEvent& event) override {
        if (Accepts(event)) onClick();
    }
    void OnSubmit(const UiEvent&) override {
        if (IsOperable()) onClick();
    }

    Event<> onClick;
};

}  // namespace vokri::engine
