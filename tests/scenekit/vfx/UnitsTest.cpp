/*
 * Covers units, the renderers they own, and the shadow effects built on them. UnitAt creates a
 * unit with one body, and the shadow tests place such units in or out of the projector's view.
 * Which renderers a unit owns follows from the hierarchy but changes only on binding, and the
 * manager list is static, so order and leftovers matter. The shadow tests follow one chain: the
 * camera renders into a texture, a private material copy carries it, and the projector uses that
 * copy.
 */
#include "platform/render/Collider.h"
#include "platform/render/Drawing.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Projector.h"
#include "platform/render/RenderTexture.h"
#include "scenekit/vfx/ProjectorShadow.h"
#include "tests/scenekit/vfx/VfxTest.h"

namespace vokri::test {
namespace {

using namespace engine;
using namespace DudoDod;
using namespace DudoDod::VFXKit;
using testing::ElementsAre;
using testing::IsEmpty;

struct UnitsTest : VfxTest {
    Ref<UnitManager> UnitAt(Vector3 position) {
        const auto unit =
            With<UnitManager>(R"({"UnitManager": {}}, {"BoxCollider": {}})",
                              R"({"name": "Body", "components": [{"MeshRenderer": {}}, {"UnitRenderer": {}}]})");
        unit->GetTransform()->SetPosition(position);
        return unit;
    }
};

TEST_F(UnitsTest, CollectOnlyTheirOwnRenderersAndHandThemOver) {
    const auto outer = UnitAt({0, 0, 5}), inner = UnitAt({0, 0, 5});
    inner->GetTransform()->SetParent(outer->GetTransform());
    // An inactive renderer is still collected, so the unit knows of it before it is first shown.
    const auto hidden = Make<UnitRenderer>("Hidden", outer->GetTransform());
    hidden->Object()->SetActive(false);
    Frames(1);
    const auto body = outer->mainUnitRenderer(), innerBody = inner->mainUnitRenderer();
    EXPECT_THAT(outer->listUnitRenderers(), ElementsAre(body, hidden));
    // A renderer belongs to the nearest manager above it, so the nested unit's body is not in the
    // list of outer.
    EXPECT_EQ(innerBody->cacheTransform(), inner->GetTransform());

    body->GetTransform()->SetParent(inner->GetTransform());
    // The hierarchy has already changed; this call is what moves the renderer from the list of
    // outer to that of inner.
    body->BindUnitManager();
    EXPECT_THAT(inner->listUnitRenderers(), ElementsAre(innerBody, body));
    // Hidden is still below outer, but a UnitRenderer like that does not count as having a
    // renderer.
    EXPECT_FALSE(outer->HasRenderer());

    // A destroyed entry must be passed over; the body that moved here is still visible.
    DestroyImmediate(innerBody->Object());
    EXPECT_TRUE(inner->HasVisibleRenderer());
    inner->SetRendererState(false);
    EXPECT_FALSE(inner->HasVisibleRenderer());

    outer->SetEnabled(false);
    outer->SetEnabled(true);
    // Enabling again appends the unit, so outer now stands behind inner. Exact equality also means
    // that no units from elsewhere remain in the static list.
    EXPECT_THAT(UnitManager::listUnitManagers(), ElementsAre(inner, outer));
}

TEST_F(UnitsTest, TestPointsAndBoxesAgainstACamera) {
    const auto part = Make<UnitRenderer>();
    mainCamera->orthographic = true;
    // The orthographic size is half the height, so the view ends at y = 4, and the border itself
    // still counts as inside.
    mainCamera->orthographicSize = 4;
    EXPECT_TRUE(part->IsInView(Vector3(0, 4, 1))) << "on the border";
    EXPECT_FALSE(part->IsInView(Vector3(0, 4.1f, 1)));
    EXPECT_FALSE(part->IsInView(Vector3(0, 0, -1)));
    // The second vector is the full size, not the half extent: around y = 5, a height of 2.2
    // reaches down to 3.9, inside the view, while 1.8 ends at 4.1.
    part->SetVisible(Vector3(0, 5, 1), Vector3(2.2f));
    EXPECT_TRUE(part->isVisible());
    part->SetVisible(Vector3(0, 5, 1), Vector3(1.8f));
    EXPECT_FALSE(part->isVisible());

    mainCamera->SetEnabled(false);
    EXPECT_FALSE(part->IsInView(kForward));
    EXPECT_FALSE(part->IsInView(Bounds{kForward, {}}));
    // A disabled camera no longer serves as the default, yet it can still be used when passed
    // explicitly.
    EXPECT_TRUE(part->IsInView(kForward, mainCamera));
}

TEST_F(UnitsTest, AFollowerAssignedByContentStaysUnderTheRootBone) {
    const auto follower = With<ShadowFollower>(R"({"UnitManager": {}})", R"(
        {"name": "Rig", "children": [{"name": "Hip"}]},
        {"name": "Body", "components": [{"SkinnedMeshRenderer": {"rootBone": "Rig/Hip"}}, {"UnitRenderer": {}}]},
        {"name": "Shadow", "components": [{"ShadowFollower": {"m_unitManager": "", "m_offset": [0, 0, 1]}}]})");
    const Ref<Transform> rig = follower->GetTransform()->Root()->Find("Rig");
    rig->SetEulerAngles({0, 90, 0});
    rig->Child(0)->SetPosition({1, 2, 10});
    Frames(2);
    // The quarter turn of the rig carries the offset (0, 0, 1) to (1, 0, 0), so x is 1 + 1 = 2.
    // The bone's height of 2 is dropped, which keeps the shadow at y = 0.
    EXPECT_THAT(follower->GetTransform()->Position(), Near(Vector3(2, 0, 10)));

    follower->setUnitManager(UnitAt({-3, 1, 20}));
    Frames(2);
    EXPECT_THAT(follower->GetTransform()->Position(), Near(Vector3(-3, 0, 21))) << "a rigid mesh has no bone";
    EXPECT_FALSE(Make<ShadowFollower>()->isRenderer());
}

struct ProjectorShadowTest : UnitsTest {
    Ref<ProjectorShadow> shadow = With<ProjectorShadow>(R"(
        {"Camera": {}}, {"Projector": {"orthographic": true, "orthographicSize": 2}},
        {"ProjectorShadow": {"m_projectorMaterial": "mat", "m_fShadowSize": 0.5, "m_cullingMask": ["Unit"]}})");
    Ref<Camera> camera = shadow->projectorCamera();
};

TEST_F(ProjectorShadowTest, WiresCameraTextureAndAPrivateMaterial) {
    const Ref<RenderTexture> texture = shadow->renderTexture();
    const Ref<Material> copy = shadow->projector()->material;
    // Half of 1280 x 720, following the shadow size of 0.5. The aspect stays 1 all the same and is
    // not taken from the texture's 16:9.
    EXPECT_EQ(texture->Size(), Vector2(640, 360));
    EXPECT_EQ(camera->targetTexture, texture);
    EXPECT_EQ(camera->Aspect(), 1);
    EXPECT_EQ(camera->cullingMask, LayerMask::Only(Layers::FromName("Unit")));
    EXPECT_EQ(copy->GetTexture("_ShadowTex"), texture);
    // The supplied material must stay untouched, as it may be used by other objects.
    EXPECT_FALSE(material->GetTexture("_ShadowTex"));
    EXPECT_EQ(copy->GetFloat("_Alpha"), 1) << "only the setter applies it";
    shadow->setShadowAlpha(0.25f);
    EXPECT_EQ(copy->GetFloat("_Alpha"), 0.25f);

    shadow->Object()->SetActive(false);
    // While inactive, the change frees the old texture without making a new one. That happens on
    // activation, where the size of 0 is raised to one pixel.
    shadow->setShadowSize(0);
    EXPECT_FALSE(texture || shadow->renderTexture());
    shadow->Object()->SetActive(true);
    EXPECT_EQ(shadow->renderTexture()->Size(), Vector2(1, 1));
}

TEST_F(ProjectorShadowTest, DestroysOnlyWhatItMade) {
    const Ref<Material> copy = shadow->material();
    const Ref<RenderTexture> texture = shadow->renderTexture();
    const Ref<Material> supplied = material->Copy();
    shadow->setMaterial(supplied);
    EXPECT_EQ(shadow->projector()->material, supplied);
    // Destroy takes effect with the next frame. By then the copy must be gone even though a
    // supplied material has replaced it on the projector.
    Destroy(shadow->Object());
    Frames(1);
    EXPECT_FALSE(copy || texture);
    EXPECT_TRUE(supplied && material);
}

TEST_F(ProjectorShadowTest, RecordsTheVisibleUnitsInsideItsView) {
    // The view reaches 2 units to each side, so the unit at x = 5 is outside. The one at x = 1 is
    // inside, but its renderer is disabled.
    const auto inside = UnitAt({0, 0, 10});
    UnitAt({5, 0, 10});
    UnitAt({1, 0, 10})->GetComponentInChildren<Renderer>()->SetEnabled(false);
    const auto casters = [&] {
        std::vector<Ref<Renderer>> renderers;
        // The record covers every target, so only draws into the shadow texture are counted here.
        for (const RendererDraw& draw : Drawing::Record().renderers)
            if (draw.target == shadow->renderTexture()) renderers.push_back(draw.renderer);
        return renderers;
    };
    shadow->setUseCommandBuffer(true);
    Frames(2);
    EXPECT_THAT(casters(), IsEmpty());
    // Two frames without the shader give a single error and draw no casters.
    EXPECT_THAT(log.Errors(), ElementsAre("commandBufferMaterial => Caster shader is null!"));

    // The shader is found by name once it exists, so recording starts without switching the option
    // off and on.
    const auto caster = CreateAsset<Shader>("Projector/ShadowCaster");
    Frames(2);
    EXPECT_THAT(casters(), ElementsAre(inside->mainUnitRenderer()->renderer()));
    EXPECT_EQ(shadow->commandBufferMaterial()->GetShader(), caster);
    shadow->setUseCommandBuffer(false);
    EXPECT_THAT(camera->commandBuffers, IsEmpty());
    // With the command buffer removed, the camera needs a mask that is not empty to draw the units
    // itself again.
    EXPECT_NE(camera->cullingMask, LayerMask());
}

TEST_F(ProjectorShadowTest, SaysWhatIsMissing) {
    With<ProjectorShadow>(R"({"ProjectorShadow": {"m_projectorMaterial": "mat"}})");
    // ElementsAre fixes the order as well: the camera is wired before the command buffer is
    // switched.
    EXPECT_THAT(log.Errors(), ElementsAre("SetProjectorCamera => projectorCamera or projector null!",
                                          "SwitchCommandBuffer => projectorCamera null!"));
    DestroyImmediate(With<ProjectorShadow>(R"({"Projector": {}}, {"ProjectorShadow": {}})"));
    EXPECT_EQ(log.Count("Projector's material is null!"), 2);
    log.Clear();
}

}  // namespace
}  // namespace vokri::test
