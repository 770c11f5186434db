/*
 * Drives a camera rig through focus flights, waits, flights back and following, in steps of fixed
 * length. The fixture clones a stage with a hero to follow, a boss to focus on and the rig itself.
 * Two listeners append 'S' on arrival and 'F' at the end of a focus to one string, so a test can
 * check both the number and the order of events. Calls with the immediate flag act at once, and
 * all other motion needs a step.
 */
#include "scenekit/Types.h"
#include "scenekit/camera/CameraFollow.h"
#include "tests/support/Matchers.h"
#include "tests/support/WorldTest.h"

namespace vokri::DudoDod {
namespace {

using namespace engine;
using test::Near;

constexpr Vector3 kZero{0};

/// The rig rests at (0, 0, -10), behind the hero. A step of 0.25 s covers half of the way that is left.
class CameraRigs : public test::WorldTest {
protected:
    CameraRigs() {
        // The types must be registered first, since the JSON names the rig's component as text.
        RegisterSceneKitTypes();
        const auto stage = Instantiate(Spawn(R"({"name": "Stage", "children": [
            {"name": "Hero"},
            {"name": "Boss", "components": [{"Transform": {"localPosition": [8, 0, 0]}}]},
            {"name": "Rig", "components": [{"Transform": {"localPosition": [0, 0, -10]}}, {"DudoDod.CameraFollow": {
                "m_v3FocusDirection": [0, 0, -3], "m_fFocusDistance": 10, "m_fFocusVelocity": 2, "m_fFocusWaitTime": 0.5,
                "m_tranFollow": "Hero", "m_v3FollowDirection": [0, 0, -1], "m_fFollowDistance": 10,
                "m_fFollowVelocity": 2, "m_bLookAtTarget": true}}]}]})"))
                               ->GetTransform();
        // The lookups go through the clone, because the tests move and destroy its objects and not
        // those it was copied from.
        hero = stage->Find("Hero");
        boss = stage->Find("Boss");
        pose = stage->Find("Rig");
        rig = pose->GetComponent<CameraFollow>();
        rig->onFocusSucceed().Add([this] { events += 'S'; });
        rig->onFocusFinished().Add([this] { events += 'F'; });
    }

    void Steps(int count) { Frames(count, 0.25f); }

    Ref<Transform> hero, boss, pose;
    Ref<CameraFollow> rig;
    std::string events;
};

TEST_F(CameraRigs, AFocusFliesArrivesHoldsAndHandsBackToFollowing) {
    rig->setTranFocus(boss);
    // With a velocity of 2 the way left halves from 8 to 4, 2, 1 and so on. Arrival is raised with
    // 0.125 left, not yet with 0.25. The wait of 0.5 s then takes two steps, in which the rig
    // keeps closing in, and following jumps to 0. The direction has length 3 but the rig stays 10
    // away, so it is normalized.
    const std::pair<float, const char*> path[] = {
        {4, ""}, {6, ""}, {7, ""}, {7.5f, ""}, {7.75f, ""}, {7.875f, "S"}, {7.9375f, "S"}, {7.96875f, "SF"}, {0, "SF"}};
    for (const auto& [x, raised] : path) {
        Steps(1);
        EXPECT_THAT(pose->Position(), Near(Vector3(x, 0, -10)));
        EXPECT_EQ(events, raised) << "at " << x;
    }
}

TEST_F(CameraRigs, OffsetsShiftTheLookPointAndThenTheAngles) {
    // The rig stands at 1 + 5 = 6 on the x axis and looks at (1, -5, 0). That is 45 degrees down
    // with a yaw of 270, to which the angle offset adds 10.
    rig->SetFocusPosition({1, 0, 0}, true, {2, 0, 0}, 5, 0, {0, -5, 0}, {0, 10, 0});
    EXPECT_THAT(pose->Position(), Near(Vector3(6, 0, 0)));
    EXPECT_THAT(pose->EulerAngles(), Near(Vector3(45, 280, 0), 0.01f));
    EXPECT_EQ(events, "S");
    Steps(1);
    EXPECT_EQ(events, "SF") << "without a wait the end comes in the next step";
}

TEST_F(CameraRigs, StoppingAndRedirectingRaiseTheEventsThatAreAskedFor) {
    // The two cases that do not arrive must come first, because they expect the rig to be still at
    // 0 and nothing moves it back.
    const std::tuple<bool, bool, const char*> cases[] = {
        {false, false, ""}, {false, true, "F"}, {true, false, "S"}, {true, true, "SF"}};
    for (const auto& [arrive, finish, raised] : cases) {
        events.clear();
        rig->SetFocusTarget(boss);
        rig->StopFocus(arrive, finish);
        // No focus is left to stop, so this call must raise nothing.
        rig->StopFocus(true, true);
        EXPECT_EQ(events, raised);
        EXPECT_EQ(pose->Position().x, arrive ? 8 : 0);
    }
    events.clear();
    rig->SetFocusTarget(boss);
    rig->SetFocusTarget(nullptr);
    rig->SetFocusTarget(hero, true);
    // 'F' belongs to the flight to the boss, which ended without arriving, and 'S' to the
    // immediate focus on the hero.
    EXPECT_EQ(events, "FS");
}

TEST_F(CameraRigs, AFocusWhoseTargetIsLostFliesToTheOrigin) {
    rig->SetFocusTarget(boss);
    DestroyImmediate(boss->Object());
    Steps(1);
    // The goal is the origin itself without the focus distance, so z goes half the way from -10 to
    // 0.
    EXPECT_THAT(pose->Position(), Near(Vector3(0, 0, -5)));
}

TEST_F(CameraRigs, AWaitRaisedAfterAnArrivalWithoutOneHoldsForGood) {
    rig->setFocusWaitTime(0);
    rig->SetFocusTarget(boss, true);
    // The arrival has already happened with a wait of 0, so the new value starts no countdown,
    // even over 2.5 s.
    rig->setFocusWaitTime(0.25f);
    Steps(10);
    EXPECT_EQ(events, "S");
}

TEST_F(CameraRigs, FollowingIsDampedOnlyLateInTheFrame) {
    using Mode = CameraVariant::UpdateMode;
    // Late following without a smooth time lands at once, and with one it uses a damped spring.
    // The frame mode covers half of 8. The fixed mode runs 13 steps of 0.02 s that cover 4% each:
    // 8 * (1 - 0.96^13) = 3.2944.
    const std::tuple<Mode, float, float> cases[] = {{Mode::LateFrame, 0, 8},
                                                    {Mode::LateFrame, 0.5f, 2.1068f},
                                                    {Mode::Frame, 0.5f, 4},
                                                    {Mode::FixedStep, 0.5f, 3.2944f}};
    for (const auto& [mode, smoothTime, x] : cases) {
        // Puts the rig back at 0 before the mode changes, so that the cases do not build on each
        // other.
        rig->SetFollowTarget(hero, true);
        rig->setUpdateMode(mode);
        rig->setFollowSmoothTime(smoothTime);
        rig->setTranFollow(boss);
        Steps(1);
        EXPECT_NEAR(pose->Position().x, x, 0.01f);
    }
}

TEST_F(CameraRigs, TheOwnerOrTheRealClockCanDriveIt) {
    rig->SetFocusTarget(boss);
    Time::SetScale(0);
    Steps(1);
    EXPECT_EQ(pose->Position().x, 0);
    rig->setIgnoreTimeScale(true);
    Steps(1);
    rig->setHasLifecycle(false);
    Steps(1);
    // One of the three steps counted: the first had no time to pass, and the last was left to the
    // owner, who now calls DoUpdate.
    EXPECT_EQ(pose->Position().x, 4);
    rig->DoUpdate(0.25f);
    EXPECT_EQ(pose->Position().x, 6);
}

TEST_F(CameraRigs, FollowsAtAClampedDistanceWithAFixedAngleOrLookingAtTheTarget) {
    rig->setMaxDistance(4);
    // The distance of 9 is cut to 4, straight above the boss.
    rig->SetFollowTarget(boss, true, {0, 2, 0}, 9, {30, 0, 0});
    EXPECT_THAT(pose->Position(), Near(Vector3(8, 4, 0)));
    EXPECT_THAT(pose->EulerAngles(), Near(Vector3(30, 0, 0)));

    // A zero fixed angle leaves looking at the target in force: a yaw of 90 along the x axis, plus
    // the offset of 5 in pitch.
    rig->SetFollowTarget(boss, true, {-1, 0, 0}, 3, kZero, {5, 0, 0});
    EXPECT_THAT(pose->Position(), Near(Vector3(5, 0, 0)));
    EXPECT_THAT(pose->EulerAngles(), Near(Vector3(5, 90, 0)));
}

TEST_F(CameraRigs, ARepairFliesBackSilentlyToTheUnclampedDistance) {
    rig->setRepairFocus(true);
    rig->setMaxDistance(4);
    rig->SetFocusTarget(boss, true);
    // Two steps use up the wait, and the third covers half of the way back from 8 to 4. The depth
    // stays at -10, as the limit of 4 applies once following takes over.
    Steps(3);
    EXPECT_THAT(pose->Position(), Near(Vector3(4, 0, -10)));
    Steps(8);
    EXPECT_THAT(pose->Position(), Near(Vector3(0, 0, -4)));
    EXPECT_EQ(events, "SF");
}

TEST_F(CameraRigs, AFlightBackAfterAStopRaisesEventsAndANewFocusKeepsItsSettings) {
    rig->setRepairFocus(true);
    rig->setFocusDistance(3);
    rig->SetFocusTarget(boss);
    rig->SetFocusTarget(boss, true);  // Ending the first starts a flight back, which overwrites the stored settings.
    EXPECT_THAT(pose->Position(), Near(Vector3(8, 0, -3)));

    events.clear();
    rig->StopFocus(false, true);
    Steps(20);
    // The stop gives the first 'F', and the flight back then arrives and ends with events of its
    // own.
    EXPECT_EQ(events, "FSF");
}

TEST_F(CameraRigs, AFinishedListenerCanStartAFocusOrCallTheRepairOff) {
    rig->setRepairFocus(true);
    int ends = 0;
    rig->onFocusFinished().Add([&] { ++ends == 1 ? rig->SetFocusPosition({16, 0, 0}) : rig->StopFocus(false, false); });
    rig->SetFocusTarget(boss, true);
    // The wait ends in the second step, where the listener starts the new focus from x = 8. The
    // third step covers half of the 8 that are left.
    Steps(3);
    EXPECT_EQ(pose->Position().x, 12);
    // Five steps bring the way left from 4 to 0.125, two more use up the wait, and the last one
    // follows.
    Steps(8);
    EXPECT_EQ(events, "SFSF");
    EXPECT_NEAR(pose->Position().x, 0, 1e-3f) << "following lands at once, where a repair would fly";
}

TEST_F(CameraRigs, AListenerCanDestroyTheRig) {
    rig->onFocusSucceed().Add([&] { DestroyImmediate(pose->Object()); });
    rig->SetFocusTarget(boss);
    // Completes the flight at once, so the rig is destroyed inside its own event. The call and the
    // step after it must cope with that.
    rig->FollowImmediate();
    Steps(1);
    EXPECT_EQ(events, "S");
}

}  // namespace
}  // namespace vokri::DudoDod
