/*
 * Exercises effect components on small JSON scenes: how long a particle effect lasts and what
 * happens at its end, culling and scaling, shader property writers, scrolling and following
 * scripts, and generated meshes. Node and Burst compose the particle trees, and the expected
 * durations follow from adding delays down a branch and taking the latest end. The property tests
 * distinguish three places a value can land: a renderer's overrides, a graphic's private material
 * copy, and the shared material. Time is stepped by Frames, so expected values follow from frame
 * count times step.
 */
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/graphics/Graphic.h"
#include "scenekit/vfx/EffectScripts.h"
#include "scenekit/vfx/GeometryDraw.h"
#include "scenekit/vfx/VFXParticleController.h"
#include "scenekit/vfx/VFXParticleCulling.h"
#include "scenekit/vfx/VFXParticleScaler.h"
#include "scenekit/vfx/VFXShaderPropertyValue.h"
#include "scenekit/vfx/VFXTweenShaderPropertyValue.h"
#include "tests/scenekit/vfx/VfxTest.h"

namespace vokri::test {
namespace {

using namespace engine;
using namespace DudoDod::VFXKit;
using testing::Each;
using testing::ElementsAre;
using PropertyType = ShaderPropertyWriter::PropertyType;
using PropertyTween = VFXTweenShaderPropertyValue;

// The arguments are pasted between brackets, so several components or children have to be joined
// by commas by the caller.
std::string Node(const std::string& components, const std::string& children = "") {
    return R"({"name": "Node", "components": [)" + components + R"(], "children": [)" + children + "]}";
}

/// A system that lasts 2 seconds unless `more` says otherwise.
std::string Burst(const std::string& more = "") {
    // The text in more lands inside the object after the last field, so it has to begin with a
    // comma.
    return R"({"ParticleSystem": {"looping": false, "duration": 2, "startLifetime": 1)" + more + "}}";
}

const std::string kLooping = R"({"ParticleSystem": {}})";
const std::string kShowAfter3 = R"({"Delay": {"m_fDelayTime": 3}})";
// No time is given here; the expected 3 + 1 = 4 in the table relies on the component's default of
// 1.
const std::string kHideAfter1 = R"({"Delay": {"m_delayType": "DelayHide"}})";

using ParticleEffectsTest = VfxTest;

TEST_F(ParticleEffectsTest, DurationIsTheEndOfTheLastElement) {
    // Delays add up along a branch and the latest end wins: 3 + 3 + 2 = 8 beats the 2 of the
    // sibling. With a rate of 0 the start lifetime of 1 counts in place of the duration, and with
    // emission off a burst counts 0. A looping system gives -1, unless a hiding delay above it
    // ends it. Disabled renderers and inactive branches are left out.
    const struct {
        std::string children;
        float duration;
        bool loop;
    } cases[] = {
        {"", 0, true},
        {Node(Burst(R"(, "startDelay": 0.5)")), 2.5f, false},
        {Node(Burst(R"(, "emissionRate": 0)")), 1, false},
        {Node(Burst(R"(, "emissionEnabled": false)")), 0, false},
        {Node(Burst()) + "," + Node(kShowAfter3, Node(kShowAfter3 + "," + Burst())), 8, false},
        {Node(kShowAfter3, Node(kHideAfter1 + "," + kLooping)), 4, false},
        {Node(Burst()) + "," + Node(kLooping), -1, true},
        {Node(R"({"ParticleSystem": {"emissionEnabled": false}})"), -1, true},
        {Node(Burst()) + "," + Node(kLooping + R"(, {"ParticleRenderer": {"enabled": false}})"), 2, false},
        {Node(Burst()) + R"(, {"name": "Off", "active": false, "children": [)" + Node(kLooping) + "]}", 2, false},
    };
    for (const auto& [children, duration, loop] : cases) {
        // The delay on the root does not count.
        const auto effect =
            With<VFXParticleController>(R"({"VFXParticleController": {"m_bLoop": true}},)" + kShowAfter3, children);
        EXPECT_EQ(effect->duration(), duration) << children;
        EXPECT_EQ(effect->loop(), loop) << children;
    }
}

TEST_F(ParticleEffectsTest, StopsHidesOrReplaysWhenTheTimeIsUp) {
    // The system does not play by itself, so it is the controller that starts it, and stops it at
    // 2 seconds.
    const auto effect = With<VFXParticleController>(R"({"VFXParticleController": {"m_bAutoStop": true}})",
                                                    Node(Burst(R"(, "playOnEnable": false)")));
    const auto system = effect->GetComponentInChildren<ParticleSystem>();
    Frames(3, 0.5f);
    EXPECT_TRUE(system->IsPlaying());
    Frames(1, 0.5f);
    EXPECT_FALSE(system->IsPlaying());

    effect->setCustomDuration(true);
    effect->setDuration(4);
    effect->setLoop(true);
    effect->Play(true);
    // The system's own 2 seconds are long over after 3.5, so it is silent until the custom
    // duration of 4 is reached and the loop starts it again.
    Frames(7, 0.5f);
    EXPECT_FALSE(system->IsPlaying());
    Frames(1, 0.5f);
    EXPECT_TRUE(system->IsPlaying());

    effect->setLoop(false);
    effect->setAutoDiabled(true);
    // Eight frames of 0.5 make up the custom 4 seconds once more; with the loop off, the whole
    // object is switched off instead.
    Frames(8, 0.5f);
    EXPECT_FALSE(effect->Object()->IsActiveSelf());
}

TEST_F(ParticleEffectsTest, CullingSwitchesOnlyTheDrawing) {
    const auto culling =
        With<VFXParticleCulling>(R"({"VFXParticleCulling": {"target": "", "cullingRadius": 2}})", Node(kLooping));
    const auto system = culling->GetComponentInChildren<ParticleSystem>();
    const auto drawnAt = [&](float z) {
        culling->GetTransform()->SetPosition({0, 0, z});
        Frames(1);
        return system->IsDrawn();
    };
    // Changing the radius on a live component must not move the sphere. With the original 2, the
    // sphere at z = -3 ends at -1, behind the camera, and the one at -1 reaches +1. With 50 both
    // would be visible.
    culling->cullingRadius = 50;
    EXPECT_FALSE(drawnAt(-3));
    EXPECT_TRUE(drawnAt(-1));
    EXPECT_FALSE(drawnAt(-3));
    // The system keeps running while undrawn, so it does not restart when it comes back into view.
    EXPECT_TRUE(system->IsPlaying());

    // The group is fetched first because its listener count is read after the component has been
    // destroyed; a listener left behind would be called on a dead object.
    const auto group = culling->cullingGroup();
    culling->SetEnabled(false);
    EXPECT_FALSE(drawnAt(5));
    DestroyImmediate(culling);
    EXPECT_EQ(group->visibilityChanged.Count(), 0u);
}

TEST_F(ParticleEffectsTest, APooledEffectDoesNotGrow) {
    const auto scaler = With<VFXParticleScaler>(R"({"VFXParticleScaler": {"m_v3Scale": [2, 2, 2]}})", Node(kLooping));
    const Ref<Transform> node = scaler->GetTransform()->Child(0);
    // Switching the object off and on is what a pool does. The scale has to stay at 2 each time
    // and not go to 4 and 8, also when the renderer is disabled in between.
    for (const bool culled : {false, true, false}) {
        node->GetComponent<Renderer>()->SetEnabled(!culled);
        scaler->Object()->SetActive(false);
        scaler->Object()->SetActive(true);
        EXPECT_EQ(node->LocalScale(), Vector3(2));
    }
    // Load takes the current scale of 2 as the new base, so Adapt now gives 2 x 2 = 4.
    scaler->Load();
    scaler->Adapt();
    EXPECT_EQ(node->LocalScale(), Vector3(4));
    scaler->setScale(Vector3(3));
    scaler->Set();
    scaler->Adapt();
    // The result is 3 x 3; the earlier base of 2 would have given 6, so Set replaced it.
    EXPECT_EQ(node->LocalScale(), Vector3(9));
}

struct ShaderPropertyTest : VfxTest {
    Ref<Graphic> GraphicWithMaterial() {
        const auto graphic = Make<MaskableGraphic>();
        graphic->SetMaterial(material);
        return graphic;
    }

    Ref<Renderer> renderer = With<Renderer>(R"({"MeshRenderer": {"materials": ["mat"]}})");
};

TEST_F(ShaderPropertyTest, AValueIsWrittenWhenItChanges) {
    const auto value = renderer->AddComponent<VFXShaderPropertyValue>();
    value->propertyName = "_Alpha";
    value->propertyType = PropertyType::Range;
    // A foreign override makes it visible whether the writer merges or replaces. It disappears
    // with the first write, so other code must not keep its own overrides on the same renderer.
    renderer->overrides.SetFloat("_Other", 1);
    Frames(1);
    // The first frame writes nothing, as the value has not changed since the component was added.
    EXPECT_FALSE(renderer->overrides.Has("_Alpha"));

    value->mValueFloat = 0.25f;
    Frames(1);
    EXPECT_EQ(renderer->overrides.GetFloat("_Alpha"), 0.25f);
    EXPECT_FALSE(renderer->overrides.Has("_Other"));
    EXPECT_EQ(material->GetFloat("_Alpha"), 1);

    // Switching to the shared material clears the overrides, which would otherwise hide its value.
    // The setter then writes at once, without waiting for a frame.
    value->setUseShared(true);
    value->setValueFloat(0.5f);
    EXPECT_TRUE(renderer->overrides.IsEmpty());
    EXPECT_EQ(material->GetFloat("_Alpha"), 0.5f);
}

TEST_F(ShaderPropertyTest, ATweenStartsFromTheLastValueAndBlendsByKind) {
    const Ref<SceneObject> object = renderer->Object();
    const auto tween = PropertyTween::Begin(object, PropertyType::Int, "_N", 1, 5);
    tween->Sample(0.5f, false);
    // Halfway from 0 to 5 is 2.5, which is written as the integer 2.
    EXPECT_EQ(renderer->overrides.GetInt("_N"), 2);
    // The new tween starts from the last value written, 2, so an interrupted change does not jump.
    EXPECT_EQ(PropertyTween::Begin(object, PropertyType::Int, "_N", 1, 9)->fromInt, 2);

    // Begin reuses the component on the object, so tween now drives "_V" although it was obtained
    // for "_N".
    PropertyTween::Begin(object, PropertyType::Vector, "_V", 1, Vector4(1));
    tween->easeType = DudoDod::EaseType::OutBack;
    tween->Sample(0.6f, false);
    // OutBack passes its goal before settling. A vector follows it beyond 1, while a colour is
    // held within its range, so "_C" further down is exactly black.
    EXPECT_GT(renderer->overrides.GetVector("_V").x, 1);
    PropertyTween::Begin(object, PropertyType::Color, "_C", 1, kBlack);
    EXPECT_EQ(tween->fromColor, kWhite);
    tween->easeType = DudoDod::EaseType::OutBack;
    tween->Sample(0.6f, false);
    EXPECT_EQ(renderer->overrides.GetColor("_C"), kBlack);

    PropertyTween::Begin(object, PropertyType::Float, "_F", 1, 8.0f);
    // 2.5 seconds go well past the duration of 1, and the value must end on 8 exactly.
    Frames(10, 0.25f);
    EXPECT_EQ(renderer->overrides.GetFloat("_F"), 8);

    // 9 is not a value of the enum; such a type is rejected with an exception.
    tween->propertyType = static_cast<PropertyType>(9);
    EXPECT_THROW(tween->Sample(0, false), std::out_of_range);
    const auto idle = Make<PropertyTween>();
    Frames(1);
    EXPECT_FALSE(idle->IsEnabled());
}

TEST_F(ShaderPropertyTest, AGraphicGetsACopyAndItsSourceBack) {
    const Ref<Graphic> graphic = GraphicWithMaterial();
    const auto tween = graphic->AddComponent<PropertyTween>();
    const Ref<Material> first = graphic->GetMaterial();
    EXPECT_EQ(first->Name(), "Mat(Instance)");

    const Ref<Material> other = material->Copy();
    graphic->SetMaterial(other);
    // Giving the graphic a new source replaces the private copy, and the old one must be destroyed
    // or it would leak.
    EXPECT_FALSE(first);
    EXPECT_EQ(graphic->GetMaterial(), tween->graphicCacheMaterial());

    tween->setUseShared(true);
    EXPECT_EQ(graphic->GetMaterial(), other);
    const size_t entities = world.EntityCount();
    // Marking the material dirty asks for it anew; doing so repeatedly must not add a copy each
    // time.
    for (int i = 0; i < 5; ++i) graphic->MarkMaterialDirty();
    EXPECT_EQ(world.EntityCount(), entities);

    tween->setUseShared(false);
    const Ref<Material> last = graphic->GetMaterial();
    DestroyImmediate(tween);
    EXPECT_FALSE(last);
    EXPECT_EQ(graphic->GetMaterial(), other);
}

TEST_F(ShaderPropertyTest, WritersOnOneGraphicShareOneCopy) {
    const Ref<Graphic> graphic = GraphicWithMaterial();
    const auto a = graphic->AddComponent<PropertyTween>(), b = graphic->AddComponent<PropertyTween>();
    const auto c = graphic->AddComponent<VFXShaderPropertyValue>();
    a->propertyName = "_A";
    b->propertyName = "_B";
    a->setValueFloat(1);
    b->setValueFloat(2);
    // The value of a has to survive its writer, because the copy lives on for b and c: 1 + 2 = 3.
    DestroyImmediate(a);
    Frames(2);
    const Ref<Material> copy = graphic->GetMaterial();
    EXPECT_EQ(copy->GetFloat("_A") + copy->GetFloat("_B"), 3);
    EXPECT_FALSE(material->Has("_A"));

    DestroyImmediate(b);
    DestroyImmediate(c);
    // The copy goes only with the last writer, and the graphic then returns to its source.
    EXPECT_FALSE(copy);
    EXPECT_EQ(graphic->GetMaterial(), material);
}

using EffectScriptsTest = VfxTest;

TEST_F(EffectScriptsTest, ScrollersMoveTheirOwnMaterialInScaledTime) {
    const auto renderer =
        With<Renderer>(R"({"MeshRenderer": {"materials": ["mat"]}}, {"UVScroller": {"scrollStartX": 1}},
        {"VFXUVScroller": {"textureName": "_Flow", "multiplier": [2, 0]}})");
    Frames(3, 0.5f);
    Time::SetScale(0);
    Frames(3, 0.5f);
    // Only the first three frames count, as the time scale is 0 for the rest: 3 x 0.5 = 1.5, and
    // twice that for "_Flow". The renderer now has its own material, so the asset stays unmoved.
    EXPECT_EQ(renderer->SharedMaterial()->TextureOffset(), Vector2(1.5f, 0.5f));
    EXPECT_EQ(renderer->SharedMaterial()->TextureOffset("_Flow"), Vector2(3, 0));
    EXPECT_EQ(material->TextureOffset(), Vector2());
}

TEST_F(EffectScriptsTest, AClonedEffectFollowsItsOwnTarget) {
    const auto original =
        With<Transform>(R"({"ParticleScaler": {}}, {"CameraDepthTextureMode": {"depthTextureMode": "Depth"}})", R"(
        {"name": "Target", "components": [{"TrailRenderer": {"endWidth": 0.5}}]},
        {"name": "Follower", "components": [{"FollowTarget": {"target": "Target", "offV3": [0, 1, 0]}}, {"LineRenderer": {}},
            {"LineRendererFollow": {"render": "Follower", "followObj": "Target", "firstPos": [1, 1, 1]}}]})");
    // The paths were resolved in the original, so the clone has to point to its own children;
    // otherwise moving its Target would have no effect.
    const Ref<Transform> root = Instantiate(original->Object())->GetTransform();
    // The JSON lists no Camera, so one was added along with the component.
    EXPECT_EQ(root->GetComponent<Camera>()->depthTextureMode, DepthTextureMode::Depth);
    root->GetComponent<GameBase::GameTools::ParticleScaler>()->ScaleTrailRenderers(4);
    EXPECT_EQ(root->GetComponentInChildren<TrailRenderer>()->endWidth, 2);

    root->Child(0)->SetPosition({3, 0, 0});
    Frames(1);
    DestroyImmediate(root->Child(0)->Object());
    Frames(1);
    // With Target destroyed, Follower has become child 0. It stays where it last followed, (3, 0,
    // 0) plus the offset (0, 1, 0).
    EXPECT_EQ(root->Child(0)->Position(), Vector3(3, 1, 0));
    EXPECT_THAT(root->GetComponentInChildren<LineRenderer>()->points, ElementsAre(Vector3(1), Vector3(3, 0, 0)));

    Make<LineRendererFollow>();
    // Two frames, one message: the missing binding is not reported again every frame.
    Frames(2);
    EXPECT_EQ(log.Count("未绑定对象！"), 1);
}

struct GeometryDrawTest : VfxTest {
    Ref<Mesh> Shown() const { return draw->GetComponent<MeshHolder>()->mesh; }

    Ref<GeometryDraw> draw = Make<GeometryDraw>();
};

TEST_F(GeometryDrawTest, BuildsPolygonsDiscsAndSectors) {
    draw->DrawPolygon({});
    EXPECT_THAT(Shown()->subMeshes, ElementsAre(testing::IsEmpty()));
    draw->DrawPolygon(std::vector<Vector3>(5));
    EXPECT_THAT(Shown()->subMeshes[0], ElementsAre(0, 1, 4, 1, 2, 3, 2, 3, 2, 3, 4, 1));
    draw->TestPolygon();
    EXPECT_THAT(Shown()->normals, Each(Near(kUp)));

    draw->DrawCircle(5);
    // Vertex 0 is the centre and 1 to 20 form the rim in steps of 18 degrees, so vertex 6 lies 5 x
    // 18 = 90 degrees after vertex 1. Of the 60 indices, the last triangle returns to vertex 1 and
    // closes the disc.
    EXPECT_THAT(Shown()->Vertices().at(6), Near(Vector3(0, 0, -5)));
    EXPECT_THAT(Shown()->uv.at(1), Near(Vector2(1, 0.5f)));
    EXPECT_THAT(std::span(Shown()->subMeshes[0]).subspan(54), ElementsAre(0, 19, 20, 0, 20, 1));
    // A radius of 0 must not lead to a division by zero in the texture coordinates; they all fall
    // on the middle.
    draw->DrawCircle(0);
    EXPECT_THAT(Shown()->uv, Each(Vector2(0.5f)));

    // 450 degrees wrap to 90, centred on 135, so the arc runs from 180 down to 90 degrees. Even
    // vertices lie on the outer radius 4 and odd ones on the inner radius 1: vertex 0 is (-4, 0,
    // 0) and vertex 41 is (0, 0, 1).
    draw->DrawSector(4, 1, 450, 135);
    EXPECT_THAT(log.Lines(), ElementsAre("DrawSector angledegree:90  angleOffSet:135"));
    EXPECT_THAT(Shown()->Vertices().at(0), Near(Vector3(-4, 0, 0)));
    EXPECT_THAT(Shown()->Vertices().at(41), Near(Vector3(0, 0, 1)));
    EXPECT_THAT(std::span(Shown()->subMeshes[0]).subspan(114), ElementsAre(38, 41, 39, 40, 41, 38));
}

TEST_F(GeometryDrawTest, LeavesNoMeshBehind) {
    draw->TestDrawCircle();
    const Ref<Mesh> first = Shown();
    draw->TestDrawSector();
    const Ref<Mesh> second = Shown();
    // The frame gives a deferred destruction time to take effect before the first mesh is checked.
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(draw->GetComponents<MeshRenderer>().size(), 1u);
    // Only the component is destroyed, not its object, so the component itself has to free the
    // mesh it made.
    Destroy(draw);
    Frames(1);
    EXPECT_FALSE(second);
}

}  // namespace
}  // namespace vokri::test
