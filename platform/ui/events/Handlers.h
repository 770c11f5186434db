#pragma once

// The events that the `EventSystem` delivers, and the interfaces through which components receive them. An event goes
// to all enabled handlers on one object: the nearest, from the graphic that was hit upwards, that has any of its kind.

#include "platform/base/Math.h"
#include "platform/scene/Ref.h"

namespace vokri::engine {

class Camera;
class SceneObject;

/// What every event is. Selection, submit and cancel carry nothing more.
struct UiEvent {
    virtual ~UiEvent() = default;
};

/// An arrow key was pressed while the object was selected.
struct NavigationEvent : UiEvent {
    Vector2 direction;
};

enum class PointerButton { Primary, Secondary, Middle };

/// The state of one finger or one mouse button. Positions are in screen pixels, y up.
struct PointerEvent : UiEvent {
    int pointerId = -1;  ///< The finger's id; negative for the mouse.
    PointerButton button = PointerButton::Primary;
    Vector2 position;
    Vector2 delta;  ///< The movement since the last frame.
    Vector2 pressPosition;
    Vector2 scrollDelta;  ///< In wheel notches; positive y is away from the user.
    bool dragging = false;

    /// The topmost object under the pointer now, and the camera of its canvas, if that has one.
    Ref<SceneObject> hit;
    Ref<Camera> camera;
    /// The same when the pointer went down.
    Ref<SceneObject> pressHit;
    Ref<Camera> pressCamera;

    bool IsPrimary() const { return button == PointerButton::Primary; }
};

/// Unlike the other kinds, hovering reaches the object that is hit and all its ancestors.
class HoverHandler {
public:
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}

protected:
    ~HoverHandler() = default;
};

class PressHandler {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    /// At the release, or earlier when another object takes the press over as a drag.
    virtual void OnPointerUp(const PointerEvent&) {}
    /// After `OnPointerUp`, when the pointer is released over the object that it pressed.
    virtual void OnPointerClick(const PointerEvent&) {}

protected:
    ~PressHandler() = default;
};

class DragHandler {
public:
    /// The pointer went down here, and may or may not go on to drag.
    virtual void OnPotentialDrag(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    /// In each frame in which the pointer moved, the one that began the drag included.
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

protected:
    ~DragHandler() = default;
};

class DropHandler {
public:
    /// A drag ended over this object. Comes before the dragged object's `OnEndDrag`.
    virtual void OnDrop(const PointerEvent&) = 0;

protected:
    ~DropHandler() = default;
};

class ScrollHandler {
public:
    virtual void OnScroll(const PointerEvent&) = 0;

protected:
    ~ScrollHandler() = default;
};

/// These go to the selected object itself, never to an ancestor.
class SelectionHandler {
public:
    virtual void OnSelected(const UiEvent&) {}
    virtual void OnDeselected(const UiEvent&) {}
    /// Once a frame while selected, before the key events below.
    virtual void OnSelectedFrame(const UiEvent&) {}
    virtual void OnNavigate(const NavigationEvent&) {}
    virtual void OnSubmit(const UiEvent&) {}
    virtual void OnCancel(const UiEvent&) {}

protected:
    ~SelectionHandler() = default;
};

}  // namespace vokri::engine
