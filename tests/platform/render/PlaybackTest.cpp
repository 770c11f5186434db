/*
 * Checks how particle systems, clip players and state animators start, stop and end as frames
 * pass. Steps of 0.25 and 0.5 are exact in floats, so times can be compared without a tolerance.
 */
#include "platform/render/Animation.h"
#include "platform/render/ParticleSystem.h"
#include "tests/support/WorldTest.h"

namespace vokri::test {
namespace {

using namespace engine;

using PlaybackTest = WorldTest;

TEST_F(PlaybackTest, ParticlesPauseResumeAndEndWithTheirLastParticle) {
    const auto root = Spawn(R"({"name": "Fx",
        "components": [{"ParticleSystem": {"looping": false, "duration": 1, "startLifetime": 0.5}}, {"ParticleRenderer": {}}],
        "children": [{"name": "Sparks", "components": [{"ParticleSystem": {"playOnEnable": false}}]}]})");
    const auto systems = root->GetComponentsInChildren<ParticleSystem>();
    EXPECT_EQ(root->GetComponents<ParticleRenderer>().size(), 1u);
    EXPECT_TRUE(systems[0]->IsPlaying());
    EXPECT_FALSE(systems[1]->IsPlaying());

    // This is 0.75 s of 1.5, the duration plus the life of the last particle. Paused frames do not
    // count: two more make 1.25 and the third ends it. Play on the root also starts the child,
    // which Pause had left stopped.
    Frames(3, 0.25f);
    systems[0]->Pause();
    EXPECT_EQ(systems[1]->GetState(), ParticleSystem::State::Stopped);
    Frames(10, 0.25f);
    systems[0]->Play();
    Frames(2, 0.25f);
    EXPECT_TRUE(systems[0]->IsPlaying());
    Frames(1, 0.25f);
    EXPECT_FALSE(systems[0]->IsPlaying());
    EXPECT_TRUE(systems[1]->IsPlaying());

    root->SetActive(false);
    // Play has no effect on an inactive object.
    systems[1]->Play();
    EXPECT_FALSE(systems[1]->IsPlaying());
}

TEST_F(PlaybackTest, ClipsStopEachOtherByLayerAndEndInEitherDirection) {
    for (const char* name : {"walk", "jump", "wave"}) assets[name] = CreateAsset<AnimationClip>(name, 1);
    assets["wave"].As<AnimationClip>()->looping = true;
    const auto player = Spawn(R"({"name": "Hero", "components": [{"ClipPlayer": {"states": [
        {"clip": "walk"}, {"clip": "jump", "speed": -2}, {"clip": "wave", "layer": 1}]}}]})")
                            ->GetComponent<ClipPlayer>();
    const auto playing = [&] {
        std::string names;
        for (const char* name : {"walk", "jump", "wave"}) names += player->IsPlaying(name) ? name : "-";
        return names;
    };

    EXPECT_FALSE(player->Play("fly"));
    // walk already plays, and wave leaves it alone on another layer; jump shares walk's layer and
    // stops it.
    player->Play("wave");
    EXPECT_EQ(playing(), "walk-wave");
    player->Play("jump");
    // At speed -2 the clip goes from 1 to 0.5 in one frame and ends at 0 in the next.
    player->Find("jump")->time = 1;
    Frames(1, 0.25f);
    EXPECT_EQ(playing(), "-jumpwave");
    Frames(1, 0.25f);
    EXPECT_EQ(playing(), "--wave");
    Frames(3, 0.25f);
    // Five frames make 1.25 s, which wraps round the clip's length of 1.
    EXPECT_EQ(player->Find("wave")->time, 0.25f);
    player->Play("walk", ClipPlayMode::StopAll);
    EXPECT_EQ(playing(), "walk--");
    Frames(4, 0.25f);
    EXPECT_EQ(playing(), "---");
}

TEST_F(PlaybackTest, AnAnimatorKeepsItsStateWhileDisabledButNotWhileInactive) {
    const auto animator = Spawn(R"({"name": "Hero", "components": [{"StateAnimator": {"layers": [
        {"states": ["idle"]}, {"states": ["rest", "aim"]}]}}]})")
                              ->GetComponent<StateAnimator>();
    // aim is on layer 1, so asking for it on layer 0 fails; with no layer given it is found.
    EXPECT_FALSE(animator->Play("aim", 0));
    EXPECT_TRUE(animator->Play("aim"));
    Frames(1, 0.5f);
    animator->SetEnabled(false);
    Frames(1, 0.5f);
    EXPECT_EQ(animator->CurrentState(1), "aim");
    EXPECT_EQ(animator->layers[1].time, 0.5f);

    animator->SetEnabled(true);
    animator->Object()->SetActive(false);
    // Inactivity returns the layer to its first state, and a layer that does not exist has an
    // empty name.
    EXPECT_EQ(animator->CurrentState(1), "rest");
    EXPECT_EQ(animator->CurrentState(2), "");
}

}  // namespace
}  // namespace vokri::test
