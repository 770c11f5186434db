#pragma once

#include <vector>

#include "platform/ui/events/Handlers.h"

namespace vokri::engine {

/// Follows one finger or mouse button from press to release, and sends the events that this gives rise to.
class Pointer {
public:
    Pointer(int id, PointerButton button);

    const PointerEvent& State() const { return m_event; }
    bool IsPressed() const { return m_down; }

    /// Takes this frame's position and finds what lies there. Sends nothing.
    void MoveTo(Vector2 position);

    /// Sends exit and enter to the objects that the pointer has left and reached.
    void UpdateHover();
    void Press();
    /// Begins or continues the drag, when the pointer is pressed and has moved.
    void Drag(float threshold);
    void Release();
    void Scroll(Vector2 notches);
    /// The pointer is gone: ends its press, drag and hover, without a click or a drop.
    void Leave();

private:
    void EndPress();
    void EndDrag();

    PointerEvent m_event;
    bool m_down = false;
    bool m_placed = false;
    Ref<SceneObject> m_pressed;
    Ref<SceneObject> m_dragged;
    std::vector<Ref<SceneObject>> m_hovered;  ///< The hit object, then its ancestors.
};

}  // namespace vokri::engine
