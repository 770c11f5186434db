/*
 * Checks what a camera sees and what drawing a frame leaves behind, from projection and culling to
 * image effects, temporary textures and materials. The camera fixture renders into a texture of
 * 200 by 100; tests run frames and then read Drawing::Record(), which lists the renderers, meshes
 * and copies drawn, while failures that are expected are looked up in the log. Many figures follow
 * from the fixture's view, which at depth 10 reaches 20 to either side and 10 up and down.
 */
#include "platform/render/Camera.h"

#include "platform/content/BuiltIn.h"
#include "platform/io/File.h"
#include "platform/render/CullingGroup.h"
#include "platform/render/Drawing.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "tests/support/Matchers.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldTest.h"

namespace vokri::test {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;

struct Watcher : Component, VisibilityListener {
    void OnVisibilityChanged(bool visible) override { notices.push_back(visible); }

    std::vector<bool> notices;
};

struct Effect : Component, ImageEffect {
    void OnImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override {
        // The copy comes before the throw, so a failing effect still leaves a filled destination,
        // and pass tells in the record whose copy it was.
        Drawing::Copy(source, destination, nullptr, pass);
        if (fails) throw std::runtime_error("effect failed");
    }
    bool RunsAfterOpaque() const override { return afterOpaque; }

    int pass = 0;
    bool afterOpaque = false;
    bool fails = false;
};

/// A camera at the origin that looks along +z, 90 degrees high and twice as wide.
struct CameraTest : WorldTest {
    CameraTest() {
        camera->fieldOfView = 90;
        camera->farClip = 100;
        camera->targetTexture = CreateAsset<RenderTexture>(RenderTextureDesc{200, 100});
    }

    Ref<Camera> camera = Make<Camera>();
};

TEST_F(CameraTest, ProjectsAndUnprojects) {
    camera->GetTransform()->SetPosition({1, 2, 3});
    camera->GetTransform()->SetEulerAngles({0, 90, 0});
    // 10 ahead along +x, 10 to the right (-z) and 5 up.
    const Vector3 point{11, 7, -7};
    // At depth 10 the view is 40 wide and 20 high, so x is 0.5 + 10 / 40 and y is 0.5 + 5 / 20,
    // while z is the distance ahead. On the texture that is pixel (150, 75).
    EXPECT_THAT(camera->WorldToViewport(point), Near(Vector3(0.75f, 0.75f, 10)));
    EXPECT_THAT(camera->ScreenToWorld({150, 75, 10}), Near(point));
    const Ray ray = camera->ScreenPointToRay({150, 75});
    EXPECT_THAT(ray.direction, Near(Vector3(10, 5, -10) / 15.0f));
    // The ray starts on the near plane, 0.3 ahead of the camera at x = 1.
    EXPECT_NEAR(ray.origin.x, 1.3f, 1e-4f);

    camera->orthographic = true;
    // The size is half the height, so the view is 80 wide and 40 high at any depth: x is (0.5 + 10
    // / 80) * 200 = 125.
    camera->orthographicSize = 20;
    EXPECT_THAT(camera->WorldToScreen(point), Near(Vector3(125, 62.5f, 10)));
    EXPECT_THAT(camera->ScreenToWorld({125, 62.5f, 10}), Near(point));
    EXPECT_TRUE(camera->Sees(point));
    // The point is at 0.625 of the view both ways, 0.375 from the nearest edges, so a margin of
    // 0.4 shuts it out.
    EXPECT_FALSE(camera->Sees(point, 0.4f));
    EXPECT_FALSE(camera->Sees({-9, 2, 3})) << "behind, though it projects to the centre";
}

TEST_F(CameraTest, EachPlaneOfTheFrustumCuts) {
    const Frustum frustum = camera->GetFrustum();
    const std::pair<Vector3, Vector3> pointAndOutwards[] = {{{20, 0, 10}, {1, 0, -2}}, {{-20, 0, 10}, {-1, 0, -2}},
                                                            {{0, 10, 10}, {0, 1, -1}}, {{0, -10, 10}, {0, -1, -1}},
                                                            {{0, 0, 100}, {0, 0, 1}},  {{0, 0, 0.3f}, {0, 0, -1}}};
    for (const auto& [point, outwards] : pointAndOutwards) {
        // One unit off the plane, a radius of 1.1 reaches it and 0.9 does not. A box reaches
        // further along a slanted normal: half sides of 0.6 reach 0.6 * 3 / sqrt(5) = 0.80 at the
        // left and right, still short, where 0.9 would reach 1.21.
        const Vector3 outside = point + Normalized(outwards);
        EXPECT_TRUE(frustum.Intersects(Sphere{outside, 1.1f}));
        EXPECT_FALSE(frustum.Intersects(Sphere{outside, 0.9f}));
        EXPECT_TRUE(frustum.Intersects(Bounds{outside, Vector3(1.1f)}));
        EXPECT_FALSE(frustum.Intersects(Bounds{outside, Vector3(0.6f)}));
    }
}

TEST_F(CameraTest, MainIsTheEnabledTaggedOne) {
    EXPECT_FALSE(Camera::Main());
    const auto tagged = Spawn(R"({"name": "Eye", "tag": "MainCamera", "components": [
        {"Camera": {"depth": -1, "cullingMask": ["UI", "Unit"]}}]})")
                            ->GetComponent<Camera>();
    EXPECT_EQ(Camera::Main(), tagged);
    // Cameras are sorted by depth, so the one at -1 comes first.
    EXPECT_THAT(Camera::All(), ElementsAre(tagged, camera));
    EXPECT_EQ(tagged->cullingMask.bits, 1u << 5 | 1u << 9);
    tagged->SetEnabled(false);
    EXPECT_FALSE(Camera::Main());
}

TEST_F(CameraTest, HavingBeenDrawnDoesNotKeepAMaterialInUse) {
    const Ref<SceneObject> quad = CreateQuad("Quad");
    const Ref<Camera> eye = Make<Camera>();
    eye->GetTransform()->SetPosition({0, 0, -5});
    // Only the id is held, as a Ref in the test might itself count as a use.
    const EntityId material = CreateAsset<Material>().Id();
    quad->GetComponent<Renderer>()->SetSharedMaterial(Ref<Material>::FromId(material));
    // Destruction waits for the step, so the quad is still drawn in it and the record then names a
    // renderer that is gone. The assertion makes sure of that draw, without which the release
    // would prove nothing.
    Destroy(quad);
    world.Step(0);
    ASSERT_FALSE(Drawing::Record().renderers.empty());

    world.ReleaseUnusedAssets();
    EXPECT_FALSE(Ref<Material>::FromId(material));
}

TEST_F(CameraTest, TellsVisibilityOnChangeOnly) {
    const Ref<SceneObject> quad = CreateQuad("Quad");
    const Ref<Watcher> watcher = quad->AddComponent<Watcher>();
    quad->GetTransform()->SetPosition({0, 0, 5});
    Frames(2);
    EXPECT_THAT(watcher->notices, ElementsAre(true));
    // Two frames have run, yet there is one entry: the record covers the latest frame.
    ASSERT_EQ(Drawing::Record().renderers.size(), 1u);
    EXPECT_EQ(Drawing::Record().renderers[0].target, camera->targetTexture);

    camera->cullingMask = LayerMask::Only(5);
    Frames(2);
    camera->cullingMask = LayerMask::All();
    Frames(1);
    // Disabling reports at once, with no frame in between.
    quad->GetComponent<Renderer>()->SetEnabled(false);
    EXPECT_THAT(watcher->notices, ElementsAre(true, false, true, false));
}

TEST_F(CameraTest, CullingGroupFollowsItsSpheresAndMayBeDroppedByAListener) {
    auto group = CullingGroup::Create();
    // Both spheres start behind the camera, which gives no notice, and the first one stays there.
    const auto spheres = std::make_shared<std::vector<Sphere>>(2, Sphere{{0, 0, -5}, 1});
    std::vector<std::pair<size_t, bool>> changes;
    group->camera = camera;
    group->spheres = spheres;
    group->visibilityChanged.Add([&](size_t index, bool visible) {
        changes.emplace_back(index, visible);
        // This can destroy the group in the middle of its own notice, so the change is noted
        // before it. The last move to 5 then reports nothing.
        if (!visible) group = nullptr;
    });
    for (const float z : {-5, 5, 5, -5, 5}) {
        (*spheres)[1].center.z = z;
        Frames(1);
    }
    EXPECT_THAT(changes, ElementsAre(testing::Pair(1, true), testing::Pair(1, false)));
}

TEST_F(CameraTest, ChainsImageEffectsPastOneThatFails) {
    std::vector<Ref<Effect>> effects;
    for (int pass = 0; pass < 4; ++pass) effects.emplace_back(camera->AddComponent<Effect>())->pass = pass;
    // Effect 0 copies and then throws, 1 is off, and 3 runs ahead of the others because it follows
    // the opaque part, which makes the order 3, 0, 2.
    effects[0]->fails = true;
    effects[1]->SetEnabled(false);
    effects[3]->afterOpaque = true;
    camera->backgroundColor = {1, 0, 0, 1};
    Frames(1);

    const std::vector<ImageCopy>& copies = Drawing::Record().copies;
    ASSERT_THAT(copies,
                ElementsAre(Field(&ImageCopy::pass, 3), Field(&ImageCopy::pass, 0), Field(&ImageCopy::pass, 2)));
    // Each copy reads what the one before it wrote, even after the failure, and the textures in
    // between are given back.
    EXPECT_EQ(copies[1].source, copies[0].destination);
    EXPECT_EQ(copies[2].source, copies[1].destination);
    EXPECT_EQ(copies[2].destination, camera->targetTexture);
    EXPECT_EQ(TemporaryTextures::OnLoan(), 0u);
    EXPECT_EQ(log.Count("effect failed"), 1);
    log.Clear();

    const TargetScope scope(camera->targetTexture);
    // Column 199 is the last of 200, so the second pixel lies outside the texture and keeps the
    // default colour.
    const Ref<Texture2D> corner = ReadPixels(199, 0, 2, 1);
    EXPECT_EQ(corner->Pixel(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(corner->Pixel(1, 0), Color32());
}

TEST_F(CameraTest, CommandBufferRunsInOrderAndRestoresTheTarget) {
    const auto other = CreateAsset<RenderTexture>();
    CommandBuffer buffer;
    buffer.SetTarget(other);
    buffer.ClearTarget(kWhite);
    buffer.Draw(MeshDraw());
    buffer.Copy(other, camera->targetTexture);
    EXPECT_THAT(Drawing::Record().meshes, IsEmpty());

    // The mesh lands in the target set before it, and the copy carries the white of the clear over
    // to the camera's texture.
    buffer.Execute();
    EXPECT_EQ(Drawing::Record().meshes.at(0).target, other);
    EXPECT_EQ(camera->targetTexture->fill, kWhite);
    EXPECT_FALSE(Drawing::ActiveTarget());
}

using TemporaryTexturesTest = WorldTest;

TEST_F(TemporaryTexturesTest, AreReusedThenDroppedAndMisuseIsReported) {
    // A height of 0 becomes 1, so the later request for 8 by 1 finds this texture.
    const Ref<RenderTexture> first = TemporaryTextures::Take({8, 0});
    EXPECT_EQ(first->Height(), 1);
    TemporaryTextures::Release(first);
    EXPECT_NE(ScopedTexture({8, 2}).Get(), first);
    // A scoped texture gives itself back at the end of its statement, so first is free again here
    // and one more Release is misuse.
    EXPECT_EQ(ScopedTexture({8, 1}).Get(), first);
    EXPECT_THAT(log.Lines(), IsEmpty());

    TemporaryTextures::Release(first);
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("not on loan")));

    const Ref<RenderTexture> kept = TemporaryTextures::Take({4, 4});
    // The Ref is thrown away at once, so nothing is left to release this texture with, unlike
    // kept. The idle first is dropped during the same frames.
    TemporaryTextures::Take({5, 5});
    Frames(3);
    EXPECT_FALSE(first);
    EXPECT_TRUE(kept);
    EXPECT_THAT(log.Warnings(), ElementsAre(HasSubstr("5 x 5 was never released")));
}

using MaterialTest = WorldTest;

TEST_F(MaterialTest, LoadsWithItsShaderFromFiles) {
    const TempFolder package;
    package.Write(
        "resources/Shaders/Fx/Glow.shader",
        R"({"name": "Fx/Glow", "queue": 3000, "properties": {"_Alpha": 0.5, "_Color": "#FFFFFF", "_MainTex": null}})");
    package.Write("resources/glow.mat",
                  R"({"properties": {"_Color": [1, 0, 0, 1]}, "shader": "Shaders/Fx/Glow.shader"})");
    BuiltIn::Open(package.Path());

    const Ref<Shader> shader = Shader::Find("Fx/Glow");
    const Ref<Material> material = BuiltIn::Load<Material>("glow");
    ASSERT_TRUE(shader && material);
    EXPECT_EQ(material->GetShader(), shader);
    EXPECT_EQ(material->GetFloat("_Alpha"), 0.5f);
    // The material's own value wins over the shader's white, although its file lists the
    // properties ahead of the shader.
    EXPECT_EQ(material->GetColor("_Color"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(material->RenderQueue(), 3000);
    EXPECT_TRUE(material->HasProperty("_MainTex"));
    material->SetFloat("_Other", 1);
    EXPECT_FALSE(material->HasProperty("_Other"));
    EXPECT_FALSE(Shader::Find("Fx/None"));
}

TEST_F(MaterialTest, ARendererCopiesOnceAndTheCopyOutlivesIt) {
    const auto shared = CreateAsset<Material>();
    shared->SetFloat("_Alpha", 1);
    const auto renderer = Make<MeshRenderer>();
    renderer->SetSharedMaterials({shared, nullptr});

    // The first call copies the shared material and later calls return that copy, while a clone of
    // the object gets another.
    const Ref<Material> own = renderer->OwnMaterial();
    EXPECT_EQ(own->GetFloat("_Alpha"), 1);
    own->SetFloat("_Alpha", 0);
    EXPECT_EQ(shared->GetFloat("_Alpha"), 1);
    EXPECT_THAT(renderer->OwnMaterials(), ElementsAre(own, nullptr));
    EXPECT_NE(Instantiate(renderer->Object())->GetComponent<Renderer>()->OwnMaterial(), own);

    // Setting a shared material drops the renderer's copy, so the next call makes a new one.
    renderer->SetSharedMaterial(shared);
    EXPECT_NE(renderer->OwnMaterial(), shared);
    DestroyImmediate(renderer->Object());
    EXPECT_TRUE(own);
}

}  // namespace
}  // namespace vokri::test
