/*
 * Checks a component that copies a target's pose and a camera rig that trails a target or moves to
 * a focus point. Each fixture clones a small stage, so that references lead into the clone, and
 * compares positions after a set number of frames. The camera tests carry on from the position the
 * previous step left, so their steps cannot be reordered.
 */
#include "scenekit/Types.h"
#include "scenekit/tools/CameraFollow.h"
#include "scenekit/tools/TransformFollower.h"
#include "tests/support/Matchers.h"
#include "tests/support/WorldTest.h"

namespace vokri {
namespace {

using namespace engine;
using test::Near;

class TransformFollowers : public test::WorldTest {
protected:
    TransformFollowers() {
        RegisterSceneKitTypes();
        const auto stage = Spawn(R"({"name": "Stage", "children": [
            {"name": "Cart", "components": [{"Transform": {"localPosition": [100, 0, 0], "localRotation": [0, 90, 0], "localScale": [4, 4, 4]}}],
             "children": [{"name": "Target", "components": [{"Transform": {"localPosition": [0, 0, 1]}}]}]},
            {"name": "Sky", "components": [{"Transform": {"localScale": [2, 2, 2]}}],
             "children": [{"name": "Follower", "components": [{"TransformFollower": {
                 "m_tranTarget": "Cart/Target", "m_v3Offset": [0, 2, 0], "m_bFollowRotation": true, "m_bFollowScale": true}}]}]}]})");
        follower = Instantiate(stage)->GetComponentInChildren<DudoDod::TransformFollower>();
        self = follower->GetTransform();
    }

    Ref<DudoDod::TransformFollower> follower;
    Ref<Transform> self;
};

TEST_F(TransformFollowers, CopyTheWorldPoseWheneverEitherSideMoves) {
    // The pose is right before any frame has run. The target's (0, 0, 1) is scaled by 4 and turned
    // to (4, 0, 0), giving x = 104, and the offset is added unturned. The local scale is the
    // target's 4 divided by the parent's 2.
    EXPECT_THAT(self->Position(), Near(Vector3(104, 2, 0)));
    EXPECT_THAT(self->EulerAngles(), Near(Vector3(0, 90, 0)));
    EXPECT_THAT(self->LocalScale(), Near(Vector3(2)));

    follower->target()->SetPosition({1, 1, 1});
    Frames(1);
    EXPECT_THAT(self->Position(), Near(Vector3(1, 3, 1)));
    // Here the follower itself is moved while the target rests, so watching the target alone would
    // not bring it back.
    self->SetPosition(Vector3(0));
    self->SetRotation(Quaternion());
    Frames(1);
    EXPECT_THAT(self->Position(), Near(Vector3(1, 3, 1)));
    EXPECT_THAT(self->EulerAngles(), Near(Vector3(0, 90, 0)));

    DestroyImmediate(follower->target()->Object());
    Frames(1);
    EXPECT_THAT(self->Position(), Near(Vector3(1, 3, 1)));
}

TEST_F(TransformFollowers, ARelativeOffsetIgnoresWhereTheTargetStandsAndLocalModeIgnoresParents) {
    follower->setUseRelativeOffset(true);
    follower->setOffset({0, 2, 3});
    // The offset (0, 2, 3) goes through the cart's scale and turn and becomes (12, 8, 0), which is
    // added to the cart's position of 100. The target's own local position is left out, or x would
    // be 116.
    EXPECT_THAT(self->Position(), Near(Vector3(112, 8, 0)));

    follower->setUseLocal(true);
    EXPECT_EQ(self->LocalPosition(), Vector3(0, 2, 4));
    EXPECT_EQ(self->LocalScale(), Vector3(1));
    EXPECT_THAT(self->LocalEulerAngles(), Near(Vector3(0)));
}

TEST_F(TransformFollowers, KeepTheirScaleBelowAFlattenedParent) {
    self->Parent()->SetLocalScale({0, 2, 2});
    Frames(1);
    // No local scale can give a world size of 4 below a parent scaled to 0, so x has to keep its
    // old value instead of becoming infinite.
    EXPECT_THAT(self->LocalScale(), Near(Vector3(2)));
}

class SimpleFollowCamera : public test::WorldTest {
protected:
    SimpleFollowCamera() {
        RegisterSceneKitTypes();
        const auto stage = Instantiate(Spawn(R"({"name": "Stage", "children": [{"name": "Hero"},
            {"name": "Dragged", "components": [{"CameraView": {}}]},
            {"name": "Rig", "components": [{"GameBase.GameTools.CameraFollow": {
                "target": "Hero", "relationCamera": "Dragged", "deviation": [8, 0, 0], "focusPos": [2.05, 0, 0]}}]}]})"));
        rig = stage->GetComponentInChildren<GameBase::GameTools::CameraFollow>();
    }

    /// Where the dragged camera is after some frames of 0.1 s.
    float After(int frames) {
        Frames(frames, 0.1f);
        return rig->relationCamera->Position().x;
    }

    Ref<GameBase::GameTools::CameraFollow> rig;
};

TEST_F(SimpleFollowCamera, TrailsItsTargetUnlessAFixedPointIsSet) {
    // The goal is the target plus the deviation, x = 8, and each frame covers half of what
    // remains: 4, then 6.
    EXPECT_FLOAT_EQ(After(1), 4);
    EXPECT_FLOAT_EQ(After(1), 6);
    rig->FocusTargetPos({8, 0, 0}, 1);
    EXPECT_FLOAT_EQ(After(1), 7);
    // This call returns the camera to its target. The goal is 8 again and not 0, so it moves from
    // 7 to 7.5.
    rig->FocusTargetPos({0, 0, 0}, 0);
    EXPECT_FLOAT_EQ(After(1), 7.5f);

    rig->RemoveTarget();
    rig->setFocusingTime(1, false, 1);
    rig->GetTransform()->SetPosition(Vector3(0));
    EXPECT_FLOAT_EQ(After(1), 7.5f);
}

TEST_F(SimpleFollowCamera, ATimedFocusEndsInRealTime) {
    rig->setFocusingTime(0.95f, false, 10);
    EXPECT_FLOAT_EQ(After(5), 2.05f);
    // The frames at scale 0 must still use up the 0.95 seconds. One normal frame then goes halfway
    // from 2.05 to 8, which is 5.025.
    Time::SetScale(0);
    After(5);
    Time::SetScale(1);
    EXPECT_FLOAT_EQ(After(1), 5.025f);
}

TEST_F(SimpleFollowCamera, EachCallbackFiresOnceOnArrivalAlsoWhenChained) {
    std::vector<int> calls;
    const auto record = [&](const std::any&, const std::any& number) { calls.push_back(std::any_cast<int>(number)); };
    const auto chain = [&](const std::any& self, const std::any& number) {
        rig->setFocusingLua(record, {}, 2, 10);
        record(self, number);
    };
    rig->setFocusingLua(chain, {}, 1, 10);
    EXPECT_FLOAT_EQ(After(1), 1);
    EXPECT_THAT(calls, testing::IsEmpty());
    // At speed 10 a frame covers 1 unit. The camera counts as arrived at 2, although the focus
    // point is at 2.05, and the callback starts the second focus from inside the first one's
    // arrival.
    EXPECT_FLOAT_EQ(After(1), 2);
    EXPECT_THAT(calls, testing::ElementsAre(1));
    EXPECT_FLOAT_EQ(After(30), 2.05f);
    EXPECT_THAT(calls, testing::ElementsAre(1, 2));
    rig->setFocusingOver();
    EXPECT_FLOAT_EQ(After(1), 5.025f);
}

}  // namespace
}  // namespace vokri
