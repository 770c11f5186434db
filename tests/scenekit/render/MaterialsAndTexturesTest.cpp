/*
 * Checks the rendering helpers: property overrides and their tweens, render queues, the
 * projector's shadow camera, pooled textures for models, post-processing and lightmaps. The tests
 * build small objects from JSON around a shared material, step the world by hand and read the
 * outcome from overrides, the draw record, the texture pool and the log. Several components do
 * their work in the first frame, so a test that acts before Frames sees the state without them.
 * The texture manager draws nothing until Init has given it a rig with a camera.
 */
#include "core/content/AssetUtilU5.h"
#include "platform/content/BuiltIn.h"
#include "platform/device/Screen.h"
#include "platform/render/Drawing.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Projector.h"
#include "platform/render/RenderTexture.h"
#include "scenekit/render/PJShadow.h"
#include "scenekit/render/PrefabLightmapData.h"
#include "scenekit/render/RanderControl.h"
#include "scenekit/render/RenderQueues.h"
#include "scenekit/render/RenderTextureMgr.h"
#include "tests/scenekit/vfx/VfxTest.h"
#include "tests/support/TempFolder.h"

namespace vokri::GameBase::GameTools {
namespace {

using namespace engine;
using Common::Util::PrefabLightmapData;
using test::Near;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using testing::StartsWith;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

/// A model with a body and an arm that have both properties, and a hat whose material has neither.
class MaterialOverrides : public test::VfxTest {
protected:
    MaterialOverrides() {
        // The shader's default is white and the material's value is blue, so a reset that took the
        // default would be noticed.
        material->GetShader()->properties.SetColor("_OverlayColor", kWhite);
        material->SetColor("_OverlayColor", kBlue);
        material->SetFloat("_Alpha", 0.9f);
        // Must be stored before the objects are created, because their JSON refers to it by this
        // name.
        assets["plain"] = CreateAsset<Material>(CreateAsset<Shader>("Plain"));
        control = With<RanderControl>(R"({"RanderControl": {}}, {"MeshRenderer": {"materials": ["mat"]}})", R"(
            {"name": "Arm", "components": [{"MeshRenderer": {"materials": ["mat"]}}]},
            {"name": "Hat", "components": [{"MeshRenderer": {"materials": ["plain"]}}]})");
        // The order is body, arm, hat, and the tests rely on these indices.
        parts = control->GetComponentsInChildren<Renderer>();
    }

    float Alpha() const { return parts[0]->overrides.GetFloat("_Alpha"); }
    Color Overlay() const { return parts[0]->overrides.GetColor("_OverlayColor"); }
    /// The alpha after each half second; -1 while there is none.
    std::vector<float> Alphas(int frames) {
        std::vector<float> seen;
        for (int i = 0; i < frames; ++i) {
            world.Step(0.5f);
            seen.push_back(parts[0]->overrides.Has("_Alpha") ? Alpha() : -1);
        }
        return seen;
    }

    Ref<RanderControl> control;
    std::vector<Ref<Renderer>> parts;
};

TEST_F(MaterialOverrides, ReachTheRenderersThatHaveThePropertyAndLeaveMaterialsAlone) {
    control->SetFloat("_Alpha", 0.1f);
    Frames(1);
    EXPECT_TRUE(parts[0]->overrides.IsEmpty()) << "written before the renderers were collected";

    // An unchanged count later proves that writing the overrides created no copies of the
    // material.
    const size_t entities = world.EntityCount();
    control->SetFloat("_Alpha", 0.25f);
    control->TestSetColor();
    EXPECT_EQ(Overlay(), kRed);
    EXPECT_EQ(parts[1]->overrides.GetFloat("_Alpha"), 0.25f);
    EXPECT_TRUE(parts[2]->overrides.IsEmpty());
    EXPECT_EQ(material->GetFloat("_Alpha"), 0.9f);
    EXPECT_EQ(world.EntityCount(), entities);
}

TEST_F(MaterialOverrides, AreRestoredFromTheCollectedMaterialByTheirKind) {
    Frames(1);
    control->SetFloat("_Alpha", 0.25f);
    control->SetColor("_OverlayColor", kRed);
    // Resetting with the wrong kind logs an error and leaves the override as it is. A property
    // that was never written is passed over silently.
    control->ResetFloat("_OverlayColor");
    control->ResetColor("_Alpha");
    control->ResetColor("_NeverWritten");
    EXPECT_THAT(log.Errors(), ElementsAre("RanderControl:ResetFloat error strParam:_OverlayColorpType:COLOR",
                                          "RanderControl:ResetColor error strParam:_Alpha"));
    EXPECT_EQ(Overlay(), kRed);

    // A renderer that was destroyed after the collection must not stop the reset of the others.
    DestroyImmediate(parts[1]);
    // Changes the material of this renderer after the collection. The reset still gives 0.9, the
    // value of the material that was collected.
    parts[0]->OwnMaterial()->SetFloat("_Alpha", 0.5f);
    control->ResetColor("_OverlayColor");
    control->ResetFloat("_Alpha");
    EXPECT_EQ(Overlay(), kBlue);
    EXPECT_EQ(Alpha(), 0.9f);

    control->SetFloat("_Alpha", 0.25f);
    // Collecting again drops the list of written properties, so the reset after it finds nothing
    // to restore and the override stays at 0.25.
    control->ResetAllRanders();
    control->ResetAllProperty();
    EXPECT_EQ(Alpha(), 0.25f) << "collecting anew forgets what was written";
}

TEST_F(MaterialOverrides, FloatTweenDropsTheDelaysOvershootAndIgnoresASecondRequest) {
    // The delay of 0.75 s ends within the second step, at 1 s. The surplus 0.25 s is not credited,
    // so that step writes 0, and four more steps of 0.5 s cover the duration of 2 s.
    control->FloatTween("_Alpha", 0, 1, true, 2, 0.75f);
    control->FloatTween("_Alpha", 5, 6, true, 1, 0);
    EXPECT_THAT(Alphas(6), ElementsAre(-1, 0, 0.25f, 0.5f, 0.75f, 1));

    // Without the flag there are no values in between: 5 is written in the first step, and 6 once
    // the duration of 1 s is over.
    control->FloatTween("_Alpha", 5, 6, false, 1, 0);
    EXPECT_THAT(Alphas(3), ElementsAre(5, 5, 6)) << "the first is gone, and this one writes its ends only";
}

TEST_F(MaterialOverrides, ColorTweenRestartsInPlaceAndEndsWhenCleanedOrCutOff) {
    control->ColorTween("_OverlayColor", kWhite, kBlue, true, 1, 0);
    Frames(2, 0.5f);
    // Unlike a float tween, a running color tween takes over the new request. Its first frame
    // writes black and the second is at 0.5 / 2 = 0.25 of the way to red.
    control->ColorTween("_OverlayColor", kBlack, kRed, true, 2, 0);
    Frames(2, 0.5f);
    EXPECT_THAT(Overlay(), Near(Color{0.25f, 0, 0, 1}));

    // Disabling cuts the tween off and enabling does not resume it, so five more frames leave the
    // color where it was.
    control->SetEnabled(false);
    control->SetEnabled(true);
    Frames(5, 0.5f);
    EXPECT_THAT(Overlay(), Near(Color{0.25f, 0, 0, 1}));

    control->TestFloatTween();
    EXPECT_THAT(Alphas(2), ElementsAre(1, testing::FloatEq(0.9f)));
    Frames(1, 0.5f);
    // With true the clean-up also restores the written properties, so both return to the
    // material's values.
    control->CleanAllTween(true);
    Frames(1, 0.5f);
    EXPECT_EQ(Alpha(), 0.9f);
    EXPECT_EQ(Overlay(), kBlue);
}

using RenderQueues = test::VfxTest;

TEST_F(RenderQueues, ChangeAppliesAtCreationAndForANewValueOnly) {
    const auto change = With<RenderQueueChange>(R"({"RenderQueueChange": {"material": "mat"}})");
    EXPECT_EQ(material->RenderQueue(), 3000);
    // Changing the queue behind the component's back shows whether a setter call really writes.
    // The equal value 3000 does not, and 3100 does.
    material->SetRenderQueue(1);
    change->setQueueValue(3000);
    EXPECT_EQ(material->RenderQueue(), 1);
    change->setQueueValue(3100);
    EXPECT_EQ(material->RenderQueue(), 3100);
}

TEST_F(RenderQueues, ControlParticleHoldsTheSharedMaterialUntilItRunsOnlyOnce) {
    const auto control = With<ControlParticle>(R"({"ControlParticle": {}}, {"MeshRenderer": {"materials": ["mat"]}})");
    // A second component without a renderer must get through the same frames without trouble.
    With<ControlParticle>(R"({"ControlParticle": {}})");
    // Resets the queue before the frame, so a result of 30000 means that it was written during
    // that frame.
    const auto queueAfterAFrame = [&] {
        material->SetRenderQueue(1);
        Frames(1);
        return material->RenderQueue();
    };
    EXPECT_EQ(queueAfterAFrame(), 30000);
    // The component still writes once after the flag is set, and stops after that.
    control->runOnlyOnce = true;
    EXPECT_EQ(queueAfterAFrame(), 30000);
    EXPECT_EQ(queueAfterAFrame(), 1);
}

class ShadowCamera : public test::VfxTest {
protected:
    static Ref<Camera> CameraOf(const Ref<PJShadow>& shadow) { return shadow->GetComponentInChildren<Camera>(); }

    // Declared before the shadow, since members are initialized in order and the shader should
    // exist by the time the shadow needs it.
    Ref<Shader> caster = CreateAsset<Shader>("Custom/ProjectorShader");
    Ref<PJShadow> shadow = With<PJShadow>(R"({"Transform": {"localPosition": [0, 0, -5]}},
        {"PJShadow": {"shadowSize": 0.5}}, {"Projector": {"material": "mat", "orthographic": true, "farClip": 40}})");
};

TEST_F(ShadowCamera, DrawsTheUnitsFromTheProjectorIntoItsMaterial) {
    // The odd height tests the rounding: 1081 * 0.5 = 540.5 is cut to 540. The first warning gives
    // the size asked for and the second the size made.
    Screen::ReportSize(1920, 1081);
    const Ref<SceneObject> unit = CreateQuad("Unit");
    unit->SetLayer(Layers::FromName("Unit"));
    CreateQuad("Scenery");
    // With the main camera off, what is recorded comes from the shadow camera alone. The scenery
    // is not on the "Unit" layer and must be absent.
    mainCamera->SetEnabled(false);
    Frames(1);

    const Ref<Camera> camera = CameraOf(shadow);
    const Ref<RenderTexture> texture = camera->targetTexture;
    EXPECT_THAT(log.Warnings(), ElementsAre("准备创建960x540.5的RenderTexture", "创建出了RenderTexture 960x540"));
    EXPECT_EQ(texture->Size(), Vector2(960, 540));
    EXPECT_EQ(texture->wrapMode, WrapMode::Repeat);
    EXPECT_EQ(texture->fill, kWhite.WithAlpha(0));
    EXPECT_EQ(material->GetTexture("_ShadowTex"), texture);
    EXPECT_EQ(camera->GetTransform()->Position(), Vector3(0, 0, -5));
    EXPECT_TRUE(camera->orthographic && camera->farClip == 40 && camera->replacementShader == caster);
    ASSERT_EQ(Drawing::Record().renderers.size(), 1u);
    EXPECT_EQ(Drawing::Record().renderers[0].renderer->Object(), unit);
}

TEST_F(ShadowCamera, IsNotHeldUpByOneWithoutAProjectorAndNeedsNoMaterial) {
    const auto idle = With<PJShadow>(R"({"PJShadow": {}})");
    // A projector without a material still gets its camera and texture, although there is nothing
    // to assign the texture to.
    const auto bare = With<PJShadow>(R"({"PJShadow": {}}, {"Projector": {}})");
    Frames(1);
    EXPECT_FALSE(CameraOf(idle));
    EXPECT_TRUE(CameraOf(bare)->targetTexture);
}

TEST_F(ShadowCamera, IsSkippedForGoodWithoutAScreen) {
    // The first frame finds a screen of size zero. The valid size reported afterwards does not
    // lead to another attempt.
    Screen::ReportSize(0, 0);
    Frames(1);
    Screen::ReportSize(100, 100);
    Frames(1);
    EXPECT_FALSE(CameraOf(shadow));
}

TEST_F(ShadowCamera, EachCloneOwnsOneCameraAndTextureAndTakesThemAlong) {
    // Counted before the first frame, when neither camera nor texture exists. At the end just the
    // shadow component itself may be missing, hence the minus one.
    const size_t entities = world.EntityCount();
    Frames(1);
    // The original already has its camera when it is cloned. The twin must still end up with a
    // single camera, drawing into a texture of its own.
    const auto twin = Instantiate(shadow->Object())->GetComponent<PJShadow>();
    Frames(1);
    EXPECT_EQ(twin->GetComponentsInChildren<Camera>().size(), 1u);
    EXPECT_NE(CameraOf(twin)->targetTexture, CameraOf(shadow)->targetTexture);

    DestroyImmediate(twin->Object());
    EXPECT_TRUE(CameraOf(shadow)->targetTexture);
    DestroyImmediate(shadow);
    EXPECT_EQ(world.EntityCount(), entities - 1);
}

TEST_F(ShadowCamera, ACloneThatServesTheSameProjectorLeavesTheOriginalsCameraAlone) {
    const auto remote = Make<PJShadow>();
    // The projector lies outside the cloned object, so the clone refers to the same one.
    // Destroying the clone must not take away a camera that the original made.
    remote->pj = Make<Projector>();
    Frames(1);
    DestroyImmediate(Instantiate(remote->Object()));
    EXPECT_TRUE(remote->pj->GetComponentInChildren<Camera>());
}

class ModelTextures : public test::VfxTest {
protected:
    ModelTextures() {
        // The rig's own position is there to be overwritten by Init. Its camera sees just the
        // "RenderTexture" layer.
        Ship("Rig", R"({"name": "Rig", "components": [{"Transform": {"localPosition": [7, 7, 7]}}], "children": [
            {"name": "Camera", "components": [{"Transform": {"localPosition": [0, 0, -5]}},
                                              {"Camera": {"cullingMask": ["RenderTexture"]}}]}]})");
        for (const std::string name : {"Hero", "Pet"})
            Ship(name, R"({"name": ")" + name + R"(", "components": [{"MeshRenderer": {}}]})");
        BuiltIn::Open(package.Path());
        AssetUtilU5::LoadAssetMode = LoadAssetModes::Resources;
    }

    void Ship(const std::string& name, const std::string& json) {
        package.Write("resources/vokridat/" + name + ".template", json);
    }
    // The call also sets the model member, so a test that needs an earlier model must copy it
    // before the next Add.
    Ref<RenderTexture> Add(const std::string& path) { return manager->AddRenderTask(path, model); }
    /// Runs a frame and gives what it drew, and where to.
    std::vector<std::pair<std::string, Ref<RenderTexture>>> Draws() {
        Frames(1);
        std::vector<std::pair<std::string, Ref<RenderTexture>>> draws;
        for (const RendererDraw& draw : Drawing::Record().renderers)
            draws.emplace_back(draw.renderer->Name(), draw.target);
        return draws;
    }

    test::TempFolder package;
    Ref<RenderTextureMgr> manager = RenderTextureMgr::GetInstance();
    Ref<SceneObject> model;
};

TEST_F(ModelTextures, DrawEachModelAloneIntoItsOwnTexture) {
    const Ref<SceneObject> rig = manager->Init("Rig");
    EXPECT_EQ(rig->GetTransform()->Position(), Vector3(-500, -500, 500));
    // Once a rig is set, a later Init returns it and ignores the new name.
    EXPECT_EQ(manager->Init("Hero"), rig);

    const auto hero = Add("Hero");
    // New parameters hold for textures requested from here on, so the hero's stays at 512 by 512.
    manager->SetRTParam(64, 32, 24, 8, 1);
    const auto pet = Add("Pet");
    EXPECT_EQ(hero->Desc(), (RenderTextureDesc{512, 512, 16, PixelFormat::Rgba8, 2}));
    EXPECT_EQ(pet->Desc(), (RenderTextureDesc{64, 32, 24, PixelFormat::Rgba8, 1}));
    mainCamera->SetEnabled(false);
    // The second frame shows that drawing leaves the models ready to be drawn again, with no model
    // ending up in the other's texture.
    for (int frame = 0; frame < 2; ++frame)
        EXPECT_THAT(Draws(), ElementsAre(Pair("Hero(Clone)", hero), Pair("Pet(Clone)", pet)));
    // The rig's camera does not see this layer, so a model is made visible to it for its own
    // drawing and hidden again afterwards.
    EXPECT_EQ(model->Layer(), Layers::FromName("Invisible"));
    EXPECT_FALSE(manager->m_camera->targetTexture);
}

TEST_F(ModelTextures, AreSharedByPathUntilTheLastUseIsRemoved) {
    manager->Init("Rig");
    const auto texture = Add("Hero");
    const Ref<SceneObject> first = model;
    // A second request for a path adds a use instead of a texture, so two removals are needed to
    // end it.
    EXPECT_EQ(Add("Hero"), texture);
    manager->RemoveRenderTask("Hero");
    manager->RemoveRenderTask("Unknown");
    EXPECT_EQ(Draws().size(), 1u);

    // The first pass removes the last use, and the second is surplus.
    for (int i = 0; i < 2; ++i) manager->RemoveRenderTask("Hero");
    EXPECT_THAT(Draws(), IsEmpty());
    EXPECT_FALSE(first->IsActiveSelf());
    EXPECT_EQ(TemporaryTextures::OnLoan(), 0u);

    manager->SetRTParam(64, 32, 24, 8, 1);
    // The path keeps its first size of 512 despite the new parameters, and the deactivated model
    // is used again instead of a new one.
    EXPECT_EQ(Add("Hero")->Width(), 512);
    EXPECT_EQ(model, first);
    manager->RemoveRenderTask("Unknown");
    EXPECT_EQ(Draws().size(), 1u) << "the surplus removal left no debt";
}

TEST_F(ModelTextures, DoWithoutMissingContent) {
    EXPECT_FALSE(manager->Init("NoRig"));
    // A texture is handed out even without a rig, but nothing is drawn into it.
    EXPECT_TRUE(Add("Hero"));
    EXPECT_THAT(Draws(), IsEmpty());
    // The failed Init did not settle the matter, so another name can still supply the rig.
    EXPECT_TRUE(manager->Init("Pet")) << "a rig without a camera";
    EXPECT_THAT(Draws(), IsEmpty());

    // Add runs before model is read, so both results of the same call are tested. The log later
    // holds a single entry for "Nobody", although it was requested twice, and none for the empty
    // path.
    for (const char* path : {"", "Nobody", "Nobody"}) EXPECT_FALSE(Add(path) || model) << path;
    EXPECT_THAT(log.Errors(),
                ElementsAre(StartsWith("LoadAsset error:NoRig => "), StartsWith("LoadAsset error:Nobody => ")));
}

TEST_F(ModelTextures, GoBackToThePoolWhenTheModelOrTheManagerIsDestroyed) {
    manager->Init("Rig");
    Add("Hero");
    Add("Pet");
    // This is the pet, the last model added. Removing its task afterwards must still work, and the
    // one loan left is the hero's.
    DestroyImmediate(model);
    Frames(1);
    manager->RemoveRenderTask("Pet");
    EXPECT_EQ(TemporaryTextures::OnLoan(), 1u);

    DestroyImmediate(manager->Object());
    EXPECT_EQ(TemporaryTextures::OnLoan(), 0u);
    // A frame without the manager must pass without errors, and asking for the instance then
    // yields a live one again.
    Frames(1);
    EXPECT_THAT(log.Errors(), IsEmpty());
    EXPECT_TRUE(RenderTextureMgr::GetInstance());
}

using MaterialPostProcess = test::VfxTest;

TEST_F(MaterialPostProcess, TheOpaqueVariantRunsFirstAndNoMaterialMeansAPlainCopy) {
    With<Camera>(R"({"Camera": {}}, {"PostProcessWithMaterial": {}},
                    {"PostProcessOpaqueWithMaterial": {"_matPostProcess": "mat"}})");
    Frames(1);
    const std::vector<ImageCopy>& copies = Drawing::Record().copies;
    // The opaque variant is listed last in the JSON, yet its copy comes first. The other one reads
    // what it wrote and, having no destination, outputs to the screen.
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].material, material);
    EXPECT_EQ(copies[1].source, copies[0].destination);
    EXPECT_FALSE(copies[1].material || copies[1].destination);
}

using TemplateLightmaps = test::VfxTest;

TEST_F(TemplateLightmaps, BelongToTheLastInstanceThatHasRenderers) {
    const Ref<Texture> day = CreateAsset<Texture2D>(1, 1);
    const Ref<Texture> night = CreateAsset<Texture2D>(1, 1);
    assets = {{"day", day}, {"night", night}};
    // The entry without a renderer must be skipped. Index 7 exceeds the two lightmaps and is still
    // passed on unchanged.
    const auto house = With<PrefabLightmapData>(R"({"PrefabLightmapData": {"m_Lightmaps": ["day", "night"],
        "fogData": {"useFog": true, "fogMode": "ExponentialSquared"},
        "m_RendererInfo": [{"renderer": null}, {"renderer": "Roof", "lightmapIndex": 7},
                           {"renderer": "Wall", "lightmapIndex": 1, "lightmapOffsetScale": [2, 3, 4, 5]}]}})",
                                                R"(
        {"name": "Roof", "components": [{"MeshRenderer": {}}]}, {"name": "Wall", "components": [{"MeshRenderer": {}}]})");
    const auto parts = house->GetComponentsInChildren<Renderer>();
    // This instance lists no renderers, so it must not replace the lightmaps of the house.
    With<PrefabLightmapData>(R"({"PrefabLightmapData": {"m_Lightmaps": ["night"]}})");
    EXPECT_THAT(Lighting::Get().lightmaps, ElementsAre(day, night));
    EXPECT_FALSE(Lighting::Get().directionalLightmaps);
    EXPECT_EQ(parts[0]->lightmapIndex, 7);
    EXPECT_EQ(parts[1]->lightmapIndex, 1);
    EXPECT_EQ(parts[1]->lightmapScaleOffset, Vector4(2, 3, 4, 5));

    const auto twin = Instantiate(house->Object())->GetComponent<PrefabLightmapData>();
    // The clone's entries point to its own renderers, not to those of the house.
    EXPECT_EQ(twin->RendererInfos()[1].renderer, twin->GetComponentInChildren<Renderer>());
    EXPECT_EQ(twin->Fog().fogMode, FogMode::ExponentialSquared);
    // The list has three entries, so -1 and 3 are out of range and ignored. Index 0 fills the
    // empty entry with the roof of the house, whose lightmap index then changes from 7 to that
    // entry's 0 in ResetShow.
    for (const int index : {-1, 3, 0}) twin->SetRenderToList(parts[0], index);
    twin->SetLightmaps({});
    twin->ResetShow();
    EXPECT_THAT(Lighting::Get().lightmaps, IsEmpty());
    EXPECT_EQ(parts[0]->lightmapIndex, 0);
}

}  // namespace
}  // namespace vokri::GameBase::GameTools
