/*
 * Checks a floating and a fixed joystick through simulated touches, mouse input and focus changes.
 * Callbacks append short texts to a shared list, and Heard returns and empties it, so an
 * expectation covers the order of what came since the last look. For the dynamic stick, Build
 * creates the content and registers the callbacks; Start does the same, then runs the first frame
 * and consumes its report.
 */
#include "platform/base/Number.h"
#include "platform/render/Camera.h"
#include "tests/support/UiTest.h"
#include "uikit/Types.h"
#include "uikit/input/UIDynamicJoystick.h"
#include "uikit/input/UIStaticJoystick.h"

namespace vokri::test {
namespace {

using namespace engine;
using namespace DudoDod::UIWidgetKit;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr Vector2 kMiddle{640, 360};

std::string Short(Vector3 value) {
    return ToFixed(value.x, 1) + " " + ToFixed(value.y, 1);
}

class JoystickTest : public UiTest {
protected:
    JoystickTest() { RegisterUIKitTypes(); }

    /// The callbacks since the last look.
    std::vector<std::string> Heard() { return std::exchange(heard, {}); }

    std::vector<std::string> heard;
};

/// Reads the mouse instead of the touches.
class MouseJoystick : public UIDynamicJoystick {
    void OnTouchInput() override { OnMouseInput(); }
};

/// A 400 x 400 area in the middle of the screen, whose base of radius 50 rests at (-100, -100).
class DynamicJoystick : public JoystickTest {
protected:
    // The settings are spliced in before the other fields, so a non-empty string must end with a
    // comma. The type may name a registered subclass.
    void Build(const std::string& settings = "", const std::string& type = "UIDynamicJoystick") {
        stick =
            Show(R"({"name": "Stick", "components": [{"RectTransform": {"sizeDelta": [400, 400]}}, {")" + type +
                 R"(": {)" + settings + R"("m_transBase": "Base", "m_transContent": "Knob", "m_transVane": "Vane"}}],
            "children": [{"name": "Base", "components": [{"RectTransform": {"anchoredPosition": [-100, -100]}}]},
                         {"name": "Knob", "components": [{"RectTransform": {}}]},
                         {"name": "Vane", "components": [{"RectTransform": {}}]}]})")
                ->GetComponent<UIDynamicJoystick>();
        stick->RegisterOnMove([this](Vector3 direction) { heard.push_back("move " + Short(direction)); });
        stick->RegisterOnBeginMove([this](Vector3 point) { heard.push_back("begin " + Short(point)); });
        stick->RegisterOnEndMove([this] { heard.push_back("end"); });
    }
    void Start(const std::string& settings = "", const std::string& type = "UIDynamicJoystick") {
        Build(settings, type);
        Frames(1);
        // The first frame reports a zero direction; taking it here lets the tests begin with an
        // empty list.
        EXPECT_THAT(Heard(), ElementsAre("move 0.0 0.0"));
    }

    void Finger(int id, TouchPhase phase, Vector2 local) {
        Input::InjectTouch(id, phase, kMiddle + local);
        Frames(1);
    }
    Vector3 Knob() const { return stick->transContent()->LocalPosition(); }
    bool IsShown() const { return stick->transBase()->Object()->IsActiveSelf(); }

    Ref<UIDynamicJoystick> stick;
};

TEST_F(DynamicJoystick, FloatsToThePressAndReportsADragFromItsTriggerToItsEnd) {
    Start();
    Press(kMiddle + Vector2(10, 20));
    // One unit short of the travel of 30 that starts a drag: the stick is pressed but still hidden
    // and silent.
    MoveBy({29, 0});
    EXPECT_TRUE(stick->isPressed());
    EXPECT_FALSE(IsShown());
    EXPECT_THAT(Heard(), IsEmpty());

    MoveBy({1, 0});
    // The direction is reported before the beginning, and the beginning carries the pointer's
    // position (40, 20), not that of the press.
    EXPECT_THAT(Heard(), ElementsAre("move 1.0 0.0", "begin 40.0 20.0"));
    EXPECT_TRUE(IsShown());
    EXPECT_THAT(stick->transBase()->LocalPosition(), Near(Vector3(10, 20, 0)));
    EXPECT_THAT(Knob(), Near(Vector3(40, 20, 0)));
    EXPECT_THAT(stick->transVane()->Up(), Near(kRight));

    // The offset from the base becomes (330, 1), whose direction differs from (1, 0) by about
    // 0.003.
    MoveBy({300, 1});
    EXPECT_THAT(Heard(), IsEmpty()) << "the direction has changed by less than 0.01";
    // The offset becomes (-60, 80), which is 100 long. The knob is held at the radius of 50 and so
    // sits at (10 - 30, 20 + 40). The angle is measured from straight up and is negative to the
    // left.
    MoveBy({-390, 79});
    EXPECT_THAT(Heard(), ElementsAre("move -0.6 0.8"));
    EXPECT_THAT(Knob(), Near(Vector3(-20, 60, 0)));
    EXPECT_NEAR(stick->angle(), -36.87f, 0.01f);

    Release();
    EXPECT_THAT(Heard(), ElementsAre("move 0.0 0.0", "end"));
    EXPECT_THAT(Knob(), Near(Vector3(10, 20, 0)));
    EXPECT_FALSE(IsShown());
}

TEST_F(DynamicJoystick, StaysSilentForATapAndForAFingerFromOutsideUnlessThatIsAllowed) {
    Start();
    Click(kMiddle);
    EXPECT_FALSE(stick->isPressed());
    // The press lies outside, as 250 is beyond the half-width of 200, and moving in to x = 50 does
    // not make up for it.
    Press(kMiddle + Vector2(250, 0));
    MoveBy({-100, 0});
    MoveBy({-100, 0});
    EXPECT_THAT(Heard(), IsEmpty());

    // The finger is still down at (50, 0) and does not move again, so the drag can only begin with
    // a trigger distance of 0. No move is reported because the direction is still zero.
    stick->setIsAllowMoving(true);
    stick->setTriggerDistance(0);
    Frames(1);
    EXPECT_THAT(Heard(), ElementsAre("begin 50.0 0.0"));
}

TEST_F(DynamicJoystick, AStaticOneMeasuresFromItsBaseAlongItsAxesOnly) {
    Start(R"("m_bStatic": true, "m_bVertical": false, "m_bDisappear": false,)");
    EXPECT_TRUE(IsShown());
    Press(kMiddle);
    // The offset from the base at (-100, -100) is (-20, 250). With the vertical axis off only x
    // counts, and the knob keeps the base's y.
    MoveBy({-120, 150});
    EXPECT_THAT(Heard(), ElementsAre("move -1.0 0.0", "begin -120.0 150.0"));
    EXPECT_THAT(Knob(), Near(Vector3(-120, -100, 0)));

    // Hiding the stick does not silence it: the direction is still reported while the knob stays
    // on the base.
    stick->setIsDisplay(false);
    MoveBy({200, 0});
    EXPECT_THAT(Heard(), ElementsAre("move 1.0 0.0"));
    EXPECT_FALSE(IsShown());
    EXPECT_THAT(Knob(), Near(Vector3(-100, -100, 0)));
}

TEST_F(DynamicJoystick, TheFirstFingerToTravelTakesItAndOnlyThatOneEndsIt) {
    Start();
    Finger(0, TouchPhase::Began, {0, 0});
    Finger(1, TouchPhase::Began, {100, 100});
    Finger(2, TouchPhase::Began, {-100, 100});
    EXPECT_THAT(Knob(), Near(Vector3(0)));
    // Travelling 40 passes the trigger distance of 30, so finger 1 takes the stick although finger
    // 0 came down first.
    Finger(1, TouchPhase::Moved, {100, 60});
    EXPECT_THAT(Heard(), ElementsAre("move 0.0 -1.0", "begin 100.0 60.0"));

    Finger(0, TouchPhase::Moved, {90, 0});
    Finger(0, TouchPhase::Ended, {90, 0});
    EXPECT_THAT(Heard(), IsEmpty());
    Finger(1, TouchPhase::Canceled, {100, 60});
    EXPECT_THAT(Heard(), ElementsAre("move 0.0 0.0", "end"));
}

TEST_F(DynamicJoystick, RepeatsAHeldDirectionUntilTheAppLosesFocus) {
    Start(R"("m_fOnMoveDuration": 0.5,)");
    Press(kMiddle);
    MoveBy({0, 40});
    Heard();
    stick->Repair();
    EXPECT_THAT(Heard(), ElementsAre("move 0.0 1.0"));
    // Two quarter seconds reach the interval of 0.5 without passing it, and nothing is repeated
    // yet.
    Frames(2, 0.25f);
    EXPECT_THAT(Heard(), IsEmpty());
    Frames(4, 0.25f);
    EXPECT_THAT(Heard(), ElementsAre("move 0.0 1.0", "move 0.0 1.0"));

    world.NotifyFocus(false);
    stick->Repair();
    EXPECT_THAT(Heard(), ElementsAre("move 0.0 0.0"));
}

TEST_F(DynamicJoystick, ValidationSeesTheTopmostHitAndRefusesWhenItCannotAsk) {
    Start(R"("m_bValidateInput": true,)");
    const auto accepts = [&](Vector2 local) {
        Press(kMiddle + local);
        const bool pressed = stick->isPressed();
        Release();
        return pressed;
    };
    // No validator is registered yet, which counts as a refusal.
    EXPECT_FALSE(accepts({0, 0}));

    MakePanel("Floor", {300, 300});
    MakePanel("Button", {50, 50});
    // A point over neither panel, such as (180, 0), arrives as a null hit; the exception is logged
    // and counts as a refusal.
    stick->RegisterOnValidateInput([](const Ref<SceneObject>& hit) {
        if (!hit) throw std::runtime_error("nothing there");
        return hit->Name() == "Floor";
    });
    EXPECT_FALSE(accepts({0, 0}));
    EXPECT_TRUE(accepts({100, 0}));
    EXPECT_FALSE(accepts({180, 0}));
    EXPECT_THAT(log.Errors(), ElementsAre("UIDynamicJoystick.ExecuteOnValidateInput: nothing there"));
    // With the event system disabled the topmost hit cannot be found, so the point accepted above
    // is refused.
    events->SetEnabled(false);
    EXPECT_FALSE(accepts({100, 0}));
}

TEST_F(DynamicJoystick, ASubclassCanDriveItWithTheMouse) {
    TypeRegistry::Register<MouseJoystick>();
    Start("", "MouseJoystick");
    const auto button = [&](bool down) {
        Input::InjectMouseButton(MouseButton::Left, down);
        Frames(1);
    };
    Hover(kMiddle);
    button(true);
    button(false);
    EXPECT_THAT(Heard(), ElementsAre("end"));
    button(true);
    Hover(kMiddle + Vector2(40, 0));
    Hover(kMiddle + Vector2(0, 40));
    button(false);
    EXPECT_THAT(Heard(), ElementsAre("move 1.0 0.0", "begin 40.0 0.0", "move 0.0 1.0", "move 0.0 0.0", "end"));
}

TEST_F(DynamicJoystick, ABaseWithoutWidthKeepsTheKnobCentred) {
    Build();
    // The size is removed before the first frame. A radius of 0 holds the knob at the centre, but
    // the direction is still worked out from the pointer.
    stick->transBase()->SetSizeDelta({0, 0});
    Press(kMiddle);
    MoveBy({40, 0});
    EXPECT_EQ(Knob(), Vector3(0));
    EXPECT_THAT(stick->direction(), Near(kRight));
}

TEST_F(DynamicJoystick, SurvivesTheLossOfItsKnobAndItsOwnDestructionInADrag) {
    Start();
    Press(kMiddle);
    MoveBy({40, 0});
    Heard();
    DestroyImmediate(stick->transContent()->Object());
    MoveBy({-80, 0});
    Release();
    EXPECT_THAT(Heard(), ElementsAre("move -1.0 0.0", "move 0.0 0.0", "end"));

    stick->RegisterOnMove([this](Vector3) { DestroyImmediate(stick->Object()); });
    Finger(0, TouchPhase::Began, {0, 0});
    // The second finger is still down when the callback for the first one destroys the stick.
    Finger(1, TouchPhase::Began, {0, 0});
    Finger(0, TouchPhase::Moved, {40, 0});
    EXPECT_FALSE(stick);
}

TEST_F(DynamicJoystick, FindsTheOutermostCanvasAndACameraForALayer) {
    const Ref<RectTransform> inner = MakeRect("Inner", {10, 10});
    inner->AddComponent<Canvas>();
    EXPECT_EQ(UIDynamicJoystick::FindRootCanvas(inner), canvas);
    EXPECT_FALSE(UIDynamicJoystick::FindRootCanvas(events->GetTransform()));

    const Ref<Camera> other = Make<Camera>();
    const Ref<Camera> main = Make<Camera>();
    main->Object()->SetTag("MainCamera");
    // Layer 0 is in both masks, and the camera tagged MainCamera is preferred although it was made
    // second. Layer 33 wraps round to bit 1, which only the other camera has.
    other->cullingMask = {0b011};
    main->cullingMask = {0b001};
    EXPECT_EQ(UIDynamicJoystick::FindCameraForLayer(0), main);
    EXPECT_EQ(UIDynamicJoystick::FindCameraForLayer(33), other);
    EXPECT_FALSE(UIDynamicJoystick::FindCameraForLayer(2));
}

using StaticJoystick = JoystickTest;

TEST_F(StaticJoystick, ClampsItsKnobAndReportsEveryRelease) {
    const auto stick =
        Show(R"({"name": "Stick", "components": [{"Image": {}}, {"UIStaticJoystick": {"content": "Knob"}}],
                                "children": [{"name": "Knob", "components": [{"RectTransform": {}}]}]})")
            ->GetComponent<UIStaticJoystick>();
    stick->RegisterOnMove([this](Vector3 direction) { heard.push_back(Short(direction)); });
    Frames(1);
    EXPECT_THAT(Heard(), ElementsAre("0.0 0.0", "0.0 0.0"));

    BeginDrag(stick, {1, 0});
    MoveBy({3, 4});
    // The sum (300, 400) points the same way as (3, 4), so there is one report for both moves, and
    // the knob is held at a length of 50.
    MoveBy({297, 396});
    EXPECT_TRUE(stick->dragging());
    EXPECT_THAT(stick->content->AnchoredPosition(), Near(Vector2(30, 40)));
    Release();
    Frames(3);
    EXPECT_THAT(Heard(), ElementsAre("0.6 0.8", "0.0 0.0"));
    EXPECT_EQ(stick->content->AnchoredPosition(), Vector2(0));

    stick->vertical = false;
    BeginDrag(stick, {1, 0});
    MoveBy({-20, 90});
    // Losing focus ends the drag and puts the direction back to zero. The later release reports
    // zero once more, even though the knob is gone by then.
    world.NotifyFocus(false);
    EXPECT_THAT(Heard(), ElementsAre("-1.0 0.0", "0.0 0.0", "0.0 0.0"));
    EXPECT_FALSE(stick->dragging());

    DestroyImmediate(stick->content->Object());
    MoveBy({5, 0});
    Release();
    EXPECT_THAT(Heard(), ElementsAre("0.0 0.0"));
}

}  // namespace
}  // namespace vokri::test
