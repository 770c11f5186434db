/*
 * Checks how an effect is halted when its box leaves the camera's view and revived when it
 * returns. The fixture builds one managed object with particles, a clip, a box and two children;
 * the tests then move the object or the camera and step frames. State is read from the children's
 * active flags, the players and the debug log. The order of move, frame and check matters, because
 * hiding and showing happen during a frame, while IsInView answers at once.
 */
#include "scenekit/vfx/EffectManager.h"

#include "platform/render/Animation.h"
#include "platform/render/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "tests/scenekit/vfx/VfxTest.h"

namespace vokri::test {
namespace {

using namespace engine;
using DudoDod::EffectManager;
using testing::ElementsAre;

constexpr Vector3 kAhead{0, 0, 10};
constexpr Vector3 kBehind{0, 0, -10};

class EffectVisibility : public VfxTest {
protected:
    EffectVisibility() {
        // The JSON below refers to "clip" by name, so the asset has to be registered before With
        // runs.
        assets["clip"] = CreateAsset<AnimationClip>("glow", 100.0f);
        manager = With<EffectManager>(
            R"({"EffectManager": {"bDebugLog": true}}, {"ParticleSystem": {}}, {"ClipPlayer": {"states": [{"clip": "clip"}]}})",
            R"({"name": "Box", "active": false, "components": [{"BoxCollider": {}}]}, {"name": "Flame"}, {"name": "Smoke"})");
        MoveTo(kAhead);
    }

    void MoveTo(Vector3 position) { manager->GetTransform()->SetPosition(position); }
    Ref<SceneObject> Child(const char* name) const { return manager->GetTransform()->Find(name)->Object(); }
    bool IsOn() const { return Child("Flame")->IsActiveSelf(); }

    Ref<EffectManager> manager;
};

TEST_F(EffectVisibility, HaltsOutOfViewAndBringsBackOnlyWhatItHid) {
    const auto particles = manager->GetComponent<ParticleSystem>();
    const auto clips = manager->GetComponent<ClipPlayer>();
    Frames(3);
    EXPECT_EQ(log.Count("[EffectManager_Object]Update 1"), 3);
    // The box only supplies bounds, so its collider is switched off.
    EXPECT_FALSE(Child("Box")->GetComponent<BoxCollider>()->IsEnabled());

    MoveTo(kBehind);
    // Clearing here makes the list below the log of exactly one frame, in order.
    log.Clear();
    Frames(1);
    EXPECT_THAT(log.Lines(), ElementsAre("[EffectManager_Object]Update 1",
                                         "[EffectManager_Object] GetBoxColliderBounds return 222 Bounds = Center: "
                                         "(0.00, 0.00, -10.00), Extents: (0.50, 0.50, 0.50)",
                                         "[EffectManager_Object]Update 2 bNowState=False",
                                         "[EffectManager_Object]Update 3 particleSys.Length = 1",
                                         "[EffectManager_Object]Update 4 anims.Length = 1"));
    EXPECT_EQ(particles->GetState(), ParticleSystem::State::Paused);
    EXPECT_FALSE(clips->IsPlaying("glow"));

    MoveTo(kAhead);
    // Coming back takes the third frame of 0.5, so 1.5 seconds in view; after two frames the
    // children are still hidden.
    Frames(2, 0.5f);
    EXPECT_FALSE(IsOn());
    Frames(1, 0.5f);
    EXPECT_TRUE(IsOn());
    // Box was inactive from the start, so showing everything again must not switch it on.
    EXPECT_FALSE(Child("Box")->IsActiveSelf());
    EXPECT_TRUE(particles->IsPlaying());
    EXPECT_TRUE(clips->IsPlaying("glow"));

    MoveTo(kBehind);
    // This time hiding takes six frames of 0.5, or 3 seconds; at 2.5 the children are still on.
    Frames(5, 0.5f);
    EXPECT_TRUE(IsOn());
    Frames(1, 0.5f);
    EXPECT_FALSE(IsOn());
}

TEST_F(EffectVisibility, KeepsItsBoundsUntilTheBoxMovesExceptAtTheOrigin) {
    for (const auto& [position, seenAtOnce] : {std::pair(kBehind, false), std::pair(Vector3(0), true)}) {
        // The camera stands 10 units ahead of the object in both rounds, so the unit box starts
        // behind it.
        mainCamera->GetTransform()->SetPosition(position + kAhead);
        manager->GetTransform()->SetLocalScale(Vector3(1));
        MoveTo(position);
        Frames(1, 3);
        ASSERT_FALSE(manager->IsInView());

        // At scale 50 the box reaches 25 units to each side, past the camera 10 units away, so
        // fresh bounds are in view and the old ones are not. A move of 0.19 keeps the old bounds
        // and one of 0.21 renews them. Bounds centred on the origin are not kept, hence
        // seenAtOnce.
        manager->GetTransform()->SetLocalScale(Vector3(50));
        MoveTo(position + Vector3(0.19f, 0, 0));
        EXPECT_EQ(manager->IsInView(), seenAtOnce);
        MoveTo(position + Vector3(0.21f, 0, 0));
        EXPECT_TRUE(manager->IsInView());
    }
}

TEST_F(EffectVisibility, PassesOverWhatWasDestroyedAndWaitsForACamera) {
    MoveTo(kBehind);
    Frames(1);
    EXPECT_TRUE(manager->IsInView(kAhead));
    EXPECT_FALSE(manager->IsInView(Vector3(100, 0, 10)));

    // The manager met these objects during the frame above and has to step over them once they are
    // gone.
    DestroyImmediate(Child("Flame"));
    DestroyImmediate(manager->GetComponent<ParticleSystem>());
    DestroyImmediate(manager->GetComponent<ClipPlayer>());
    DestroyImmediate(mainCamera->Object());
    MoveTo(kAhead);
    // Six seconds in front of where the camera was bring nothing back, since there is no camera to
    // judge by.
    Frames(2, 3);
    EXPECT_FALSE(Child("Smoke")->IsActiveSelf());
    EXPECT_FALSE(manager->IsInView());
    EXPECT_FALSE(manager->IsInView(kAhead));

    manager->theCamera = Make<Camera>();
    Frames(1);
    EXPECT_TRUE(Child("Smoke")->IsActiveSelf());
}

TEST_F(EffectVisibility, WithoutABoxItComplainsOnceAndRests) {
    DestroyImmediate(Child("Box"));
    MoveTo(kBehind);
    Frames(3);
    // Although debug logging is on, this is the only line from three frames: without a box the
    // manager stops before its first update message, and Flame stays on even behind the camera.
    EXPECT_THAT(log.Lines(), ElementsAre("EffectManager error must add Collider  name = Object"));
    EXPECT_TRUE(IsOn());
    EXPECT_FALSE(manager->IsInView());
}

}  // namespace
}  // namespace vokri::test
