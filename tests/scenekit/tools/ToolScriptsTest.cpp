/*
 * Drives small scene scripts one behaviour at a time: objects are built from JSON, frames of a
 * known length are run, and transforms, colours, logs or recorded calls are compared with values
 * worked out by hand. The fixtures build on test::VfxTest, which supplies the world, the log and
 * the main camera. Steps within a test depend on each other, since later numbers continue from the
 * state that earlier frames left. Touch tests pair an injected touch with a frame, while skeleton
 * and host tests record the calls they receive. The closing test runs a list of registered types
 * on default fields and compares entity counts.
 */
#include "platform/device/Input.h"
#include "platform/device/Screen.h"
#include "platform/render/Animation.h"
#include "platform/render/AnimationPlugins.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/graphics/Text.h"
#include "scenekit/tools/AnimationScripts.h"
#include "scenekit/tools/FacingScripts.h"
#include "scenekit/tools/FrameRateMeters.h"
#include "scenekit/tools/InputScripts.h"
#include "scenekit/tools/Lifetimes.h"
#include "scenekit/tools/ParticleScripts.h"
#include "scenekit/tools/SceneScripts.h"
#include "scenekit/tools/ViewScripts.h"
#include "tests/scenekit/vfx/VfxTest.h"
#include "tests/support/RecordingHost.h"

namespace vokri::GameBase::GameTools {
namespace {

using namespace engine;
using test::Near;
using testing::ElementsAre;
using testing::IsEmpty;

using FacingScripts = test::VfxTest;

// The board rests at world z 7 + 3 = 10, and _Offset moves it 5 units from there towards the
// camera at the origin, giving z 5. The first frame already flattens the z scale to 1, but the
// push waits until the board has been drawn.
TEST_F(FacingScripts, BillboardIsPushedTowardsItsCameraWhileVisible) {
    const Ref<Transform> parent = SceneObject::Create("Parent")->GetTransform();
    parent->SetPosition({0, 0, 7});
    const Ref<Transform> board = Spawn(R"({"name": "Board", "components": [
        {"Transform": {"localPosition": [0, 0, 3], "localScale": [2, 2, 2]}},
        {"CTLLookAt": {"_Offset": 5}}, {"MeshRenderer": {}}]})",
                                       parent)
                                     ->GetTransform();
    const auto script = board->GetComponent<CTLLookAt>();
    Frames(1);
    EXPECT_EQ(board->Position(), Vector3(0, 0, 10)) << "not drawn yet";
    EXPECT_EQ(board->LocalScale(), Vector3(2, 2, 1));
    Frames(2);
    EXPECT_THAT(board->Position(), Near(Vector3(0, 0, 5)));
    EXPECT_THAT(board->Forward(), Near(Vector3(0, 0, -1)));

    // From the rest position (0, 0, 10) to this camera is (6, 0, 8), of length 10, so the unit
    // direction is (0.6, 0, 0.8) and 5 units of it end at (3, 0, 14). Measuring from the already
    // pushed z 5 would give another point, so this also pins the push to the rest position.
    const auto side = Make<Camera>();
    side->GetTransform()->SetPosition({6, 0, 18});
    script->SetCamera(side);
    Frames(1);
    EXPECT_THAT(board->Position(), Near(Vector3(3, 0, 14)));
    EXPECT_THAT(board->Forward(), Near(Vector3(0.6f, 0, 0.8f)));

    // An orthographic camera has parallel view rays, so its position no longer counts: the board
    // moves against the camera's forward. A yaw of 90 makes that forward (1, 0, 0), hence x = -5.
    side->orthographic = true;
    side->GetTransform()->SetEulerAngles({0, 90, 0});
    Frames(1);
    EXPECT_THAT(board->Position(), Near(Vector3(-5, 0, 10)));
    EXPECT_THAT(board->Forward(), Near(Vector3(-1, 0, 0)));

    // With both cameras gone the script has nothing to face, and the board must be back at its
    // rest position.
    DestroyImmediate(side);
    DestroyImmediate(mainCamera);
    script->Reset();
    Frames(2);
    EXPECT_EQ(board->Position(), Vector3(0, 0, 10));
}

// From (4, 3, 0) to the camera at the origin is (-4, -3, 0), of length 5, which gives the forward
// (-0.8, -0.6, 0).
TEST_F(FacingScripts, LookAtCameraCanDropTheYaw) {
    const auto script = With<LookAtCamera>(R"({"Transform": {"localPosition": [4, 3, 0]}}, {"LookAtCamera": {}})");
    Frames(1);
    EXPECT_THAT(script->GetTransform()->Forward(), Near(Vector3(-0.8f, -0.6f, 0)));
    // Dropping the yaw keeps the pitch: y stays at -0.6 and the horizontal share of 0.8 swings
    // onto +z.
    script->bClearYRotate = true;
    Frames(1);
    // A frame without a camera must leave the last orientation as it is.
    DestroyImmediate(mainCamera);
    Frames(1);
    EXPECT_THAT(script->GetTransform()->Forward(), Near(Vector3(0, -0.6f, 0.8f)));
}

TEST_F(FacingScripts, HoldWorldPosKeepsWhatItIsToldToAndRecordsAgainWhenEnabled) {
    const auto hold = With<HoldWorldPos>("", R"({"name": "Held", "components": [
        {"Transform": {"localPosition": [0, 0, 1]}}, {"HoldWorldPos": {"m_bHoldPos": true, "m_bRuning": true}}]})");
    const Ref<Transform> held = hold->GetTransform();
    // Turns the parent by another 90 degrees about y on each call, so the expected values build on
    // those of the call before.
    const auto expectAfterAQuarterTurn = [&](Vector3 position, Vector3 forward) {
        held->Parent()->Rotate(Euler({0, 90, 0}));
        Frames(1);
        EXPECT_THAT(held->Position(), Near(position));
        EXPECT_THAT(held->Forward(), Near(forward));
    };
    Frames(1);
    // Position alone is held here: the point stays at (0, 0, 1) while the forward turns along with
    // the parent.
    expectAfterAQuarterTurn({0, 0, 1}, {1, 0, 0});
    // While disabled, the object follows its parent again: a quarter turn carries (0, 0, 1) to (1,
    // 0, 0).
    hold->SetEnabled(false);
    expectAfterAQuarterTurn({1, 0, 0}, {0, 0, -1});
    // Enabling records the current pose anew. Had the first recording been kept, the object would
    // jump back to (0, 0, 1) instead of staying at (1, 0, 0).
    hold->m_bHoldRotation = true;
    hold->SetEnabled(true);
    expectAfterAQuarterTurn({1, 0, 0}, {0, 0, -1});
    // Once the hold is stopped the parent carries the object again, from (1, 0, 0) to (0, 0, -1),
    // although the component is still enabled.
    hold->StopHold();
    expectAfterAQuarterTurn({0, 0, -1}, {-1, 0, 0});
}

class ViewScripts : public test::VfxTest {
protected:
    // Builds a wall with a collider for the ray to hit. The colour sits under a chosen property
    // name, because the walls below differ in which one their shader has, and the empty first
    // material slot makes the script step over a null.
    Ref<Renderer> Wall(float z, const std::string& property) {
        const auto shader = CreateAsset<Shader>();
        shader->properties.SetColor(property, {1, 0, 0, 0.7f});
        const auto wall = With<Renderer>(R"({"BoxCollider": {}}, {"MeshRenderer": {}})");
        wall->SetSharedMaterials({nullptr, CreateAsset<Material>(shader)});
        wall->GetTransform()->SetPosition({0, 0, z});
        return wall;
    }
    // Reads slot 1, the one Wall fills. It asks the renderer afresh each time, so it sees a
    // material that the script has put in place of the shared one.
    static Color ColorOf(const Ref<Renderer>& wall, std::string_view property) {
        return wall->SharedMaterials()[1]->GetColor(property);
    }
};

TEST_F(ViewScripts, ObstaclesStayFadedUntilTheRayHitsNothing) {
    With<Obstacle2transparente>(
        R"({"Obstacle2transparente": {"_targets": [null, "Hero"]}})",
        R"({"name": "Hero", "components": [{"Transform": {"localPosition": [0, 0, 10]}}, {"BoxCollider": {}}]})");
    // The hero stands at z 10. The wall at 5 is in the way, the one at 15 lies beyond the hero,
    // and the one at -5 fades as well although it is behind the camera.
    const auto between = Wall(5, "_Color"), behindCamera = Wall(-5, "_TintColor"), beyond = Wall(15, "_Color");
    // This wall is destroyed later, so that restoring the faded walls meets a renderer that no
    // longer exists.
    const auto doomed = Wall(3, "_Color");
    const Ref<Material> shared = between->SharedMaterials()[1];
    Frames(1);
    EXPECT_EQ(ColorOf(between, "_Color"), (Color{1, 0, 0, 0.15f}));
    EXPECT_EQ(ColorOf(behindCamera, "_TintColor").a, 0.15f);
    EXPECT_EQ(ColorOf(beyond, "_Color").a, 0.7f);
    // The shared material keeps its alpha, so the fade worked on a material of the wall's own and
    // would not show on other users of the asset.
    EXPECT_EQ(shared->MainColor().a, 0.7f);

    // The wall has left the ray but stays faded, since the wall behind the camera is still being
    // hit.
    between->GetTransform()->Translate({5, 0, 0});
    Frames(1);
    EXPECT_EQ(ColorOf(between, "_Color").a, 0.15f);
    // Now the ray meets nothing, which is what releases the faded walls. They come back with alpha
    // 1, not with the 0.7 they started from.
    behindCamera->GetTransform()->Translate({5, 0, 0});
    DestroyImmediate(doomed->Object());
    Frames(1);
    EXPECT_EQ(ColorOf(between, "_Color").a, 1);
    EXPECT_EQ(ColorOf(behindCamera, "_TintColor").a, 1);
}

TEST_F(ViewScripts, AdaptiveUtilKeepsTheDesignedWidth) {
    // The design is a half height of 5 at aspect 1.5, so a half width of 7.5. This screen has
    // aspect 2, and 7.5 / 2 = 3.75 keeps the width.
    Screen::ReportSize(2000, 1000);
    const auto util = With<VelmoraCommon::AdaptiveUtil>(R"({"Camera": {}}, {"AdaptiveUtil": {"m_camera": ""}})");
    With<Component>(R"({"AdaptiveUtil": {}})");
    util->InitOrthographic(5, 1.5f);
    Frames(1);
    EXPECT_EQ(util->m_camera->orthographicSize, 3.75f);
    EXPECT_THAT(log.Lines(), ElementsAre("5", "1.5"));
}

class InputScripts : public test::VfxTest {
protected:
    /// `x` counts from the middle of the screen.
    void Finger(TouchPhase phase, float x) {
        // Adds x to 640, the middle of the width, and keeps y at the middle. The frame has to
        // follow at once, so that the scripts see each phase separately.
        Input::InjectTouch(0, phase, {640 + x, 360});
        Frames(1);
    }
    // Takes two frames, one for the press and one for the release.
    void Tap(float x) {
        Finger(TouchPhase::Began, x);
        Finger(TouchPhase::Ended, x);
    }
    // Places the object on the camera's axis with a collider, so a touch at x = 0 lands on it. The
    // frame lets the component start before the first touch comes.
    Ref<Transform> InFront(const std::string& component) {
        const auto object =
            With<Transform>(R"({"Transform": {"localPosition": [0, 0, 5]}}, {"SphereCollider": {}},)" + component);
        Frames(1);
        return object;
    }
};

TEST_F(InputScripts, HeroTurnsWithAFingerThatLandedOnItExceptOverUi) {
    const Ref<Transform> hero = InFront(R"({"HeroRotateMode": {}})");
    // Euler angles may read as 330 where -30 is meant; the remainder brings them into -180 to 180
    // before rounding.
    const auto yaw = [&] { return std::round(std::remainder(hero->EulerAngles().y, 360.0f)); };
    Finger(TouchPhase::Began, 0);
    // 20 pixels to the right turn the hero by -30 degrees, which is 1.5 degrees a pixel.
    Finger(TouchPhase::Moved, 20);
    EXPECT_EQ(yaw(), -30);

    Spawn(R"({"name": "Ui", "components": [{"Canvas": {}}, {"EventSystem": {}}],
        "children": [{"name": "Panel", "components": [{"RectTransform": {"sizeDelta": [100, 100]}}, {"Image": {}}]}]})");
    Frames(1);
    // The panel is 100 wide and centred, so it covers x from -50 to 50, and a move to 40 is over
    // the UI and turns nothing.
    Finger(TouchPhase::Moved, 40);
    EXPECT_EQ(yaw(), -30);
    // Outside the panel the turning resumes with the 20 pixels since x = 40, adding -30. The move
    // made over the panel is not caught up, or the yaw would be -90.
    Finger(TouchPhase::Moved, 60);
    EXPECT_EQ(yaw(), -60);

    Finger(TouchPhase::Ended, 60);
    Finger(TouchPhase::Began, 300);
    Finger(TouchPhase::Moved, 320);
    EXPECT_EQ(yaw(), -60) << "this finger landed beside the hero";
}

TEST_F(InputScripts, ClickObjectComplainsOnceAboutAMissingCamera) {
    const auto click = InFront(R"({"ClickObject": {}})")->GetComponent<ClickObject>();
    // The tap spans two frames and follows one in InFront, yet exactly one error may be logged.
    Tap(0);
    EXPECT_THAT(log.Errors(),
                ElementsAre(testing::HasSubstr(
                    "<color=#AA0000>ClickObject Start error activeCamera == null gameObject = Object</color>")));

    click->activeCamera = mainCamera;
    Tap(0);
    EXPECT_TRUE(click->WasHit());
    // The tap at 300 misses the object, and the next is on it but with clicking disabled. Neither
    // may leave the hit from before standing.
    Tap(300);
    click->m_bClickEnable = false;
    Tap(0);
    EXPECT_FALSE(click->WasHit());
}

// Stands in for a skeleton of either kind and writes down the calls it gets, so that their order
// can be compared. PoseWith records the animation's name in place of a fixed word.
template <class Kind>
struct Figure : Component, Kind {
    bool HasAnimationState() const override { return hasState; }
    void ResetPose() override { calls.push_back("setup"); }
    void PoseWith(std::string_view animation, float) override { calls.emplace_back(animation); }
    void Reinitialize() override { calls.push_back("anew"); }

    bool hasState = true;
    std::vector<std::string> calls;
};
// Supplies the name "run" as its current animation; a test can empty it to mean that nothing is
// playing.
struct WorldFigure : Figure<WorldSkeleton> {
    std::string CurrentAnimation(int) const override { return playing; }
    std::string playing = "run";
};
// Supplies the name "wave" as its starting animation.
struct UiFigure : Figure<UiSkeleton> {
    std::string StartingAnimation() const override { return "wave"; }
};

using AnimationScripts = test::VfxTest;

TEST_F(AnimationScripts, SkeletonsStartAfreshWhenShown) {
    const auto inWorld = Make<WorldFigure>();
    const auto inUi = inWorld->AddComponent<UiFigure>();
    // Adding the controller already triggers the reset. Each figure is posed with both names,
    // "wave" from the UI figure and "run" from the world figure, between the return to the setup
    // pose and the reinitialising.
    const auto controller = inWorld->AddComponent<SkeletonResetStateController>();
    EXPECT_THAT(inWorld->calls, ElementsAre("setup", "wave", "run", "anew"));
    EXPECT_EQ(inUi->calls, inWorld->calls);

    inWorld->calls.clear();
    inUi->calls.clear();
    // An empty name must be skipped, and a figure without animation state must be left alone,
    // though its "wave" still reaches the other figure.
    inWorld->playing = "";
    inUi->hasState = false;
    // Hides and shows the object once with the flag on and once with it off. One set of calls is
    // expected from both rounds, so the flag decides whether a round resets.
    for (const bool reset : {true, false}) {
        controller->m_bResetStateWhenHide = reset;
        controller->Object()->SetActive(false);
        controller->Object()->SetActive(true);
    }
    EXPECT_THAT(inWorld->calls, ElementsAre("setup", "wave", "anew"));
    EXPECT_THAT(inUi->calls, IsEmpty());
}

TEST_F(AnimationScripts, SpeedWaitsForClipsAndIgnoresTinyChanges) {
    const auto control = With<AniSpeedControl>(R"({"AniSpeedControl": {"m_fAniSetSpeed": 2}})",
                                               R"({"name": "Model", "components": [{"ClipPlayer": {}}]})");
    // The player has no clips yet in this frame. The speed must not count as applied, or the
    // states added below would never receive it.
    Frames(1);
    std::vector<ClipState>& states = control->GetComponentInChildren<ClipPlayer>()->states;
    states.resize(2);
    // A change of 0.0005 is ignored and leaves 2 in use, while the step to 1.5 goes through to
    // both states.
    for (const auto& [wanted, used] : {std::pair(2.0f, 2.0f), {2.0005f, 2.0f}, {1.5f, 1.5f}}) {
        control->m_fAniSetSpeed = wanted;
        Frames(1);
        EXPECT_TRUE(states[0].speed == used && states[1].speed == used) << wanted;
    }
}

TEST_F(AnimationScripts, DroppedNumberAcceleratesFadesAndStartsOver) {
    const auto text = With<Text>(R"({"Text": {}}, {"ObjectDropPyhsic": {"m_v3SpeedIni": [4, 0, 0],
        "m_v3Gravity": [0, 64, 0], "m_fDuration": 1, "m_fFadeOutRatio": 0.4, "m_textNum": ""}})");
    // The position, and the alpha.
    for (const Vector3& expected : {Vector3(1, 1, 1), {2, 5, 0.5f / 0.6f}, {3, 14, 0.25f / 0.6f}}) {
        // The y speed is gravity times the square of the elapsed time: 64 * 0.25² = 4 moves it by
        // 1, then 16 by 4 and 36 by 9, giving y = 1, 5, 14. Fading starts at 0.4 of the duration,
        // so at 0.5 the alpha is (1 - 0.5) / (1 - 0.4).
        world.Step(0.25f);
        EXPECT_THAT(Vector3(Vector2(text->GetTransform()->LocalPosition()), text->GetColor().a), Near(expected));
    }
    // At the full duration the object is hidden without another move, so it stays at (3, 14).
    world.Step(0.25f);
    EXPECT_FALSE(text->Object()->IsActiveSelf());

    // Showing it again resets the alpha and the clock but not the place: two more steps add (1, 1)
    // and (1, 4) to (3, 14), giving (5, 19). They also run with the text component destroyed.
    text->Object()->SetActive(true);
    EXPECT_EQ(text->GetColor().a, 1);
    const Ref<Transform> number = text->GetTransform();
    DestroyImmediate(text);
    Frames(2, 0.25f);
    EXPECT_THAT(number->LocalPosition(), Near(Vector3(5, 19, 0)));
}

using ParticleScripts = test::VfxTest;

TEST_F(ParticleScripts, DestroyerNotifiesOnlyWhileItLives) {
    std::string heard;
    // Registers the same mark twice, so a destroyer that notifies must add its letter two times.
    // The letters in the heard string tell which destroyers did.
    const auto make = [&](const std::string& fields, char mark) {
        const auto destroyer =
            With<ParticleDestroyer>(R"({"ParticleDestroyer": {)" + fields + "}}", R"({"name": "Fx"})");
        for (int i = 0; i < 2; ++i) destroyer->registEvent([&heard, mark] { heard += mark; });
        return destroyer;
    };
    // Without a particle to destroy, this one removes its own object after 2 seconds and so never
    // reaches its notification at 3.
    const auto own = make(R"("delayTime": 2, "notifyTime": 3)", 'a');
    // Here the child is destroyed at 2 seconds while the destroyer lives on, so its two callbacks
    // run later and make up the whole "bb".
    const auto other = make(R"("delayTime": 2, "notifyTime": 3, "destroyParticle": "Fx")", 'b');
    const auto late = make(R"("delayTime": 2, "destroyParticle": "Fx")", 'c');
    const auto idle = make("", 'd');
    Frames(4, 0.5f);
    EXPECT_TRUE(own && other->destroyParticle);
    // Takes the particle away before its delay is over; the destroyer must cope with that and not
    // remove itself instead.
    DestroyImmediate(late->destroyParticle);
    Frames(1, 0.5f);
    EXPECT_FALSE(own || other->destroyParticle);
    Frames(10, 0.5f);
    EXPECT_EQ(heard, "bb");
    EXPECT_TRUE(late && idle);
}

TEST_F(ParticleScripts, FollowTurnsTheStartRotationAgainstTheTarget) {
    const auto follow =
        With<ParticleFollow>(R"({"Transform": {"localRotation": [0, 45, 0]}}, {"ParticleFollow": {}})", R"(
        {"name": "Gone", "components": [{"ParticleSystem": {}}]},
        {"name": "Trail", "components": [{"ParticleSystem": {"startRotation": [0, 0, 1.5708]}}]})");
    const auto systems = follow->GetComponentsInChildren<ParticleSystem>();
    // Leaves a destroyed system among the children that the script has to handle.
    DestroyImmediate(systems[0]);
    const Ref<Transform> target = mainCamera->GetTransform();
    target->SetEulerAngles({10, 30, 20});

    // Axes count from 1 for x to 3 for z. This call takes the target's y, 30 degrees, from the z
    // start rotation of 90, leaving 60 degrees or 1.0472 radians. The second call names self axis
    // 0, which matches none and leaves that result standing.
    follow->SetTarget(target, true, 3, 2);
    follow->SetTarget(target, false, 0, 1);
    Frames(2);
    EXPECT_THAT(systems[1]->startRotation, Near(Vector3(0, 0, 1.0472f)));
    EXPECT_NEAR(systems[1]->GetTransform()->EulerAngles().y, 45, 0.01f);

    // Self axis 1 takes the target's z angle of 20 degrees from x, giving -0.3491 radians, so
    // target axis 9 is treated as z. Self axis 4 changes nothing, and the z value from before
    // remains.
    for (const int selfAxis : {1, 4}) {
        follow->SetTarget(target, false, selfAxis, 9);
        Frames(1);
    }
    DestroyImmediate(target->Object());
    Frames(1);
    EXPECT_THAT(systems[1]->startRotation, Near(Vector3(-0.3491f, 0, 1.0472f)));
    EXPECT_THAT(systems[1]->GetTransform()->Forward(), Near(kForward));
}

TEST_F(ParticleScripts, RotateSpinsAboutTheObjectsOwnAxis) {
    const auto spinner = With<Transform>(R"({"Transform": {"localRotation": [0, 90, 0]}}, {"ParticleRotate": {}})");
    // The forward stays at +x while the right turns from -z to up, a quarter turn about the
    // object's own z axis. A turn about the world's z would have swung the forward up too.
    Frames(5, 0.05f);
    EXPECT_THAT(spinner->Forward(), Near(kRight));
    EXPECT_THAT(spinner->Right(), Near(kUp));
}

class Housekeeping : public test::VfxTest {
protected:
    // Puts the given fields behind the scene entry of the same JSON object, so they must come
    // without a leading or trailing comma.
    Ref<SceneMove> Backdrop(const std::string& fields) {
        return With<SceneMove>(R"({"SceneMove": {"scene": "Piece", )" + fields + "}}",
                               R"({"name": "Piece", "components": [{"Transform": {"localPosition": [0, 0, 1]}}]})");
    }
    // Lists the pieces in child order, not sorted by depth, so a test can tell which piece has
    // wrapped round.
    static std::vector<float> Depths(const Ref<SceneMove>& backdrop) {
        std::vector<float> depths;
        for (const auto& piece : backdrop->GetTransform()->Children()) depths.push_back(piece->LocalPosition().z);
        return depths;
    }
};

TEST_F(Housekeeping, FpsUtilMeasuresRealTimeFromBeginToEnd) {
    // The 100 seconds before Begin must not enter the measurement, and a time scale of 0 would
    // stop it if it used scaled time.
    world.Step(100);
    Time::SetScale(0);
    FpsUtil::Begin();
    FpsUtil::Begin();
    // 31 frames of 1/64 second give no result yet; the 32nd completes half a second, and 32 / 0.5
    // = 64.
    Frames(31, 1 / 64.0f);
    EXPECT_EQ(FpsUtil::fps, 0);
    Frames(1, 1 / 64.0f);
    EXPECT_EQ(FpsUtil::fps, 64);
    EXPECT_TRUE(SceneObject::Find("FPS")->IsKeptAcrossScenes());
    // The next window holds 2 frames in half a second, so the rate is 4. One End is enough after
    // two Begins: if counting went on, the half-second frames would bring it to 2.
    Frames(2, 0.25f);
    FpsUtil::End();
    Frames(4, 0.5f);
    EXPECT_EQ(FpsUtil::fps, 4);
}

TEST_F(Housekeeping, AppStateShowsTheRateOnceTheIntervalIsExceeded) {
    const auto text = With<Text>(R"({"Text": {}}, {"UIPAppState": {"m_txtFps": ""}})");
    With<Component>(R"({"UIPAppState": {}})");
    Frames(3, 0.25f);
    EXPECT_EQ(text->GetText(), "");
    // Four frames are counted but the first adds no time, so the rate is 4 / 0.75 = 5.33. After
    // three frames exactly 0.5 seconds had passed, which is not yet enough.
    Frames(1, 0.25f);
    EXPECT_EQ(text->GetText(), "fps:5.33");
    // Later windows count time and frames alike: 3 / 0.75 = 4.00.
    Frames(3, 0.25f);
    EXPECT_EQ(text->GetText(), "fps:4.00");
}

TEST_F(Housekeeping, PerformanceHidesByTheLevelAtEachEnabling) {
    const auto effect = With<Performance>(R"({"Performance": {"highEffects": [null, "High"], "midEffects": ["Mid"]}})",
                                          R"({"name": "High"}, {"name": "Mid"})");
    const auto shown = [](const Ref<Performance>& of) {
        return std::pair(of->highEffects[1]->IsActiveSelf(), of->midEffects[0]->IsActiveSelf());
    };
    // Changing the level does not touch a component that is already enabled, so the original keeps
    // both effects while the clone, enabled afterwards, hides its high one. The null entry in the
    // list is passed over.
    Performance::level = Performance::QualityLevel::MID;
    const auto twin = Instantiate(effect->Object())->GetComponent<Performance>();
    EXPECT_EQ(shown(effect), std::pair(true, true));
    EXPECT_EQ(shown(twin), std::pair(false, true));

    // Enabling again is what makes the original read the new level.
    Performance::level = Performance::QualityLevel::LOW;
    effect->SetEnabled(false);
    effect->SetEnabled(true);
    EXPECT_EQ(shown(effect), std::pair(false, false));
}

TEST_F(Housekeeping, HideSplashCallsTheHostsInstance) {
    const auto host = std::make_shared<test::RecordingHost>();
    const HostObject splash{"com.trisk.HostSplashSDK", 7};
    host->Answer("getInstance", splash);
    Host::Install(host);
    HideSplash::Hide();
    // The first call goes to the class by name, without an instance, and the second to the very
    // object which that call answered.
    EXPECT_THAT(host->calls,
                ElementsAre(HostCall{{splash.className}, "getInstance", {}}, HostCall{splash, "onHideSplash", {}}));
}

TEST_F(Housekeeping, BackdropSendsItsFrontPieceToTheBack) {
    // The pieces start 23 apart at 1, -22 and -45, so one second at speed 23 gives 24, 1 and -22.
    const auto backdrop = Backdrop(R"("speed": 23)");
    world.Step(1);
    EXPECT_THAT(Depths(backdrop), ElementsAre(24, 1, -22));
    // Moving 46 gives 70, 47 and 24. The first two have passed the front and go back by the full
    // length of 3 * 23 = 69, to 1 and -22.
    world.Step(2);
    EXPECT_THAT(Depths(backdrop), ElementsAre(1, -22, 24));

    // The scene is the first of the pieces. The other two go on without it: -22 moves to 1, and 24
    // to 47, which wraps by the same 69 to -22.
    DestroyImmediate(backdrop->scene);
    world.Step(1);
    EXPECT_THAT(Depths(backdrop), ElementsAre(1, -22));
}

TEST_F(Housekeeping, BackdropSurvivesBadSettings) {
    // With no depth the pieces lie on one spot and there is no length to wrap by, so they simply
    // move 2 a second from 1 to 5.
    const auto flat = Backdrop(R"("depth": 0, "speed": 2)");
    // Even at this speed the depths have to stay finite and between -45 and 25.
    const auto racing = Backdrop(R"("speed": 1e30)");
    With<Component>(R"({"SceneMove": {}})");
    Frames(2, 1);
    EXPECT_THAT(Depths(flat), ElementsAre(5, 5, 5));
    EXPECT_THAT(Depths(racing), testing::Each(testing::FloatNear(-10, 35)));
}

TEST_F(Housekeeping, ABackdropThatWouldCopyItselfForEverCopiesNothing) {
    // Three ways to a copy that holds its own copier: a piece that is the backdrop itself, one
    // that is its parent, and two backdrops that name each other. Copying any of them would start
    // further copying without end.
    const auto own = With<SceneMove>(R"({"SceneMove": {}})");
    own->scene = own->Object();
    const auto inner = With<SceneMove>("", R"({"name": "Inner", "components": [{"SceneMove": {}}]})");
    inner->scene = inner->GetTransform()->Parent()->Object();
    const auto first = With<SceneMove>(R"({"SceneMove": {}})"), second = With<SceneMove>(R"({"SceneMove": {}})");
    first->scene = second->Object();
    second->scene = first->Object();
    const size_t entities = world.EntityCount();
    Frames(2);
    EXPECT_EQ(world.EntityCount(), entities);
    EXPECT_THAT(log.Errors(), testing::Each(testing::HasSubstr("would be copied with this SceneMove in it")));
    EXPECT_THAT(log.Errors(), testing::Contains(testing::StartsWith("SceneMove on Object/Inner: its piece Object ")));
    // One error for each of the four backdrops, although two frames were run.
    EXPECT_EQ(log.Errors().size(), 4u);
    log.Clear();

    // A backdrop inside the piece of another copies its own piece, which holds no backdrop.
    const auto outer = With<SceneMove>(R"({"SceneMove": {"scene": "Piece"}})",
                                       R"({"name": "Piece", "components": [{"SceneMove": {"scene": "Piece/Stripe"}}],
                                           "children": [{"name": "Stripe"}]})");
    Frames(2);
    ASSERT_EQ(outer->GetTransform()->ChildCount(), 3);
    // Three stripes in each piece show that the nested backdrop ran once per piece, without
    // multiplying stripes that had been copied already.
    for (const auto& piece : outer->GetTransform()->Children()) EXPECT_EQ(piece->ChildCount(), 3);
}

TEST_F(Housekeeping, LifetimesRunInRealTimeAlsoWhileResting) {
    // Scaled time stands still from here on, so a lifetime that used it would never end.
    Time::SetScale(0);
    const Ref<SceneObject> doomed = With<Transform>(R"({"AutoDestroy": {"fLife": 2}})")->Object();
    const auto hider = With<VelmoraCommon::AutoDisappear>(R"({"AutoDisappear": {"fLife": 3}})");
    Frames(3, 1);
    EXPECT_TRUE(doomed);
    // Resting switches the component off but leaves its object showing.
    hider->Rest();
    EXPECT_FALSE(hider->IsEnabled());
    Frames(2, 1);
    EXPECT_FALSE(doomed);

    hider->SetEnabled(true);
    Frames(1, 1);
    EXPECT_TRUE(hider->Object()->IsActiveSelf());
    Frames(1, 1);
    // When the time is up the component hides the object and also disables itself.
    EXPECT_FALSE(hider->Object()->IsActiveSelf() || hider->IsEnabled());
}

using ToolScripts = test::VfxTest;

TEST_F(ToolScripts, RunOnTheirDefaultsAreClonedAndLeaveNothingBehind) {
    // Counted once before the loop, so anything left behind by one type also fails the types after
    // it.
    const size_t entities = world.EntityCount();
    for (const std::string name : {"AdaptiveUtil",
                                   "AniSpeedControl",
                                   "AutoDestroy",
                                   "AutoDisappear",
                                   "ClickObject",
                                   "ControlParticle",
                                   "CTLLookAt",
                                   "FpsUtil",
                                   "HeroRotateMode",
                                   "HoldWorldPos",
                                   "LookAtCamera",
                                   "ObjectDropPyhsic",
                                   "Obstacle2transparente",
                                   "ParticleDestroyer",
                                   "ParticleFollow",
                                   "ParticleRotate",
                                   "Performance",
                                   "PJShadow",
                                   "PrefabLightmapData",
                                   "RanderControl",
                                   "RenderQueueChange",
                                   "RenderTextureMgr",
                                   "SceneMove",
                                   "SectorEarlyWarn3",
                                   "ShaderFix",
                                   "SkeletonResetStateController",
                                   "UIPAppState"}) {
        const Ref<SceneObject> original = With<Transform>("{\"" + name + "\": {}}")->Object();
        // Cloned before the first frame, so original and clone both start and run side by side.
        const Ref<SceneObject> clone = Instantiate(original);
        EXPECT_TRUE(clone->GetComponent(*TypeRegistry::Find(name))) << name;
        Frames(2);
        Destroy(original);
        Destroy(clone);
        // Destroy takes effect later than DestroyImmediate, so a frame has to pass before the
        // entities are counted.
        Frames(1);
        EXPECT_EQ(world.EntityCount(), entities) << name;
    }
}

}  // namespace
}  // namespace vokri::GameBase::GameTools
