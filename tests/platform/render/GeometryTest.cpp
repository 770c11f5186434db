/*
 * Checks mesh building, skinning and ray casts against figures worked out by hand. The mesh tests
 * mostly use a triangle on two bones, read from JSON. The ray tests share a ball in front of a
 * cube on the z axis, and FirstHit turns the nearest hit into a name, so a miss reads as an empty
 * string.
 */
#include "platform/content/Template.h"
#include "platform/device/Input.h"
#include "platform/io/Json.h"
#include "platform/render/Camera.h"
#include "platform/render/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/Matchers.h"
#include "tests/support/WorldTest.h"

namespace vokri::test {
namespace {

using namespace engine;
using testing::ElementsAre;

/// A triangle whose last corner hangs half on a second bone, which rests one unit up.
Ref<Mesh> SkinnedTriangle() {
    const auto mesh = CreateAsset<Mesh>();
    ReadAssetFields(*mesh, Json::Parse(R"({
        "vertices": [[0, 0, 0], [0, 2, 0], [2, 0, 0]], "subMeshes": [[0, 1, 2], [2, 1, 0]],
        "boneWeights": [{"bones": [0], "weights": [1, 0, 0, 0]}, {"bones": [1], "weights": [1, 0, 0, 0]},
                        {"bones": [0, 1], "weights": [0.5, 0.5, 0, 0]}],
        "bindPoses": [[1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1], [1,0,0,0, 0,1,0,-1, 0,0,1,0, 0,0,0,1]]})"),
                    "triangle.mesh");
    return mesh;
}

using MeshTest = WorldTest;

TEST_F(MeshTest, NormalsSurviveDegenerateAndTinyTriangles) {
    const auto mesh = CreateAsset<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {0, 0, 1e-3f}, {1e-3f, 0, 0}, {5, 5, 5}});
    // The first triangle's cross product is just 1e-6 long and must still be normalized. The
    // second uses corner 1 twice and has no area; corner 3 belongs to it alone and gets a zero
    // normal, not NaN.
    mesh->subMeshes = {{0, 1, 2, 1, 3, 1}};
    mesh->RecalculateNormals();
    EXPECT_THAT(mesh->normals, ElementsAre(Near(kUp), Near(kUp), Near(kUp), Vector3()));
    mesh->subMeshes = {{0, 1, -1}};
    EXPECT_THROW(mesh->RecalculateNormals(), std::out_of_range);
}

TEST_F(MeshTest, CombiningOffsetsVerticesAndBonesPerPiece) {
    const Ref<Mesh> plain = SkinnedTriangle(), mapped = SkinnedTriangle();
    mapped->uv.assign(3, {1, 1});
    const Ref<Mesh> all = Mesh::Combine({{plain, 0}, {mapped, 1}, {plain, 0}});
    // A piece brings 3 vertices and 2 bones, even when its mesh comes twice: [2, 1, 0] shifts by 3
    // to [5, 4, 3], and bone 1 of vertex 7 by 4 to 5. Missing uv become zeros.
    EXPECT_THAT(all->subMeshes, ElementsAre(ElementsAre(0, 1, 2), ElementsAre(5, 4, 3), ElementsAre(6, 7, 8)));
    EXPECT_EQ(all->bindPoses.size(), 6u);
    EXPECT_EQ(all->boneWeights.at(7).bones[0], 5);
    ASSERT_EQ(all->uv.size(), 9u);
    EXPECT_THAT(std::vector({all->uv[2].x, all->uv[3].x, all->uv[6].x}), ElementsAre(0, 1, 0));
    EXPECT_EQ(all->GetBounds(), Bounds::FromMinMax({0, 0, 0}, {2, 2, 0}));
}

TEST_F(MeshTest, BakesThePoseRelativeToTheObject) {
    const auto renderer = Make<SkinnedMeshRenderer>();
    const Ref<Transform> root = renderer->GetTransform();
    const Ref<Transform> arm = SceneObject::Create("Arm", root)->GetTransform();
    root->SetPosition({10, 0, 0});
    root->SetEulerAngles({0, 90, 0});
    arm->SetLocalPosition({0, 1, 0});
    arm->SetLocalEulerAngles({0, 0, 90});
    renderer->mesh = SkinnedTriangle();
    renderer->bones = {root, arm};
    // These are the bounds of the mesh at rest, moved with the object: x from 0 to 2 becomes z
    // from 0 to -2, and the bent arm does not count.
    EXPECT_THAT(renderer->WorldBounds().center, Near(Vector3(10, 1, -1)));
    EXPECT_THAT(renderer->WorldBounds().extents, Near(Vector3(0, 1, 1)));

    const auto baked = CreateAsset<Mesh>();
    renderer->Bake(*baked);
    // Corner 1 at (0, 2, 0) is (0, 1, 0) to the resting arm, turns to (-1, 0, 0) and moves up by
    // 1. Corner 2 averages (2, 0, 0) from the root and (1, 3, 0) from the arm.
    EXPECT_THAT(baked->Vertices(), ElementsAre(Near(Vector3()), Near(Vector3(-1, 1, 0)), Near(Vector3(1.5f, 1.5f, 0))));
    DestroyImmediate(arm->Object());
    renderer->Bake(*baked);
    // Without its bone the corner falls back to its place at rest.
    EXPECT_THAT(baked->Vertices()[1], Near(Vector3(0, 2, 0)));
}

struct Pressed : Component, PressListener {
    void OnPressed() override { ++count; }

    int count = 0;
};

/// Along +z: a ball of radius 1 at 5, then a cube of side 2 at 10 that shows an edge.
struct RayTest : WorldTest {
    Ref<SceneObject> cube = Spawn(R"({"name": "Cube", "components": [{"BoxCollider": {}}]})");
    Ref<SceneObject> ball = Spawn(R"({"name": "Ball", "components": [{"SphereCollider": {"center": [0, 0, 5]}}]})");

    RayTest() {
        // The largest scale sets the radius, 0.5 * 2 = 1, while the centre stays at z = 5.
        ball->GetTransform()->SetLocalScale({2, 1, 1});
        cube->GetTransform()->SetPosition({0, 0, 10});
        cube->GetTransform()->SetEulerAngles({0, 45, 0});
        cube->GetTransform()->SetLocalScale(Vector3(2));
    }

    static std::string FirstHit(Ray ray, float maxDistance = kInfinity) {
        const auto hit = CastRay(ray, maxDistance);
        return hit ? hit->collider->Name() : "";
    }
};

TEST_F(RayTest, HitsComeNearestFirst) {
    const std::vector<RayHit> hits = CastRayThrough({{}, {0, 0, 3}});
    ASSERT_EQ(hits.size(), 2u);
    // Distance is in world units although the direction is 3 long.
    EXPECT_NEAR(hits[0].distance, 4, 1e-4f);
    EXPECT_THAT(hits[1].point, Near(Vector3(0, 0, 10 - std::sqrt(2.0f))));
}

TEST_F(RayTest, SkipsWhatIsBehindAroundOutOfReachOrSwitchedOff) {
    EXPECT_EQ(FirstHit({{}, kForward}), "Ball");
    EXPECT_EQ(FirstHit({{}, -kForward}), "");
    EXPECT_EQ(FirstHit({{}, {}}), "");
    EXPECT_EQ(FirstHit({{}, kForward}, 3.9f), "");
    // At 1.2 the ray passes the ball but meets the turned cube, which reaches 1.41 sideways.
    // Upwards the cube reaches 1, so the next ray misses both.
    EXPECT_EQ(FirstHit({{1.2f, 0, 0}, kForward}), "Cube");
    EXPECT_EQ(FirstHit({{0, 1.2f, 0}, kForward}), "");
    // A collider that the ray starts inside is not hit.
    EXPECT_EQ(FirstHit({{0, 0, 4.5f}, kForward}), "Cube");
    EXPECT_EQ(FirstHit({{0, 0, 10}, -kForward}), "Ball");
    // A cast that names no layers leaves out layer 2.
    ball->SetLayer(2);
    cube->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(FirstHit({{}, kForward}), "");
}

TEST_F(RayTest, APressReachesTheNearestColliderOnce) {
    Make<Camera>();
    const auto front = ball->AddComponent<Pressed>(), back = cube->AddComponent<Pressed>();
    Input::InjectMouseMove({640, 360});
    // The button stays down for three frames, yet that is one press.
    Input::InjectMouseButton(MouseButton::Left, true);
    Frames(3);
    EXPECT_EQ(front->count, 1);
    EXPECT_EQ(back->count, 0);
}

}  // namespace
}  // namespace vokri::test
