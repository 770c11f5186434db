#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/events/Pointer.h"

namespace vokri::engine {

/// Turns the touches, the mouse and the keys of each frame into UI events, and keeps the selection.
/// A scene needs one for its UI to answer. When several are enabled, the one enabled first does the work.
class EventSystem : public Component {
public:
    static void Describe(Type<EventSystem>& type);

    /// Empty when none is enabled.
    static Ref<EventSystem> Current();

    /// From now on, warns once for each root canvas that shows raycast targets while no event system is enabled,
    /// since nothing on it could then be clicked. Harmless to repeat.
    static void WarnOfUnservedCanvases();

    /// The objects whose graphics take a pointer at this point, topmost first.
    std::vector<Ref<SceneObject>> RaycastAll(Vector2 screenPoint) const;

    /// Chooses the object that receives the keys. A press selects the nearest `SelectionHandler`, or nothing.
    void Select(const Ref<SceneObject>& object);

    /// How many pixels a pressed pointer must travel to start a drag.
    float dragThreshold = 10;

protected:
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    void ProcessKeys();
    void ProcessTouches();
    void ProcessMouse();
    void Press(Pointer& pointer);
    void DropPointers();

    // Shared, because a handler may switch the system off while one of its pointers is still sending.
    std::vector<std::shared_ptr<Pointer>> m_fingers;
    std::array<Pointer, 3> m_mouse{Pointer(-1, PointerButton::Primary), Pointer(-2, PointerButton::Secondary),
                                   Pointer(-3, PointerButton::Middle)};
    bool m_mouseInUse = false;  ///< Else its position is only where the last finger was, and hovers over nothing.
    Ref<SceneObject> m_selected;
};

}  // namespace vokri::engine
