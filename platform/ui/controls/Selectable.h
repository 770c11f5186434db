#pragma once

#include "platform/base/Color.h"
#include "platform/ui/canvas/UiComponent.h"
#include "platform/ui/events/Handlers.h"

namespace vokri::engine {

class Graphic;

/// The base of the controls: it can be hovered, pressed, selected and locked, and shows that by tinting a graphic.
class Selectable : public UiComponent, public HoverHandler, public PressHandler, public SelectionHandler {
public:
    static void Describe(Type<Selectable>& type);

    /// Its own switch is on, and so are those of the canvas groups above it.
    bool IsInteractable() const;
    void SetInteractable(bool interactable);

    // A subclass that overrides one of these, or of the steps below, calls it too.
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    void OnCreate() override;
    void OnEnable() override { ShowState(); }
    void OnDisable() override;
    void OnGroupChanged() override { ShowState(); }
    void OnParentChanged() override { ShowState(); }

    /// Whether the user may work the control now.
    bool IsOperable() const { return IsActive() && IsInteractable(); }
    bool Accepts(const PointerEvent& event) const { return event.IsPrimary() && IsOperable(); }

private:
    void ShowState();

    bool m_interactable = true;
    Ref<Graphic> m_targetGraphic;  ///< By default the one on its own object.
    Color m_hoverTint{0.95f, 0.95f, 0.95f, 1};
    Color m_pressedTint{0.75f, 0.75f, 0.75f, 1};
    Color m_lockedTint{0.75f, 0.75f, 0.75f, 0.5f};
    bool m_hovered = false;
    bool m_pressed = false;
};

}  // namespace vokri::engine
