#pragma once

#include "platform/device/Input.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/events/EventSystem.h"
#include "tests/support/Matchers.h"
#include "tests/support/WorldTest.h"

namespace vokri::test {

/// A place on the screen, in pixels from the lower-left corner: given outright, or as the middle of an object.
struct ScreenPoint : Vector2 {
    ScreenPoint(Vector2 point) : Vector2(point) {}
    ScreenPoint(float x, float y) : Vector2(x, y) {}
    ScreenPoint(const engine::SceneMember& member);
    template <class T>
    ScreenPoint(const Ref<T>& member) : ScreenPoint(*member) {}
};

/// The fixture of tests that work a UI as a user does: through injected input, the event system and real raycasts.
/// It has a canvas over the 1280 x 720 screen, one unit to a pixel. Each gesture runs the frames that it takes.
class UiTest : public WorldTest {
protected:
    UiTest();

    /// Instantiates a JSON template on the canvas.
    Ref<engine::SceneObject> Show(std::string_view json) { return Spawn(json, root); }
    /// A rectangle centred on its parent, which by default is the canvas.
    Ref<engine::RectTransform> MakeRect(std::string name, Vector2 size, const Ref<engine::Transform>& parent = nullptr);
    /// The same with a plain graphic, so that pointers hit it.
    Ref<engine::RectTransform> MakePanel(std::string name, Vector2 size,
                                         const Ref<engine::Transform>& parent = nullptr);

    // One finger, one frame each.
    void Press(ScreenPoint point);
    void MoveBy(Vector2 offset);
    void Release();

    void Click(ScreenPoint point);
    /// Presses, and moves just far enough in that direction to begin a drag. What follows moves a list one to one.
    void BeginDrag(ScreenPoint from, Vector2 direction);
    /// `BeginDrag`, then moves by `offset`, and rests before letting go, so that nothing coasts on.
    void Drag(ScreenPoint from, Vector2 offset);
    /// The same over five frames, letting go at full speed.
    void Fling(ScreenPoint from, Vector2 offset);

    /// Moves the mouse there.
    void Hover(ScreenPoint point);
    /// Negative y is towards the user, which scrolls a list down.
    void TurnWheel(ScreenPoint point, Vector2 notches);

    // To whatever is selected.
    void TypeText(std::string text);
    void PressKey(engine::Key key);

    Ref<engine::RectTransform> root;
    Ref<engine::Canvas> canvas;
    Ref<engine::EventSystem> events;

private:
    Vector2 m_finger;
};

}  // namespace vokri::test
