/*
 * Checks a set of static scene helpers and a component that builds flat warning meshes. The
 * helpers are called directly on points, canvases, particle systems and texts made for each case.
 * The mesh tests call a setter on one SectorEarlyWarn3 and then read the mesh from the MeshHolder
 * beside it, vertex by vertex. Those expectations include the order of vertices and triangles, so
 * another layout fails even if it looks the same.
 */
#include "scenekit/tools/GameTools.h"

#include <cmath>

#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphics/Text.h"
#include "scenekit/tools/SectorEarlyWarn3.h"
#include "tests/scenekit/vfx/VfxTest.h"
#include "tests/support/FixedFont.h"

namespace vokri::GameBase::GameTools {
namespace {

using namespace engine;
using test::Near;
using testing::ElementsAre;

class SceneUtilities : public test::VfxTest {
protected:
    Ref<Transform> At(Vector3 position, const Ref<Transform>& parent = nullptr) {
        const Ref<Transform> transform = SceneObject::Create("Point", parent)->GetTransform();
        transform->SetLocalPosition(position);
        return transform;
    }
};

TEST_F(SceneUtilities, CircleMeetsRectangleAlongItsSidesAndRoundItsCorners) {
    const std::pair<Vector2, bool> cases[] = {
        {{0, 0}, true},     {{2.5f, 0}, true},    {{3.5f, 0}, false},     {{0, -1.9f}, true},
        {{0, 2.5f}, false}, {{2.6f, 1.6f}, true}, {{-2.8f, 1.8f}, false},
    };
    // A rectangle of 4 by 2, also turned and moved.
    for (const Vector2& along : {Vector2(1, 0), Vector2(0.6f, 0.8f)}) {
        // The rectangle is passed as its centre and the midpoints of two neighbouring sides, which
        // lets it be turned. For the offset (-2.8, 1.8) the nearest corner is (0.8, 0.8) away, a
        // distance of 1.13, so a circle of radius 1 misses it even though it would meet a box
        // grown by 1 on each side.
        const Vector2 centre(5, -3), across(-along.y, along.x), p1 = centre + along * 2.0f, p2 = centre + across;
        for (const auto& [offset, expected] : cases) {
            const Vector2 c = centre + along * offset.x + across * offset.y;
            EXPECT_EQ(GameTools::IsCircleIntersectRectangle(c.x, c.y, 1, centre.x, centre.y, p1.x, p1.y, p2.x, p2.y),
                      expected)
                << offset.x << ", " << offset.y;
        }
    }
    EXPECT_FALSE(std::isfinite(GameTools::DistanceFromPointToLine(0, 0, 1, 1, 1, 1)));
}

TEST_F(SceneUtilities, MeasureDirectionsAnglesAndDistances) {
    // The product of these two values underflows to zero in a float, so the signs have to be
    // compared one by one. Zero is opposite to nothing.
    EXPECT_TRUE(GameTools::IsContrastX({1e-30f, 0, 0}, {-1e-30f, 0, 0}));
    EXPECT_FALSE(GameTools::IsContrastX({0, 0, 0}, {-1, 0, 0}));
    // The angle is measured from the y axis: x is 2 sin 30 and y is 2 cos 30.
    EXPECT_THAT(GameTools::GetUAnglePos(30, 2), Near(Vector3(1, 1.732f, 0)));

    const std::pair<Vector3, float> angles[] = {
        {{2, 0, 2}, 45}, {{-3, 0, 0}, -90}, {{0, 1, 1}, -45}, {{0, 0, -1}, -180}, {{0, 0, 1}, -0.0f}};
    for (const auto& [to, expected] : angles) {
        const float angle = GameTools::GetPositionAngle(At({1, 1, 1}), At(to + 1.0f));
        EXPECT_NEAR(angle, expected, 0.01f);
        // A target that is not to the right gets a negative angle, even straight ahead, where the
        // result is -0. EXPECT_NEAR cannot tell that from 0, so the sign bit is compared as well.
        EXPECT_EQ(std::signbit(angle), std::signbit(expected));
    }

    const Ref<Transform> child = At({3, 0, 0}, At({0, 4, 0}));
    EXPECT_EQ(GameTools::DistanceTrans(child, At({})), 5);
    EXPECT_EQ(GameTools::DistanceLocal(child, At({})), 3);
    EXPECT_EQ(GameTools::DistanceTransFloats(child, 3, 4, 2), 2);

    // At a distance of 10 the view reaches 5.77 up, so this is at 0.93 of the viewport.
    EXPECT_TRUE(GameTools::IsInView({0, 5, 10}, mainCamera, 0.05f));
    EXPECT_FALSE(GameTools::IsInView({0, 5, 10}, mainCamera, 0.1f));
    EXPECT_FALSE(GameTools::IsInView({0, 0, -10}, mainCamera, 0.1f));
}

TEST_F(SceneUtilities, FindCanvasPassesOverThoseThatDoNotWork) {
    const Ref<SceneObject> root = Spawn(R"({"name": "Root", "components": [{"Canvas": {}}], "children": [
        {"name": "Off", "components": [{"Canvas": {"enabled": false}}], "children": [
            {"name": "Hidden", "active": false, "components": [{"Canvas": {}}]}]}]})");
    const Ref<SceneObject> hidden = GameTools::FindChild(root->GetTransform(), "Hidden")->Object();
    // The search starts at an inactive canvas, passes a disabled one and ends at the root. Once
    // the first is active, it is itself the answer.
    EXPECT_EQ(GameTools::FindCanvas(hidden, true), root->GetComponent<Canvas>());
    hidden->SetActive(true);
    EXPECT_EQ(GameTools::FindCanvas(hidden, false), hidden->GetComponent<Canvas>());
    EXPECT_FALSE(GameTools::FindCanvas(mainCamera->Object(), true));
}

TEST_F(SceneUtilities, ParticleSwitchesPassOverHiddenSystems) {
    const auto flame =
        With<ParticleSystem>(R"({"ParticleSystem": {"separateRotationAxes": true, "simulatesInWorld": true}})", R"(
        {"name": "Smoke", "components": [{"ParticleSystem": {"separateRotationAxes": true}}]},
        {"name": "Spark", "active": false, "components": [{"ParticleSystem": {}}]})");
    const Ref<SceneObject> effect = flame->Object();
    const auto all = effect->GetComponentsInChildren<ParticleSystem>(Inactive::Include);
    const auto smoke = all[1], spark = all[2];

    EXPECT_THAT(GameTools::GetLoopParticleSystems(effect->GetTransform(), false), ElementsAre(flame, smoke));
    // The search also switches looping off on the systems it returns. The hidden one is left
    // alone.
    EXPECT_TRUE(!smoke->looping && spark->looping);
    GameTools::PlayParticleSystems(effect, false);
    EXPECT_FALSE(flame->IsPlaying() || smoke->IsPlaying());
    GameTools::PlayParticleSystems(effect, true);
    Frames(1);
    EXPECT_GT(smoke->Elapsed(), 0);
    GameTools::ScaleShurikenSystems(effect, 3);
    // Scaling multiplies the start size and starts the system again from zero, which is why a
    // frame had to pass first.
    EXPECT_TRUE(smoke->IsPlaying() && smoke->Elapsed() == 0 && smoke->startSize == 3 && spark->startSize == 1);

    GameTools::SetObjectParticleEuler(effect, nullptr, {0, 90, 0});
    EXPECT_THAT(flame->startRotation, Near(Vector3(0, 0, -1.571f)));
    mainCamera->GetTransform()->SetEulerAngles({0, 30, 0});
    GameTools::SetObjectParticleEuler(effect, mainCamera->GetTransform(), {0, 90, 0});
    // The result is -30 degrees in radians. It comes from the camera's angle, and the 90 passed in
    // counts just when no camera is given. The smoke keeps 0 because it does not simulate in the
    // world.
    EXPECT_THAT(flame->startRotation, Near(Vector3(0, 0, -0.5236f)));
    EXPECT_EQ(smoke->startRotation.z, 0);

    EXPECT_EQ(GameTools::GetActParticleSystems(effect, true), all);
    EXPECT_TRUE(spark->IsPlaying());
}

TEST_F(SceneUtilities, OnlyCompleteSpansLoseTheirMarkup) {
    const std::pair<const char*, const char*> cases[] = {
        {"<color=#F00>红</color> a <b>b</b> <size=9>c</size>", "红 a b c"},
        {"<b><color=red>x</color></b><b>open", "x<b>open"},
        {"<color=red>a<color=blue>b</color>c</color>", "abc</color>"},
        {"a<br>b</b>", "ab"},
        {"<i>a</i>", "<i>a</i>"},
        {"<i=1>a</i>", "a"},
        {"<b>a\nb</b>", "<b>a\nb</b>"},
        {"<b>a\rb</b>", "a\rb"},
    };
    // A tag goes if its partner follows on the same line, so "<b>open" stays, and a line feed
    // between the two keeps both while a carriage return does not. Tag names are matched loosely:
    // "<br>" opens a span that "</b>" closes. Nested spans of one kind leave a closing tag over.
    for (const auto& [rich, plain] : cases) EXPECT_EQ(GameTools::GetNoneRichText(rich), plain);
}

TEST_F(SceneUtilities, WidthCountsCharactersAndMarkupOnlyWhereItIsShown) {
    test::FixedFont::Install();
    const auto text = With<Text>(R"({"Text": {"fontSize": 20}})");
    // At size 20 the letter a is 10 wide, and the other two characters add 40. With markup
    // counted, "<b>a</b>" has eight characters and measures 80. Bold adds 1 to each letter, so
    // "ab" becomes 22.
    EXPECT_EQ(GameTools::GetCharacterWidthInText(text, "<b>a中😀</b>", true), 50);
    EXPECT_EQ(GameTools::GetCharacterWidthInText(text, "<b>a</b>", false), 80);
    text->SetRichText(false);
    EXPECT_EQ(GameTools::GetCharacterWidthInText(text, "<b>a</b>", true), 80);
    text->SetStyle(FontStyle::Bold);
    EXPECT_EQ(GameTools::GetCharacterWidthInText(text, "ab", true), 22);
}

class WarningArea : public test::VfxTest {
protected:
    Ref<Mesh> Shown() const { return area->GetComponent<MeshHolder>()->mesh; }
    /// Each vertex as (x, z, u, v).
    static void ExpectVertices(const Mesh& mesh, const std::vector<Vector4>& expected) {
        ASSERT_EQ(mesh.Vertices().size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_THAT(mesh.Vertices()[i], Near(Vector3(expected[i].x, 0, expected[i].y))) << i;
            EXPECT_THAT(mesh.uv.at(i), Near(Vector2(expected[i].z, expected[i].w))) << i;
        }
    }

    Ref<SectorEarlyWarn3> area = With<SectorEarlyWarn3>(R"({"SectorEarlyWarn3": {"Radius": 2}}, {"MeshHolder": {}})");
};

TEST_F(WarningArea, RectangleIsAnOutlineOfFourStrips) {
    EXPECT_EQ(Shown()->GetBounds().center, Vector3(0.5f, 0, 0));
    area->setRect(4, 3);
    // The first size runs along z from -2 to 2 and the second along x from 0 to 3. Each strip is
    // 0.1 wide and has four vertices of its own, so strip n uses the indices from 4n on. The
    // texture's v is 0.2 on the outer edge and 0.8 on the inner one.
    ExpectVertices(*Shown(), {{0, -2, 0, .2},
                              {0, 2, 1, .2},
                              {.1, 2, 1, .8},
                              {.1, -2, 0, .8},
                              {3, -2, 0, .2},
                              {3, 2, 1, .2},
                              {2.9, 2, 1, .8},
                              {2.9, -2, 0, .8},
                              {0, -2, 0, .2},
                              {3, -2, 1, .2},
                              {3, -1.9, 1, .8},
                              {0, -1.9, 0, .8},
                              {0, 2, 0, .2},
                              {3, 2, 1, .2},
                              {3, 1.9, 1, .8},
                              {0, 1.9, 0, .8}});
    EXPECT_THAT(Shown()->subMeshes[0],
                ElementsAre(0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4, 8, 9, 10, 10, 11, 8, 12, 13, 14, 14, 15, 12));
}

TEST_F(WarningArea, SectorHasEdgeWedgesUnlessItIsAFullRing) {
    area->setSector2(6, 3, 90, 2);
    // Two segments need three spokes, at 45, 0 and -45 degrees, each with an outer and an inner
    // vertex: 6 cos 45 = 4.2426 and 3 cos 45 = 2.1213. The texture's u is x + 1. The last six
    // vertices are two thin wedges from the origin along the straight edges, 5.98 long and so just
    // short of the outer radius.
    ExpectVertices(*Shown(), {{4.2426, 4.2426, 5.2426, .002},
                              {2.1213, 2.1213, 3.1213, .998},
                              {6, 0, 7, .002},
                              {3, 0, 4, .998},
                              {4.2426, -4.2426, 5.2426, .002},
                              {2.1213, -2.1213, 3.1213, .998},
                              {0, 0, .8, .23},
                              {4.2285, 4.2285, 0, .23},
                              {4.4346, 4.0119, 0, .8},
                              {0, 0, .8, .23},
                              {4.2285, -4.2285, 0, .23},
                              {4.4346, -4.0119, 0, .8}});
    EXPECT_THAT(Shown()->subMeshes[0], ElementsAre(0, 3, 1, 2, 3, 0, 2, 5, 3, 4, 5, 2, 6, 7, 8, 9, 10, 11));

    area->setSector(4, 360, 60);
    // Sixty segments need 61 spokes of two vertices and six indices each per segment. A full ring
    // has no straight edges, so no wedges are added.
    EXPECT_EQ(Shown()->Vertices().size(), 122u);
    EXPECT_EQ(Shown()->subMeshes[0].size(), 360u);

    // A negative count is treated as zero, which leaves one spoke at 180 degrees, half of the full
    // angle.
    for (const int segments : {0, -5, INT_MIN}) {
        area->setSector(4, 360, segments);
        ExpectVertices(*Shown(), {{-4, 0, -3, .002}, {-3.5, 0, -2.5, .998}});
    }
    // Twice one more than INT_MAX does not fit an int, so the count is refused. The mesh shown
    // before must survive the exception.
    EXPECT_THROW(area->setSector(4, 360, INT_MAX), std::invalid_argument);
    EXPECT_TRUE(Shown());
}

TEST_F(WarningArea, FreesItsOwnMeshesAndNoOthers) {
    const Ref<Mesh> handedOut = area->CreateSector(2, 1, 90, 4);
    const size_t entities = world.EntityCount();
    // The new sector replaces the first mesh, which must be freed for the count to hold. The twin
    // then builds and frees a rectangle of its own, without taking the mesh it was cloned with or
    // the one handed to the caller.
    area->setSector(4, 90, 4);
    const Ref<SceneObject> twin = Instantiate(area->Object());
    twin->GetComponent<SectorEarlyWarn3>()->setRect(1, 1);
    DestroyImmediate(twin);
    EXPECT_EQ(world.EntityCount(), entities);
    EXPECT_TRUE(Shown() && handedOut);
}

}  // namespace
}  // namespace vokri::GameBase::GameTools
