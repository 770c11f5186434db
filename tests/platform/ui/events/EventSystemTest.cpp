/*
 * Checks which objects hear about touches, mouse input and keys, and in which order. Probe
 * components write each call into one shared log as "object.event", and a test compares the joined
 * log with the exact sequence it expects, so a missing, doubled or misplaced event fails alike.
 * Probes also keep the last event for checks of its details and can run a reaction, which lets a
 * test throw or destroy things in the middle of a delivery.
 */
#include "platform/base/Text.h"
#include "platform/render/Camera.h"
#include "platform/ui/graphics/Graphic.h"
#include "tests/support/UiTest.h"

namespace vokri::test {
namespace {

using namespace engine;
using testing::ElementsAre;

// Shared by all probes, because the order between different objects is part of what is tested.
std::vector<std::string> g_heard;

/// What the probes have heard since the last call.
std::string Heard() {
    return Join(std::exchange(g_heard, {}), " ");
}

struct Probe : Component {
    // The entry and the event are stored before the reaction runs, as the reaction may throw or
    // destroy this very probe. Callers that pass no event reset `last` to an empty one.
    void Note(const char* what, const PointerEvent& event = {}) {
        g_heard.push_back(Name() + "." + what);
        last = event;
        reaction(what);
    }

    PointerEvent last;
    Delegate<void(std::string_view)> reaction;
};

struct Hoverable : Probe, HoverHandler {
    void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
    void OnPointerExit(const PointerEvent&) override { Note("exit"); }
};

struct Pressable : Probe, PressHandler {
    void OnPointerDown(const PointerEvent& event) override { Note("down", event); }
    void OnPointerUp(const PointerEvent& event) override { Note("up", event); }
    void OnPointerClick(const PointerEvent& event) override { Note("click", event); }
};

struct Draggable : Probe, DragHandler, ScrollHandler {
    // Logged as "maybe": it is heard on the press already, before it is known whether a drag will
    // follow.
    void OnPotentialDrag(const PointerEvent& event) override { Note("maybe", event); }
    void OnBeginDrag(const PointerEvent& event) override { Note("begin", event); }
    void OnDrag(const PointerEvent& event) override { Note("drag", event); }
    void OnEndDrag(const PointerEvent& event) override { Note("end", event); }
    void OnScroll(const PointerEvent& event) override { Note("scroll", event); }
};

struct DropZone : Probe, DropHandler {
    void OnDrop(const PointerEvent&) override { Note("drop"); }
};

struct Focusable : Probe, SelectionHandler {
    void OnSelected(const UiEvent&) override { Note("selected"); }
    void OnDeselected(const UiEvent&) override { Note("deselected"); }
    void OnNavigate(const NavigationEvent& event) override { Note(event.direction.y > 0 ? "upwards" : "elsewhere"); }
    void OnSubmit(const UiEvent&) override { Note("submit"); }
    void OnCancel(const UiEvent&) override { Note("cancel"); }
};

/// A list of 400 x 400 in the middle of the screen, with a row of 100 x 100 in its middle.
class PointerEvents : public UiTest {
protected:
    const Ref<RectTransform> list = MakePanel("list", {400, 400});
    const Ref<RectTransform> row = MakePanel("row", {100, 100}, list);
    const Vector2 middle{640, 360};
};

TEST_F(PointerEvents, APressGoesToTheNearestEnabledHandlerAboveTheTopmostGraphic) {
    list->AddComponent<Pressable>();
    const auto own = row->AddComponent<Pressable>();
    Click(row);
    EXPECT_EQ(Heard(), "row.down row.up row.click");

    // With its handler disabled the row still lies on top and is still hit, but the search for a
    // handler goes on to its parent.
    own->SetEnabled(false);
    Click(row);
    EXPECT_EQ(Heard(), "list.down list.up list.click");

    // The cover has no handler and is not a child of the list, so it swallows the click: the
    // search climbs from the topmost graphic and does not try those beneath it.
    const auto cover = MakePanel("cover", {50, 50});
    Click(row);
    EXPECT_EQ(Heard(), "");
    EXPECT_THAT(events->RaycastAll(middle), testing::ElementsAre(cover->Object(), row->Object(), list->Object()));
}

TEST_F(PointerEvents, AReleaseElsewhereOrACancelledTouchIsNoClick) {
    row->AddComponent<Pressable>();
    Press(row);
    // The row ends 50 from its middle, so the finger is lifted over the list. The row still hears
    // the release, as it took the press.
    MoveBy({100, 0});
    Release();
    EXPECT_EQ(Heard(), "row.down row.up");

    Press(row);
    // Cancelling ends the press in the same way even though the finger is still over the row.
    Input::InjectTouch(0, TouchPhase::Canceled, middle);
    Frames(1);
    EXPECT_EQ(Heard(), "row.down row.up");
}

TEST_F(PointerEvents, ADragPastTheThresholdTakesThePressAwayAndEndsWithADrop) {
    row->AddComponent<Pressable>();
    row->AddComponent<DropZone>();
    const auto dragged = list->AddComponent<Draggable>();

    Press(row);
    // Nine is below the drag threshold, so the release still counts as a click.
    MoveBy({9, 0});
    Release();
    EXPECT_EQ(Heard(), "row.down list.maybe row.up row.click");

    Press(row);
    MoveBy({9, 0});
    // The total from the press is now (12, 4), which passes the threshold. The reported delta is
    // that of the latest move alone, not the whole way.
    MoveBy({3, 4});
    EXPECT_EQ(dragged->last.delta, Vector2(3, 4));
    EXPECT_EQ(dragged->last.pressPosition, middle);
    // The finger rests here, and frames without movement must add no further "drag".
    Frames(2);
    Release();
    // The row hears "up" as soon as the drag begins and gets no click later. The drop is reported
    // before the end, so the dragged object can still react to it.
    EXPECT_EQ(Heard(), "row.down list.maybe list.begin row.up list.drag row.drop list.end");
}

TEST_F(PointerEvents, FingersAreFollowedSeparately) {
    const auto onRow = row->AddComponent<Pressable>(), onList = list->AddComponent<Pressable>();
    // 150 is outside the row, which reaches 50, but inside the list, which reaches 200.
    const Vector2 aside = middle + Vector2(150, 0);
    Press(row);
    // The second finger goes down while the first still holds the row. Lifting one must not end or
    // click the press of the other.
    Input::InjectTouch(7, TouchPhase::Began, aside);
    Frames(1);
    Release();
    Input::InjectTouch(7, TouchPhase::Ended, aside);
    Frames(3);
    EXPECT_EQ(Heard(), "row.down list.down row.up row.click list.up list.click");
    EXPECT_EQ(onList->last.pointerId, 7);
}

TEST_F(PointerEvents, HoveringReachesAncestorsOnceAndEndsWhenAFingerLifts) {
    list->AddComponent<Hoverable>();
    row->AddComponent<Hoverable>();
    Hover(row);
    // Still inside the list: only the row hears an exit, and the list is not entered a second
    // time.
    Hover(middle + Vector2(150, 0));
    Hover({5, 5});
    EXPECT_EQ(Heard(), "row.enter list.enter row.exit list.exit");

    // A finger has no position once it is lifted, so a tap ends with the exits, unlike a mouse,
    // which would go on hovering.
    Click(row);
    Frames(3);
    EXPECT_EQ(Heard(), "row.enter list.enter row.exit list.exit");
}

TEST_F(PointerEvents, TheMouseReportsItsButtonsAndWheel) {
    const auto pressed = row->AddComponent<Pressable>();
    const auto scrolled = list->AddComponent<Draggable>();
    TurnWheel(row, {0, -2});
    EXPECT_EQ(Heard(), "list.scroll");
    EXPECT_EQ(scrolled->last.scrollDelta, Vector2(0, -2));

    // Press and release are injected with no frame between them, yet both must be reported, in
    // order. The mouse is still over the row from the wheel turn.
    Input::InjectMouseButton(MouseButton::Right, true);
    Input::InjectMouseButton(MouseButton::Right, false);
    Frames(3);
    EXPECT_EQ(Heard(), "row.down list.maybe row.up row.click");
    EXPECT_EQ(pressed->last.button, PointerButton::Secondary);
}

TEST_F(PointerEvents, ACanvasSeenThroughACameraHandsThatCameraToItsHandlers) {
    const auto camera = Make<Camera>();
    canvas->SetMode(CanvasMode::Camera);
    canvas->SetCamera(camera);
    row->SetAnchoredPosition({120, -60});
    const auto pressed = row->AddComponent<Pressable>();

    Click(row);
    EXPECT_EQ(pressed->last.pressCamera, camera);
    // A canvas unit still matches one pixel through the camera; the tolerance leaves room for the
    // projection's rounding.
    EXPECT_THAT(pressed->last.position, Near(middle + Vector2(120, -60), 0.1f));
}

TEST_F(PointerEvents, KeysGoToWhatTheLastPressSelected) {
    row->AddComponent<Focusable>();
    Click(row);
    // The second click finds the row already selected, so "selected" is logged once.
    Click(row);
    for (const Key key : {Key::Up, Key::Enter, Key::Escape}) PressKey(key);
    // A press on empty space clears the selection, and the Enter after it is heard by nobody.
    Click({5, 5});
    PressKey(Key::Enter);
    EXPECT_EQ(Heard(), "row.selected row.upwards row.submit row.cancel row.deselected");
}

TEST_F(PointerEvents, HandlersMayThrowOrDestroyTheirObjectOrTheEventSystem) {
    // Both probes sit on one object and both get the press. The first one's exception is logged
    // and must not keep the second from its turn; the second then destroys the row, so neither
    // "up" nor "click" follows.
    row->AddComponent<Pressable>()->reaction = [](std::string_view) { throw std::runtime_error("broken"); };
    row->AddComponent<Pressable>()->reaction = [this](std::string_view) { DestroyImmediate(row->Object()); };
    Click(row);
    EXPECT_EQ(Heard(), "row.down row.down");
    EXPECT_EQ(log.Count("broken"), 1);
    log.Clear();

    // The event system dies while it is reporting a drag. The list must still hear the end, or it
    // would be left in a drag for good.
    list->AddComponent<Draggable>()->reaction = [this](std::string_view what) {
        if (what == "drag") DestroyImmediate(events);
    };
    Drag(list, {50, 0});
    EXPECT_EQ(Heard(), "list.maybe list.begin list.drag list.end");
    EXPECT_FALSE(EventSystem::Current());
}

TEST_F(PointerEvents, ACanvasThatCanBeClickedWarnsOnceWhileNoEventSystemServesIt) {
    const Ref<RectTransform> picture = RectTransform::Create("Picture");
    picture->AddComponent<Canvas>();
    // Its only graphic takes no raycasts, so this canvas must not be named in a warning.
    MakeRect("photo", {100, 100}, picture)->AddComponent<MaskableGraphic>()->SetRaycastTarget(false);
    // While the event system is enabled nothing is reported. The three frames without it must then
    // give one warning, not three.
    world.Step(0.1f);
    events->SetEnabled(false);
    for (int frame = 0; frame < 3; ++frame) world.Step(0.1f);

    EXPECT_THAT(
        log.Warnings(),
        ElementsAre("The canvas \"Canvas\" has raycast targets such as \"Canvas/list\", but no EventSystem is "
                    "enabled, so nothing on it can be clicked: add an object with an EventSystem to the scene"));
}

TEST_F(PointerEvents, ASecondEventSystemWaitsForTheFirstToGo) {
    const auto second = Make<EventSystem>();
    row->AddComponent<Pressable>();
    // Both systems are enabled here, yet the click is heard once: the second stays idle until the
    // first is disabled.
    Click(row);
    events->SetEnabled(false);
    Click(row);
    EXPECT_EQ(Heard(), "row.down row.up row.click row.down row.up row.click");
    EXPECT_EQ(EventSystem::Current(), second);
}

}  // namespace
}  // namespace vokri::test
