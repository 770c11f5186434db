/*
 * Runs frames of a small test world and checks screen effects, mesh baking, gyroscope tilt and box
 * outlines by what they leave behind. Objects are built from JSON, stepped with Frames, and then
 * compared through Drawing::Record(), their transforms or the log. The baking and bounds tests
 * share the mesh "box" from MeshTest, so their expected positions follow from its two corners and
 * must be worked out again if it changes.
 */
#include "platform/device/Input.h"
#include "platform/render/Collider.h"
#include "platform/render/Drawing.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "scenekit/render/BakeSkinnedMeshRenderer.h"
#include "scenekit/render/GyroController.h"
#include "scenekit/render/MeshBounds.h"
#include "scenekit/render/ScreenEffects.h"
#include "tests/scenekit/vfx/VfxTest.h"

namespace vokri::test {
namespace {

using namespace engine;
using namespace DudoDod;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

using ScreenEffects = VfxTest;

TEST_F(ScreenEffects, TheRadialBlurPassesItsValuesWithEveryPicture) {
    const auto blur = With<Effect::RadiaBlur>(R"({"RadiaBlur": {"blurMat": "mat", "CenterX": 0.25, "CenterY": 0.75}})");
    Frames(1);
    blur->Level = 40;
    Frames(1);
    const auto& copies = Drawing::Record().copies;
    ASSERT_THAT(copies, SizeIs(1));
    EXPECT_EQ(copies[0].material, material);
    EXPECT_EQ(copies[0].pass, kAllPasses);
    for (const auto& [name, value] :
         {std::pair("_Level", 40.0f), {"_CenterX", 0.25f}, {"_CenterY", 0.75f}, {"_BufferRadius", 0.5f}})
        EXPECT_EQ(material->GetFloat(name), value) << name;
}

TEST_F(ScreenEffects, TheBrokenScreenDrawsThroughATemporaryOfTheSameSize) {
    With<Effect::ScreenBroken>(R"({"ScreenBroken": {"brokenMat": "mat"}})");
    Frames(1);
    const auto& copies = Drawing::Record().copies;
    ASSERT_THAT(copies, SizeIs(2));
    // The incoming picture becomes the material's main texture, is drawn with pass 0 into a
    // temporary, and is then copied on without a material. The temporary has to be given back, or
    // it would still count as on loan below.
    EXPECT_EQ(material->MainTexture(), copies[0].source);
    EXPECT_EQ(copies[0].material, material);
    EXPECT_EQ(copies[0].pass, 0);
    EXPECT_EQ(copies[0].destination->Desc(), (RenderTextureDesc{1280, 720}));
    EXPECT_EQ(copies[1].source, copies[0].destination);
    EXPECT_FALSE(copies[1].material || copies[1].destination);
    EXPECT_EQ(TemporaryTextures::OnLoan(), 0u);
}

TEST_F(ScreenEffects, WithoutAMaterialThePicturePassesUnchanged) {
    // Neither effect has a material, yet each must still copy the picture on, because a skipped
    // copy would break the chain. The last copy has no destination, which marks the end of that
    // chain.
    With<Camera>(R"({"RadiaBlur": {}}, {"ScreenBroken": {}})");
    Frames(1);
    ASSERT_THAT(Drawing::Record().copies, SizeIs(2));
    for (const ImageCopy& copy : Drawing::Record().copies) EXPECT_FALSE(copy.material);
    EXPECT_FALSE(Drawing::Record().copies[1].destination);
}

/// Has the asset "box", a mesh from the origin to (2, 1, 1) that its one bone moves.
class MeshTest : public VfxTest {
protected:
    MeshTest() {
        const Ref<Mesh> box = CreateAsset<Mesh>();
        box->SetVertices({{0, 0, 0}, {2, 1, 1}});
        // Both vertices hang fully on bone 0 and the bind pose is the identity, so a baked vertex
        // is just the bone's matrix applied to the mesh vertex.
        box->boneWeights.assign(2, {{0}, {1, 0, 0, 0}});
        box->bindPoses = {Matrix4(1)};
        assets["box"] = box;
    }
};

class MeshBaking : public MeshTest {
protected:
    Ref<MeshHolder> Copy() const { return SceneObject::Find("/BakeSkinnedMeshRenderer")->GetComponent<MeshHolder>(); }

    Ref<BakeSkinnedMeshRenderer> baker = With<BakeSkinnedMeshRenderer>(
        R"({"Transform": {"localPosition": [7, 0, 0], "localRotation": [0, 90, 0]}},
           {"SkinnedMeshRenderer": {"mesh": "box", "materials": ["mat"], "bones": ["Bone"]}},
           {"BakeSkinnedMeshRenderer": {"m_skillRenderer": ""}})",
        R"({"name": "Bone"})");
};

TEST_F(MeshBaking, ShowsEachPoseAtTheOriginInOneMeshThatOutlivesTheBaker) {
    Frames(1);
    const size_t entities = world.EntityCount();
    baker->GetTransform()->Find("Bone")->SetLocalPosition({0, 3, 0});
    // Three more frames with a new pose must add no entity, so the baker has to refill its one
    // mesh instead of creating another.
    Frames(3);
    EXPECT_EQ(world.EntityCount(), entities);

    Destroy(baker->Object());
    Frames(2);
    // The bone lifts (2, 1, 1) to (2, 4, 1), and the baker's quarter turn about y takes that to
    // (1, 4, -2). The baker's own position is left out; with it x would be 8.
    EXPECT_THAT(Copy()->GetTransform()->TransformPoint(Copy()->mesh->Vertices()[1]), Near(Vector3(1, 4, -2)));
    EXPECT_EQ(Copy()->GetComponent<MeshRenderer>()->SharedMaterial(), material);
}

TEST_F(MeshBaking, RestsWithoutItsRendererOrItsCopy) {
    const auto skin = std::exchange(baker->m_skillRenderer, nullptr);
    Frames(1);
    EXPECT_FALSE(Copy()->mesh);

    baker->m_skillRenderer = skin;
    Frames(1);
    const Ref<Mesh> baked = Copy()->mesh;
    ASSERT_TRUE(baked);
    // The baker has to get through a frame without its copy. Once both are gone the mesh must be
    // gone too, whereas in the test above a living copy keeps it.
    DestroyImmediate(Copy()->Object());
    Frames(1);
    DestroyImmediate(baker);
    Frames(1);
    EXPECT_FALSE(baked);
}

class GyroTilt : public VfxTest {
protected:
    Vector3 AnglesAfter(int frames, Vector3 rate) {
        Input::InjectRotationRate(rate);
        Frames(frames);
        return gyro->GetTransform()->LocalEulerAngles();
    }

    Ref<GyroController> gyro =
        With<GyroController>(R"({"Transform": {"localRotation": [10, 20, 30]}}, {"GyroController": {}})");
};

// Here a rate of 10 turns the object by 1.5 degrees a frame, and the rate about z has no effect.
// After six frames the sum is 9 degrees, but x stops 4 and y stops 6 from its start. Three frames
// back leave a sum of 4.5, so x still shows its limit of 14 while y shows 20 - 4.5 = 15.5.
TEST_F(GyroTilt, LimitsTheTiltButRemembersTheWholeTurn) {
    EXPECT_THAT(AnglesAfter(2, {10, -10, 5}), Near(Vector3(13, 17, 30)));
    EXPECT_THAT(AnglesAfter(4, {10, -10, 5}), Near(Vector3(14, 14, 30)));
    EXPECT_THAT(AnglesAfter(3, {-10, 10, 0}), Near(Vector3(14, 15.5f, 30)));
}

TEST_F(GyroTilt, LockingSnapsBackAndUnlockingEasesToTheOldTilt) {
    gyro->setLocked(true);
    EXPECT_THAT(AnglesAfter(1, {0, 20, 0}), Near(Vector3(10, 23, 30))) << "the first frame unlocks";
    gyro->setLocked(true);
    EXPECT_FALSE(Input::IsGyroscopeEnabled());
    EXPECT_THAT(AnglesAfter(2, {0, 20, 0}), Near(Vector3(10, 20, 30)));

    // The tilt before the lock was 3 degrees, and the locked frames added nothing to it. At a
    // restore rate of 0.1 one frame covers a tenth of the way, from 20 to 20.3.
    gyro->setLocked(false);
    gyro->mRestoreRate = 0.1f;
    EXPECT_THAT(AnglesAfter(1, {0, 0, 0}), Near(Vector3(10, 20.3f, 30), 0.01f));
}

class BoundsView : public MeshTest {
protected:
    /// On its own target, which stands at (10, 0, 0). A child 5 higher has the same mesh and renderers.
    Ref<MeshBounds> View(const std::string& settings) {
        const std::string drawn = R"({"MeshHolder": {"mesh": "box"}}, {"MeshRenderer": {}},
                                     {"SkinnedMeshRenderer": {"mesh": "box"}})";
        return With<MeshBounds>(
            R"({"Transform": {"localPosition": [10, 0, 0]}}, {"MeshBounds": {"color": "#FFFFFF", "m_goTarget": "", )" +
                settings + "}}, " + drawn,
            R"({"name": "Child", "components": [{"Transform": {"localPosition": [0, 5, 0]}}, )" + drawn + "]}");
    }

    static std::vector<DebugLine> Lines(Color color) {
        std::vector<DebugLine> lines = Drawing::Record().lines;
        std::erase_if(lines, [&](const DebugLine& line) { return line.color != color; });
        return lines;
    }

    /// The twelve white lines are the edges of this box.
    void ExpectOutline(Vector3 min, Vector3 max) {
        Frames(1);
        std::vector<Vector3> ends;
        // A box has four edges along each axis, so the lengths must add up to four times its size,
        // such as (8, 4, 4) for a box of (2, 1, 1). This catches diagonals, which the extremes
        // alone would let pass.
        Vector3 lengths(0);
        for (const DebugLine& line : Lines(kWhite)) {
            ends.insert(ends.end(), {line.from, line.to});
            lengths += glm::abs(line.to - line.from);
        }
        EXPECT_THAT(ends, SizeIs(24));
        EXPECT_THAT(BoundsAround(ends).Min(), Near(min));
        EXPECT_THAT(BoundsAround(ends).Max(), Near(max));
        EXPECT_THAT(lengths, Near(4.0f * (max - min)));
    }
};

// The turned cases pivot on the object's position (10, 0, 0). With the local box and 90 degrees
// about y, the corner (2, 1, 1) lies (-8, 1, 1) from the pivot, turns to (1, 1, 8) and ends at
// (11, 1, 8). Without m_bUseLocal the centre moves from (11, 0.5, 0.5) to (10.5, 0.5, -1) while
// the size stays (2, 1, 1). The last case fixes the order of the turns: x comes before z.
TEST_F(BoundsView, EachKindIsOutlinedInItsOwnSpace) {
    const struct {
        const char* settings;
        Vector3 min, max;
    } cases[] = {
        {R"("m_meshType": 0, "m_bIncludeChilds": true)", {0, 0, 0}, {2, 1, 1}},
        {R"("m_meshType": 1)", {20, 0, 0}, {22, 1, 1}},
        {R"("m_meshType": 1, "m_bIncludeChilds": true)", {20, 0, 0}, {22, 6, 1}},
        {R"("m_meshType": 2, "m_bIncludeChilds": true)", {10, 0, 0}, {12, 6, 1}},
        {R"("m_meshType": 2, "m_bUseLocal": true)", {0, 0, 0}, {2, 1, 1}},
        {R"("m_meshType": 2, "m_v3EulerAngles": [0, 90, 0])", {9.5f, 0, -1.5f}, {11.5f, 1, -0.5f}},
        {R"("m_meshType": 2, "m_v3EulerAngles": [0, 90, 0], "m_bUseLocal": true)", {10, 0, 8}, {11, 1, 10}},
        {R"("m_meshType": 2, "m_v3EulerAngles": [90, 0, 90], "m_bUseLocal": true)", {10, -10, 0}, {11, -8, 1}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.settings);
        const Ref<MeshBounds> view = View(each.settings);
        ExpectOutline(each.min, each.max);
        // A view left alive would draw its own edges into the next case and spoil the count of 24
        // ends.
        DestroyImmediate(view->Object());
    }
}

TEST_F(BoundsView, ASkinnedBoxFollowsItsRootBone) {
    const auto view = View(R"("m_meshType": "SkinnedMeshRenderer", "m_bUseLocal": true, "m_bAutoRotation": true)");
    const Ref<Transform> bone = SceneObject::Create("Bone")->GetTransform();
    bone->SetEulerAngles({0, 0, 90});
    bone->SetLocalScale({2, 1, 1});
    // The bone's scale stretches the box from 2 to 4 about its unchanged centre at x = 1, so
    // locally x runs from -1 to 3. The quarter turn about z sends (x, y) to (-y, x), which makes
    // that the y range of the outline.
    view->skinnedMeshRenderer()->rootBone = bone;
    ExpectOutline({-1, -1, 0}, {0, 3, 1});
    EXPECT_THAT(log.Lines(),
                ElementsAre("zAxis1: (0.00, 0.00, 1.00), xAxis2: (0.00, 1.00, 0.00), yAxis3: (-1.00, 0.00, 0.00)"));
    EXPECT_THAT(Lines({1, 0, 0, 1}).at(0).to, Near(Vector3(-0.5f, 3, 0.5f)));

    log.Clear();
    view->PrintBounds();
    ASSERT_THAT(log.Lines(), SizeIs(3));
    EXPECT_EQ(log.Lines()[1],
              "本地中心点: (1.00, 0.50, 0.50)\n本地尺  寸: (4.00, 1.00, 1.00)\n本地范  围: (2.00, 0.50, 0.50)\n"
              "本地最小值: (-1.00, 0.00, 0.00)\n本地最大值: (3.00, 1.00, 1.00)");
    EXPECT_EQ(log.Lines()[2],
              "A: (0.00, 0.00, 1.00)\nB: (0.00, 0.00, 1.00)\nC: (1.00, 0.00, 0.00)\nD: (1.00, 0.00, 0.00)");
}

TEST_F(BoundsView, ProbesForTheNearestThingToItsRight) {
    constexpr Color kYellow{1, 1, 0, 1};
    const auto view = View(R"("m_meshType": "Mesh")");
    Frames(1);
    EXPECT_THAT(Lines(kYellow), IsEmpty());

    Make<SphereCollider>()->center = {5, 0.25f, 0.75f};
    Frames(1);
    ASSERT_THAT(Lines(kYellow), SizeIs(1));
    EXPECT_THAT(Lines(kYellow)[0].from, Near(Vector3(2, 0.25f, 0.75f)));
    EXPECT_THAT(Lines(kYellow)[0].to, Near(Vector3(4.5f, 0.25f, 0.75f)));

    view->m_goTarget = nullptr;
    log.Clear();
    Frames(1);
    EXPECT_THAT(log.Lines(), IsEmpty());
    const Vector3 start{0, 0.25f, 0.75f};
    // With such a step a walk across the face would not advance. NaN also fails every comparison,
    // so a check like step <= 0 would let it through. The three calls must return without drawing.
    for (const float step : {0.0f, -1.0f, NAN}) view->Detect(start, start + kUp, {}, start, kRight, 8, step);
    EXPECT_THAT(Drawing::Record().lines, IsEmpty());
    view->Detect(start, start + kUp, {}, start, kRight, 8, 0.5f);
    EXPECT_THAT(Lines(kYellow).at(0).from, Near(start)) << "a face without depth";
}

}  // namespace
}  // namespace vokri::test
