/*
 * Checks delayed hiding and showing, repeating delays and tween sequences by writing down, frame
 * by frame, which of two objects is shown. Watch steps the world by half a second and adds one
 * character per frame, so an expected string is a timeline of a and b. Sequence points both
 * members at the children of a clone, and must therefore be called before Watch in tests that use
 * it.
 */
#include "scenekit/Types.h"
#include "scenekit/tools/DelayDo.h"
#include "scenekit/tools/DelayPWKT.h"
#include "scenekit/tools/TweenSequenceAnimation.h"
#include "tests/support/WorldTest.h"

namespace vokri::GameBase::GameTools {
namespace {

using namespace engine;

/// Runs an action whenever its object is hidden.
class HideWatcher : public Component {
public:
    Delegate<void()> action;

protected:
    // The action is taken out before it runs, so it runs for one hiding and can itself set a new
    // one.
    void OnDisable() override { std::exchange(action, nullptr)(); }
};

class CountingTween : public Component, public PluginTween {
public:
    static void Describe(Type<CountingTween>& type) { type.Base<Component>(); }

    void Restart() override { ++restarts; }

    int restarts = 0;
};

class DelayedActions : public test::WorldTest {
protected:
    DelayedActions() {
        RegisterSceneKitTypes();
        TypeRegistry::Register<CountingTween>();
    }

    /// After each frame of half a second: 'a', 'b', '2' for both, or '.' for neither being shown.
    std::string Watch(int frames) {
        std::string seen;
        for (int i = 0; i < frames; ++i) {
            world.Step(0.5f);
            // The index adds 1 for a and 2 for b, and a destroyed object counts as not shown.
            seen += ".ab2"[(a && a->IsActiveSelf()) + 2 * (b && b->IsActiveSelf())];
        }
        return seen;
    }

    Ref<TweenSequenceAnimation> Sequence() {
        const auto original = Spawn(R"({"name": "Show", "children": [
            {"name": "A", "components": [{"CountingTween": {}}]}, {"name": "B"}],
            "components": [{"TweenSequenceAnimation": {"m_iLoop": 2, "m_fInterval": 0.5, "m_animationItems": [
                {"goAnimationTarget": "A", "animations": [null, "A"], "m_fDuration": 1},
                null, {"m_fDuration": 9}, {"goAnimationTarget": "B", "m_fDelay": 9},
                {"goAnimationTarget": "B", "m_fDelay": 0.5, "m_fDuration": 0.5, "bAutoHideOnComplete": false}]}}]})");
        // The sequence runs in a clone, so its references have to lead to the clone's own A and B
        // and not to the original's.
        const auto clone = Instantiate(original)->GetTransform();
        a = clone->Find("A")->Object();
        b = clone->Find("B")->Object();
        return clone->GetComponent<TweenSequenceAnimation>();
    }

    Ref<SceneObject> a = SceneObject::Create("A");
    Ref<SceneObject> b = SceneObject::Create("B");
};

TEST_F(DelayedActions, ASecondRequestReplacesTheFirst) {
    DelayDo::DelayDoSetActive(a, 1, false);
    DelayDo::DelayDoSetActive(b, 0, false);
    EXPECT_TRUE(SceneObject::Find("goDelayDo")->IsKeptAcrossScenes());
    EXPECT_EQ(Watch(1), "a");
    // The first request would hide a in the next frame, one second after it was made. The new one
    // starts its own 1.5 seconds, so a stays for two more frames.
    DelayDo::DelayDoSetActive(a, 1.5f, false);
    EXPECT_EQ(Watch(3), "aa.");
}

TEST_F(DelayedActions, RequestsAreCancelledByObjectAndAction) {
    DelayDo::DelayDoSetActive(a, 0, false);
    DelayDo::DelayDoSetActive(b, 0, false);
    // The request for a is cancelled, but the one for b stays, because its action is called
    // "SetActive" and not "Other".
    DelayDo::CancleDelayDo(a, "");
    DelayDo::CancleDelayDo(b, "Other");
    EXPECT_EQ(Watch(1), "a");

    DelayDo::DelayDoSetActive(b, 0, true);
    DelayDo::CancleAllDelayDo();
    DelayDo::DelayDoSetActive(a, 0, false);
    DestroyImmediate(a);
    EXPECT_EQ(Watch(1), ".");
}

TEST_F(DelayedActions, WhatAnActionRequestsOrCancelsIsHonoured) {
    a->AddComponent<HideWatcher>()->action = [&] {
        // This runs while requests are being carried out. The cancellation must still reach b,
        // which is due in the same frame, and the new request for a takes effect one frame later,
        // hence "b" and then "2".
        DelayDo::DelayDoSetActive(a, 0, true);
        DelayDo::CancleDelayDo(b, "SetActive");
    };
    DelayDo::DelayDoSetActive(a, 0, false);
    DelayDo::DelayDoSetActive(b, 0, false);
    EXPECT_EQ(Watch(2), "b2");
}

TEST_F(DelayedActions, ACycleRepeatsOnEachShowingWhileRepeatsRemain) {
    a = Spawn(R"({"name": "A", "components": [{"DelayPWKT": {"m_iIterations": 2}}]})");
    b = Spawn(R"({"name": "B", "components": [{"DelayPWKT": {"m_DelayType": "DelayHide"}}]})");
    // A is hidden for two frames and then shown, while B does the opposite. By the third round A
    // has used up its two repeats and stays visible, so both are shown at first.
    for (const char* expected : {"bbaa", "bbaa", "22aa"}) {
        EXPECT_EQ(Watch(4), expected);
        a->SetActive(false);
        a->SetActive(true);
        b->SetActive(true);
    }
}

TEST_F(DelayedActions, ACancelledCycleCountsOnlyWhenAsked) {
    const auto delay = a->AddComponent<DelayPWKT>();
    delay->m_iIterations = 3;
    Watch(1);
    delay->CancelDelay(false);
    EXPECT_EQ(Watch(3), "bbb");
    delay->CancelDelay(true);
    EXPECT_EQ(delay->m_iIterations, 2);
}

TEST_F(DelayedActions, ASequenceSkipsEmptyStepsAndUsesUpItsPasses) {
    const auto sequence = Sequence();
    sequence->RestartAnimation();
    // A pass started by a call reads "a..bb.", and one started within a frame reads "aa..bb.",
    // since A then gets a frame more. The null step, the one without a target and the one without
    // a duration take no time. B stays after its own step and is hidden by the reset that closes
    // the pass.
    EXPECT_EQ(Watch(14), "a..bb.aa..bb..");
    EXPECT_EQ(a->GetComponent<CountingTween>()->restarts, 2);
    sequence->RestartAnimation();
    EXPECT_EQ(Watch(3), "...");
}

TEST_F(DelayedActions, AnEndlessSequenceEndsWithoutAResetWhenItsCountIsCleared) {
    const auto sequence = Sequence();
    sequence->m_iLoop = -1;
    sequence->bAutoPlay = true;
    sequence->SetEnabled(false);
    sequence->SetEnabled(true);
    EXPECT_EQ(Watch(15), "a..bb.aa..bb.aa");
    sequence->m_iLoop = 0;
    DestroyImmediate(a);
    // The running pass still finishes although A is gone. With the count cleared no reset follows,
    // so B remains shown.
    EXPECT_EQ(Watch(7), "..bbbbb");
}

TEST_F(DelayedActions, StoppingReachesOnlyTheSequenceStartedLast) {
    const auto sequence = Sequence();
    sequence->RestartAnimation();
    sequence->StopAnimation();
    EXPECT_EQ(Watch(4), "aaaa");
    sequence->PlayAnimation();
    sequence->PlayAnimation();
    // Two runs were started and one is stopped, so the other still goes on to show B.
    sequence->StopAnimation();
    EXPECT_EQ(Watch(4), "a..b");
}

}  // namespace
}  // namespace vokri::GameBase::GameTools
