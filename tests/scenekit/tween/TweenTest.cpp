/*
 * Checks the easing functions against tabulated values and then the tweens that use them. A Probe
 * records the samples a Tweener hands out, and Run advances quarter-second frames and returns what
 * was recorded, so most tests read as a list of factors. Each Run goes on from where the last one
 * stopped, which makes the order of steps part of the expected numbers. Later tests use the
 * position, rotation, scale and time scale tweens on real objects, through their Begin functions
 * or from spawned JSON.
 */
#include "platform/scene/World.h"
#include "scenekit/Types.h"
#include "scenekit/tween/TransformTweens.h"
#include "tests/support/Matchers.h"
#include "tests/support/WorldTest.h"

namespace vokri::DudoDod {
namespace {

using namespace engine;
using test::Near;
using testing::ElementsAre;
using testing::IsEmpty;

// The table holds each shape between 0 and 1, and the check stretches it to the range 2 to 10.
// InQuad at 0.3 is 0.09, so 2.72 is expected. Mirrored shapes follow from each other: OutQuad at
// 0.3 is 1 - 0.7² = 0.51.
TEST(Eases, MatchValuesWorkedOutFromTheirMirrorImages) {
    constexpr std::array kTimes{0.07f, 0.3f, 0.55f, 0.8f};
    const std::pair<EaseType, std::array<float, 4>> shapes[] = {
        {EaseType::InSine, {0.00604f, 0.10899f, 0.35055f, 0.69098f}},
        {EaseType::OutSine, {0.10973f, 0.45399f, 0.76041f, 0.95106f}},
        {EaseType::InOutSine, {0.01204f, 0.20611f, 0.57822f, 0.90451f}},
        {EaseType::InQuad, {0.00490f, 0.09000f, 0.30250f, 0.64000f}},
        {EaseType::OutQuad, {0.13510f, 0.51000f, 0.79750f, 0.96000f}},
        {EaseType::InOutQuad, {0.00980f, 0.18000f, 0.59500f, 0.92000f}},
        {EaseType::InCubic, {0.00034f, 0.02700f, 0.16638f, 0.51200f}},
        {EaseType::OutCubic, {0.19564f, 0.65700f, 0.90887f, 0.99200f}},
        {EaseType::InOutCubic, {0.00137f, 0.10800f, 0.63550f, 0.96800f}},
        {EaseType::InQuart, {0.00002f, 0.00810f, 0.09151f, 0.40960f}},
        {EaseType::OutQuart, {0.25195f, 0.75990f, 0.95899f, 0.99840f}},
        {EaseType::InOutQuart, {0.00019f, 0.06480f, 0.67195f, 0.98720f}},
        {EaseType::InQuint, {0.00000f, 0.00243f, 0.05033f, 0.32768f}},
        {EaseType::OutQuint, {0.30431f, 0.83193f, 0.98155f, 0.99968f}},
        {EaseType::InOutQuint, {0.00003f, 0.03888f, 0.70476f, 0.99488f}},
        {EaseType::InExpo, {0.00159f, 0.00781f, 0.04419f, 0.25000f}},
        {EaseType::OutExpo, {0.38443f, 0.87500f, 0.97790f, 0.99609f}},
        {EaseType::InOutExpo, {0.00129f, 0.03125f, 0.75000f, 0.99219f}},
        {EaseType::InCirc, {0.00245f, 0.04606f, 0.16484f, 0.40000f}},
        {EaseType::OutCirc, {0.36756f, 0.71414f, 0.89303f, 0.97980f}},
        {EaseType::InOutCirc, {0.00492f, 0.10000f, 0.71794f, 0.95826f}},
        {EaseType::InElastic, {0.00128f, -0.00391f, -0.04419f, -0.12500f}},
        {EaseType::OutElastic, {0.93566f, 0.87500f, 0.98895f, 1.00195f}},
        {EaseType::InOutElastic, {0.00086f, -0.01563f, 1.12500f, 0.99219f}},
        {EaseType::InBack, {-0.00741f, -0.08020f, -0.06525f, 0.29420f}},
        {EaseType::OutBack, {0.29866f, 0.90713f, 1.09839f, 1.04645f}},
        {EaseType::InOutBack, {-0.02050f, -0.07883f, 0.74059f, 1.09256f}},
        {EaseType::InBounce, {0.01107f, 0.06937f, 0.18109f, 0.69750f}},
        {EaseType::OutBounce, {0.03706f, 0.68063f, 0.75016f, 0.94000f}},
        {EaseType::InOutBounce, {0.02464f, 0.04500f, 0.53781f, 0.88625f}},
        {EaseType::Spring, {0.22777f, 0.76142f, 1.07944f, 0.97236f}},
    };
    for (const auto& [ease, shape] : shapes) {
        SCOPED_TRACE(static_cast<int>(ease));
        for (size_t i = 0; i < kTimes.size(); ++i)
            EXPECT_NEAR(EaseManager::EasingFromType(2, 10, kTimes[i], ease), 2 + 8 * shape[i], 1e-4f) << kTimes[i];
        // The exponential eases do not meet their ends exactly, so they are left out here. The
        // comparison relies on the three of them being neighbours in the enum.
        if (ease >= EaseType::InExpo && ease <= EaseType::InOutExpo) continue;
        EXPECT_NEAR(EaseManager::EasingFromType(2, 10, 0, ease), 2, 1e-5f);
        EXPECT_NEAR(EaseManager::EasingFromType(2, 10, 1, ease), 10, 1e-5f);
    }
}

TEST(Eases, KeepTheirOddities) {
    // 2 to the power of -10 is left over at the end of the curve, which is 1 part in 1024.
    EXPECT_EQ(EaseManager::InExpo(0, 1024, 0), 1);
    EXPECT_EQ(EaseManager::OutExpo(0, 1024, 1), 1023);
    // These values select no shape and give a straight line, which is held at the end value for a
    // time above 1.
    for (const int linear : {-3, 0, 1, 32, 33, 34, 35, 36, 37, 39, 40}) {
        EXPECT_EQ(EaseManager::EasingFromType(0, 10, 0.25f, EaseType(linear)), 2.5f) << linear;
        EXPECT_EQ(EaseManager::EasingFromType(0, 10, 1.5f, EaseType(linear)), 10) << linear;
    }
    // Takes the shorter way round the circle and does not wrap the result: from 350 to 10 it goes
    // up 20 degrees, halfway being 360, and back from 10 to 350 halfway is 0.
    EXPECT_EQ(EaseManager::Clerp(350, 10, 0.5f), 360);
    EXPECT_EQ(EaseManager::Clerp(10, 350, 0.5f), 0);
    EXPECT_EQ(EaseManager::Punch(1, 1), 0);
    // The sine is at its peak here, so what remains is the damping: 2 * 2^(-0.75) = 1.18921.
    EXPECT_NEAR(EaseManager::Punch(2, 0.075f), 1.18921f, 1e-4f);
}

/// Records its samples.
class Probe : public Tweener {
public:
    std::vector<float> samples;
    int endSamples = 0;

protected:
    void OnUpdate(float factor, bool isFinished) override {
        // Stores the factor as it arrives, after easing or the curve; endSamples counts the
        // samples marked as finished.
        samples.push_back(factor);
        endSamples += isFinished;
    }
};

class Tweens : public test::WorldTest {
protected:
    Tweens() {
        RegisterSceneKitTypes();
        // Counts a finish only if the event carries the probe's own object. The listener sits on
        // the probe made with the fixture, so a probe that replaces it is not counted.
        probe->onFinished.Add([this](const Ref<SceneObject>& object) { finishes += object == probe->Object(); });
    }

    /// The samples of the next frames of a quarter second each.
    std::vector<float> Run(int frames) {
        // Drops samples taken between runs, for example by PlayReverse itself. A test that wants
        // those must read them before the next Run.
        probe->samples.clear();
        Frames(frames, 0.25f);
        return probe->samples;
    }

    Ref<Probe> probe = Make<Probe>();
    int finishes = 0;
    Ref<SceneObject> object = SceneObject::Create("Object");
    Ref<Transform> transform = object->GetTransform();
};

TEST_F(Tweens, AnchorTwiceAndFinishOnceAboveOne) {
    // The first frame samples 0 twice, hence six samples from five frames. Reaching exactly 1 does
    // not finish the tween; the next step, which goes above 1, does.
    EXPECT_THAT(Run(5), ElementsAre(0, 0, 0.25f, 0.5f, 0.75f, 1));
    EXPECT_EQ(finishes, 0);
    EXPECT_THAT(Run(4), ElementsAre(1));
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(probe->endSamples, 1);
    EXPECT_TRUE(probe->active());

    probe->PlayReverse();  // Takes a step of the last frame's length.
    // PlayReverse has already stepped from 1 to 0.75, a sample that Run has cleared. At the other
    // end, too, it takes a step below 0 to finish.
    EXPECT_THAT(Run(6), ElementsAre(0.5f, 0.25f, 0, 0));
    EXPECT_EQ(finishes, 2);
}

TEST_F(Tweens, ReplayWithTheirDelayWhenEnabledAgain) {
    probe->delay = 0.5f;
    // Two frames go by in the delay, and the third brings a whole step, so the first sample is
    // 0.25 and not 0.
    EXPECT_THAT(Run(3), ElementsAre(0.25f));
    probe->Stop();
    probe->SetEnabled(true);
    // Enabling puts the tween back to its beginning at once, before any frame, and the delay then
    // runs again in full.
    EXPECT_EQ(probe->samples.back(), 0);
    EXPECT_THAT(Run(3), ElementsAre(0.25f));
}

TEST_F(Tweens, WithoutUseEnableResumeAndThenDisableThemselves) {
    probe->useEnable = false;
    // These frames bring the factor to 0.5. With useEnable off, Play goes on from there to 0.75
    // instead of starting over, and finishing makes the tween inactive.
    Run(3);
    probe->Stop();
    EXPECT_THAT(Run(2), IsEmpty());
    probe->Play();
    EXPECT_THAT(Run(5), ElementsAre(0.75f, 1, 1));
    EXPECT_FALSE(probe->active());

    probe->Restart();
    EXPECT_THAT(Run(1), ElementsAre(0.25f));
}

TEST_F(Tweens, LoopAndPingPongWrapInBothDirections) {
    probe->loopStyle = LoopStyle::Loop;
    probe->duration = 0.5f;
    Run(1);
    probe->setTweenFactor(0.25f);
    // At this duration a frame is worth 0.5, so 0.25 goes to 0.75 and then to 1.25, which wraps to
    // 0.25.
    EXPECT_THAT(Run(3), ElementsAre(0.75f, 0.25f, 0.75f));
    probe->Toggle();
    EXPECT_THAT(Run(3), ElementsAre(0.25f, 0.75f, 0.25f));

    probe->loopStyle = LoopStyle::PingPong;
    // Still in reverse at 0.25, the step to -0.25 is reflected to 0.25 and turns forward; after
    // 0.75 the step to 1.25 is reflected to 0.75 and turns back.
    EXPECT_THAT(Run(4), ElementsAre(0.25f, 0.75f, 0.75f, 0.25f));
    EXPECT_EQ(probe->direction(), Direction::Reverse);
    EXPECT_EQ(finishes, 0);

    // The factor is clamped to 0, the one place where toggling twice does not cancel out.
    probe->setTweenFactor(-5);
    probe->Toggle();
    probe->Toggle();
    EXPECT_EQ(probe->direction(), Direction::Forward) << "at 0 a toggle always plays forward";
}

TEST_F(Tweens, PausingHoldsTheDelayAndTheFactor) {
    probe->delay = 0.5f;
    Run(1);
    probe->Pause();
    EXPECT_THAT(Run(8), IsEmpty());
    probe->Resume();
    // One frame of the delay had passed before the pause. Two more complete it, just as three in a
    // row would, so the eight paused frames did not count.
    EXPECT_THAT(Run(2), ElementsAre(0.25f));
    probe->Pause();
    EXPECT_THAT(Run(8), IsEmpty());
    probe->Resume();
    EXPECT_THAT(Run(1), ElementsAre(0.5f));
}

TEST_F(Tweens, OfNoLengthEndWhereTheirDirectionLeads) {
    probe->duration = 2;
    EXPECT_EQ(probe->amountPerDelta(), 0.5f);
    // Without a length each call jumps straight to the end of its direction and finishes at once,
    // with no frame needed.
    probe->duration = 0;
    probe->PlayForward();
    probe->PlayReverse();
    EXPECT_THAT(probe->samples, ElementsAre(1, 0));
    EXPECT_EQ(finishes, 2);
    EXPECT_EQ(probe->amountPerDelta(), 1000);

    // The rate is worked out again as 1 / 2 for the new duration and is negative, as the tween
    // last played in reverse. For that direction the beginning is 1.
    probe->duration = 2;
    EXPECT_EQ(probe->amountPerDelta(), -0.5f);
    probe->ResetToBeginning();
    EXPECT_EQ(probe->samples.back(), 1);
}

TEST_F(Tweens, FollowTheClockAndTheStepThatTheyAreGiven) {
    Run(1);
    Time::SetScale(0.5f);
    // By default the time scale is ignored, so the step is still 0.25. Once it counts, a frame is
    // worth 0.125.
    EXPECT_THAT(Run(1), ElementsAre(0.25f));
    probe->ignoreTimeScale = false;
    EXPECT_THAT(Run(1), ElementsAre(0.375f));
    probe->useFixedUpdate = true;
    // The scaled frame of 0.125 seconds has room for 6 fixed steps of 0.02, and each gives a
    // sample.
    EXPECT_THAT(Run(1), testing::SizeIs(6));
    EXPECT_NEAR(probe->tweenFactor(), 0.375f + 6 * 0.02f, 1e-5f);
    probe->useFixedUpdate = false;
    probe->useFixedUpdate = true;
    EXPECT_THAT(Run(1), testing::SizeIs(6)) << "switching back and forth lists it once";
    probe->useFixedUpdate = false;
    EXPECT_THAT(Run(2), testing::SizeIs(2));

    probe = Make<Probe>();
    probe->useFixedUpdate = true;
    EXPECT_THAT(Run(1), testing::SizeIs(1 + 6)) << "the first-frame step, and fixed steps from the start";

    const auto placed = Spawn(R"({"name": "T", "components": [{"TweenScale": {"useFixedUpdate": true}}]})");
    // The clone must carry the fixed-step setting over from its original.
    EXPECT_TRUE(Instantiate(placed)->GetComponent<Tweener>()->useFixedUpdate);
}

TEST_F(Tweens, UseTheirCurveInPlaceOfAnEase) {
    probe->easeType = EaseType::None;
    // The curve rises from 4 to 8, so its middle is 6; the value is passed on although it is no
    // factor between 0 and 1. Without a curve the call throws before anything is sampled.
    probe->animationCurve = Curve::Linear(0, 4, 1, 8);
    probe->Sample(0.5f, false);
    probe->animationCurve.reset();
    EXPECT_THROW(probe->Sample(0.5f, false), NullReferenceError);
    EXPECT_THAT(probe->samples, ElementsAre(6));
}

TEST_F(Tweens, AFinishedListenerCanBeginTheNextRun) {
    const auto tween = TweenPosition::Begin(object, 0.5f, {4, 0, 0});
    int calls = 0;
    tween->onFinished.Add([&](const Ref<SceneObject>& finished) {
        ++calls;
        // Begins the next run from inside the notification of the last. The time is enough for
        // both runs, but the listener must not be called for the second, or it would keep
        // restarting the movement.
        TweenPosition::Begin(finished, 0.5f, {4, 8, 0});
    });
    Frames(10, 0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(transform->LocalPosition(), Vector3(4, 8, 0));
    EXPECT_FALSE(tween->active());
    EXPECT_THROW(TweenPosition::Begin(nullptr, 1, {}), NullReferenceError);
}

TEST_F(Tweens, PositionsOvershootAndRotationsDoNot) {
    const auto position = TweenPosition::Begin(object, 1, {10, 0, 0});
    const auto rotation = TweenRotation::Begin(object, 1, Vector3(0, 90, 0), false);
    for (const Ref<Tweener>& tween : {Ref<Tweener>(position), Ref<Tweener>(rotation)}) {
        tween->easeType = EaseType::OutBack;
        // OutBack is about 1.09935 at 0.6. The position follows it beyond 10, while the rotation
        // stops at its 90 degrees.
        tween->Sample(0.6f, false);
    }
    EXPECT_NEAR(transform->LocalPosition().x, 10.9935f, 1e-3f);
    EXPECT_THAT(transform->LocalEulerAngles(), Near(Vector3(0, 90, 0)));
}

TEST_F(Tweens, RotationBlendsAnglesOrTakesTheShortArc) {
    for (const auto& [shortArc, quarterWay] : {std::pair(false, 265.0f), std::pair(true, 355.0f)}) {
        // A yaw of -10 reads back as 350. Blending the angles goes a quarter of the way from 350
        // down to 10, which is 265; the short arc spans 20 degrees, and a quarter of it leads to
        // 355.
        transform->SetLocalEulerAngles({0, -10, 0});
        TweenRotation::Begin(object, 1, Vector3(0, 10, 0), shortArc)->Sample(0.25f, false);
        EXPECT_NEAR(transform->LocalEulerAngles().y, quarterWay, 1e-2f);
    }
}

TEST_F(Tweens, TwoFactoriesNeitherPlayNorWakeADisabledTween) {
    // With a duration of 0 the target is applied at once and the tween is left inactive.
    const auto scale = TweenScale::Begin(object, 0, 2.0f);
    const auto rotation = TweenRotation::Begin(object, 0, Euler({0, 0, 30}), true);
    EXPECT_FALSE(scale->active() || rotation->active());

    // These calls have a duration, but the tweens are inactive and stay so: after four frames the
    // scale and the rotation are unchanged.
    TweenScale::Begin(object, 0.5f, 3.0f);
    TweenRotation::Begin(object, 0.5f, Quaternion(), true);
    Run(4);
    EXPECT_EQ(transform->LocalScale(), Vector3(2));
    EXPECT_THAT(transform->LocalEulerAngles(), Near(Vector3(0, 0, 30)));

    // A duration of 0 still takes effect on the inactive tween.
    TweenScale::Begin(object, 0, Vector3(1, 2, 3));
    EXPECT_EQ(transform->LocalScale(), Vector3(1, 2, 3));
}

TEST_F(Tweens, UniformScaleModeTakesOverOnlyUniformEnds) {
    const auto tween = object->AddComponent<TweenScale>();
    tween->setUniformFrom(5);
    // This start is not uniform, so switching the mode on keeps the 5 set before and writes it
    // into all axes. The end is uniform and is taken over as 3.
    tween->from = {1, 2, 1};
    tween->to = Vector3(3);
    tween->setUniform(true);
    tween->setUniform(false);
    EXPECT_EQ(tween->from, Vector3(5));
    EXPECT_EQ(tween->uniformTo(), 3);
}

TEST_F(Tweens, TimeScaleTweenStartsFromAStandstill) {
    Spawn(R"({"name": "T", "components": [{"TweenTimeScale": {"to": 2, "ignoreTimeScale": false}}]})");
    Run(1);
    // The tween starts from 0 and so stops scaled time itself. It still gets to 0.75 * 2 = 1.5,
    // which shows that it runs on real time even with ignoreTimeScale off.
    EXPECT_EQ(Time::Scale(), 0);
    Run(3);
    EXPECT_EQ(Time::Scale(), 1.5f);
}

TEST_F(Tweens, ContentChainsThemAndClonesKeepTheChain) {
    const auto original = Spawn(R"({"name": "Door", "components": [
        {"TweenPosition": {"to": [0, 2, 0], "duration": 0.5, "easeType": "InQuad",
                           "onFinished": [{"target": "", "component": "TweenScale", "method": "PlayForward"}]}},
        {"TweenScale": {"enabled": false, "to": [3, 3, 3], "duration": 0}}]})");
    const auto clone = Instantiate(original)->GetTransform();
    // With the original gone, the clone's listener can work only if it leads to the clone's own
    // scale tween.
    DestroyImmediate(original);
    Run(2);
    // The first frame samples 0 and the second 0.5, which InQuad turns into 0.25 of the way to 2.
    EXPECT_EQ(clone->LocalPosition(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(clone->LocalScale(), Vector3(1));
    // One frame reaches the end and the next finishes, which plays the disabled scale tween;
    // having no length, it applies its target at once.
    Run(2);
    EXPECT_EQ(clone->LocalScale(), Vector3(3));
}

}  // namespace
}  // namespace vokri::DudoDod
