/*
 * Checks animation groups, which start clips and animator states after individual delays and
 * report their end to listeners. A group is started by name through the collector, time advances
 * in steps of a quarter second, and a recorder stores the parameter given to Play once the group
 * ends. The delays of a group and of its entries add up, so the expected moments follow from the
 * scene text in the fixture.
 */
#include "scenekit/Types.h"
#include "scenekit/animation/AnimationCollector.h"
#include "tests/support/WorldTest.h"

namespace vokri::DudoDod {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

class AnimationGroups : public test::WorldTest {
protected:
    AnimationGroups() {
        RegisterSceneKitTypes();
        for (const char* name : {"open", "wave", "other"}) assets[name] = CreateAsset<AnimationClip>(name, 1);
        const auto original = Spawn(R"({"name": "Chest", "components": [
            {"ClipPlayer": {"playOnEnable": false, "states": [{"clip": "open"}, {"clip": "other", "layer": 1}]}},
            {"StateAnimator": {"layers": [{"states": ["idle"]}, {"states": ["rest", "wave"]}]}},
            {"AnimationCollector": {"m_listGroups": [
                {"groupName": "Open", "delay": 0.5,
                 "animations": [{"animation": "", "animationClip": "open"}, {"delay": 1.75}],
                 "animators": [{"animator": "", "animationClip": "wave", "delay": 0.5}]},
                {"groupName": "Broken", "animations": [{"animation": "", "animationClip": "wave"}]},
                {"groupName": "Now", "animations": [{"animation": "", "animationClip": "open"}]}]}}]})");
        // The tests work on a copy whose original is gone, so a reference still bound to the
        // original's components would fail.
        collector = Instantiate(original)->GetComponent<AnimationCollector>();
        DestroyImmediate(original);
        player = collector->GetComponent<ClipPlayer>();
        animator = collector->GetComponent<StateAnimator>();
        collector->AddListener("Open", Recorder(), false);
    }

    AnimationGroup::AnimationFinishedEvent::Function Recorder() {
        return [this](const std::any& param) { finished.push_back(std::any_cast<int>(param)); };
    }
    // Only multiples of 0.25 are exact; other times are rounded to whole frames.
    void Wait(float seconds) { Frames(RoundToInt(seconds * 4), 0.25f); }

    Ref<AnimationCollector> collector;
    Ref<ClipPlayer> player;
    Ref<StateAnimator> animator;
    std::vector<int> finished;
};

TEST_F(AnimationGroups, StaggerTheirMapsAndEndWithTheLongestEvenIfInvalid) {
    // After the group's delay of 0.5 the clip starts, and the state follows at 1. The entry
    // without a clip does nothing but still holds back the end until 0.5 + 1.75 = 2.25.
    EXPECT_TRUE(collector->Play("Open", 7));
    Wait(0.25f);
    EXPECT_FALSE(collector->isPlaying());
    Wait(0.25f);
    EXPECT_TRUE(player->IsPlaying("open"));
    EXPECT_EQ(animator->CurrentState(1), "rest");
    Wait(0.5f);
    EXPECT_EQ(animator->CurrentState(1), "wave");
    Wait(1);
    EXPECT_THAT(finished, IsEmpty());
    Wait(0.25f);
    EXPECT_THAT(finished, ElementsAre(7));

    const auto group = collector->GetAnimationGroup("Open");
    group->RefreshClips();
    group->DoOnValidate();
    // Here the entry without a clip no longer counts, so the state decides: 0.5 + 0.5 + 1.
    EXPECT_EQ(group->duration(), 2);
}

TEST_F(AnimationGroups, RefuseWhatIsUnknownOrInvalid) {
    collector->AddListener("Broken", Recorder(), false);
    // Names are case-sensitive, and "Broken" asks the clip player for a clip it does not have.
    // Refused calls must not report an end either, even when Stop is told to.
    for (const char* name : {"", "open", "Broken"}) {
        EXPECT_FALSE(collector->Play(name, 1)) << name;
        EXPECT_FALSE(collector->Stop(name, true)) << name;
    }
    EXPECT_FALSE(collector->Play(std::make_shared<AnimationGroup>()));
    Wait(3);
    EXPECT_THAT(finished, IsEmpty());
}

TEST_F(AnimationGroups, PlayingAgainStartsOverAndStoppingCancelsPendingMaps) {
    collector->Play("Open", 1);
    Wait(0.25f);
    // The second call discards the first schedule. The clip is now due at 0.75 instead of 0.5 and
    // the state at 1.25, which the stop at 1 prevents.
    collector->Play("Open", 2);
    Wait(0.25f);
    EXPECT_FALSE(collector->isPlaying());
    Wait(0.5f);
    EXPECT_TRUE(collector->Stop("Open"));
    EXPECT_FALSE(collector->isPlaying());
    Wait(3);
    EXPECT_EQ(animator->CurrentState(1), "rest");
    EXPECT_THAT(finished, IsEmpty());

    collector->AddListener("Open", Recorder(), true);
    // Passing true reports the end, with the parameter of the latest Play.
    collector->Stop("Open", true);
    EXPECT_THAT(finished, ElementsAre(2));
}

TEST_F(AnimationGroups, AStoppedAnimatorIsFrozenInItsStateAndStillCountsAsPlaying) {
    collector->GetAnimationGroup("Open")->ClosePlayAutomatically();
    EXPECT_FALSE(animator->IsEnabled());
    collector->Play("Open", 1);
    Wait(1);
    EXPECT_TRUE(animator->IsEnabled());
    collector->StopAll();
    EXPECT_FALSE(animator->IsEnabled());
    // Disabling the animator freezes it in its state instead of leaving it, so the group still
    // finds that state active.
    EXPECT_TRUE(collector->isPlaying());
}

TEST_F(AnimationGroups, ThePlayModeSaysWhichClipsStop) {
    player->Play("other");
    collector->Play("Now");
    Wait(0.5f);
    collector->Play("Now");
    // No frame has passed since the second Play, so a time of 0 proves the restart. The other clip
    // is on its own layer and goes on until StopAll is asked for.
    EXPECT_EQ(player->Find("open")->time, 0);
    EXPECT_TRUE(player->IsPlaying("other"));
    collector->Play("Now", ClipPlayMode::StopAll);
    EXPECT_FALSE(player->IsPlaying("other"));
}

TEST_F(AnimationGroups, SurviveLosingTheirListAndTheirPlayersInMidFlight) {
    collector->Play("Open", 3);
    Wait(0.75f);
    // The state is due at 1 and the end at 2.25. The running group must outlive the list that held
    // it and skip the destroyed players, yet still report its end.
    collector->setGroups({});
    DestroyImmediate(animator);
    DestroyImmediate(player);
    Wait(2);
    EXPECT_THAT(finished, ElementsAre(3));
}

}  // namespace
}  // namespace vokri::DudoDod
