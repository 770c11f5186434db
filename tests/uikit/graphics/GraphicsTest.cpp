/*
 * Builds the kit's own graphics from JSON settings and compares their vertices, and for fans also
 * their indices, with values worked out by hand from the rectangle, pivot and texture window. Some
 * cases instead check pointer hits, native sizes or texture windows that change over simulated
 * frames. Unlike meshes that have passed through an effect, these keep shared vertices, so a plain
 * raw image has four, in the order lower left, upper left, upper right, lower right. Settings
 * written to plain fields need `MarkMeshDirty` before the next build.
 */
#include "platform/render/Material.h"
#include "platform/ui/graphics/DrawList.h"
#include "tests/support/MeshTest.h"
#include "uikit/Types.h"
#include "uikit/graphics/SimpleGraphics.h"
#include "uikit/graphics/UICircleRawImage.h"
#include "uikit/graphics/UIRadarChart.h"
#include "uikit/graphics/UIRawImage.h"
#include "uikit/graphics/UIRoundedImage.h"
#include "uikit/graphics/UISkewRawImage.h"
#include "uikit/graphics/UITiledRawImage.h"
#include "uikit/graphics/UVAnimators.h"

namespace vokri::DudoDod::UIWidgetKit {
namespace {

using namespace engine;
using test::Near;
using testing::ElementsAre;

class KitGraphics : public test::MeshTest {
protected:
    // Has to run before any test places a graphic, since the JSON refers to the types by name.
    KitGraphics() { RegisterUIKitTypes(); }
};

TEST_F(KitGraphics, AnEllipseIsAFanAboutThePivot) {
    // The pivot is the lower left corner, yet the ellipse is centred on it and so reaches outside
    // the rectangle, down to x = -100 and y = -50. The rim starts at the top and runs
    // anticlockwise.
    const auto image = Place<UIRoundedImage>(
        {200, 100}, R"({"UIRoundedImage": {"sprite": "sprite", "m_clipType": "Rounded", "m_iSegments": 4}})", {0, 0});
    ExpectVertices(Built(image), 5,
                   {{0, {0, 0}, {0.5f, 0.75f}},
                    {1, {0, 50}, {0.5f, 1}},
                    {2, {-100, 0}, {0.25f, 0.75f}},
                    {3, {0, -50}, {0.5f, 0.5f}},
                    {4, {100, 0}, {0.75f, 0.75f}}});
    // The last triangle returns to rim vertex 1, so the closing point is not stored twice.
    EXPECT_THAT(Built(image).Indices(), ElementsAre(0, 2, 1, 0, 3, 2, 0, 4, 3, 0, 1, 4));

    EXPECT_TRUE(image->ValidateResetRounded());
    EXPECT_FALSE(image->ValidateResetRoundedRectangle());
    image->ResetRounded();
    // The reset brings back 36 segments: one centre and 36 rim vertices.
    EXPECT_EQ(Built(image).VertexCount(), 37);
}

TEST_F(KitGraphics, RoundCornersStayInsideAnAtlasSprite) {
    const auto image = Place<UIRoundedImage>({200, 100}, R"({"UIRoundedImage": {
        "sprite": "sprite", "m_clipType": "RoundedRectangle", "m_v2Size": [40, 20], "m_iTriangles": 2}})");
    // The radii are a fifth of each side, so 0.1 of the texture; sin 45 is 0.70711.
    ExpectVertices(Built(image), 24,
                   {{0, {-100, 30}, {0.25f, 0.9f}},
                    {5, {-60, -50}, {0.35f, 0.5f}},
                    {7, {60, 30}, {0.65f, 0.9f}},
                    {11, {100, -30}, {0.75f, 0.6f}},
                    {12, {100, 30}, {0.75f, 0.9f}},
                    {13, {88.284f, 44.142f}, {0.72071f, 0.97071f}},
                    {15, {-60, 50}, {0.35f, 1}},
                    {19, {-88.284f, -44.142f}, {0.27929f, 0.52929f}},
                    {23, {100, -30}, {0.75f, 0.6f}}});
    // The first line joins the rectangles. The others are the corner fans, anticlockwise from the
    // upper right, around the inner rectangle corners 7, 3, 4 and 8.
    EXPECT_THAT(Built(image).Indices(), ElementsAre(1, 0, 3, 1, 3, 4, 5, 2, 6, 5, 6, 9, 8, 7, 10, 8, 10, 11,  //
                                                    7, 13, 12, 7, 14, 13, 3, 16, 15, 3, 17, 16,               //
                                                    4, 19, 18, 4, 20, 19, 8, 22, 21, 8, 23, 22));

    // Each radius is held between zero and half its side, so 500 becomes 100 and -5 becomes 0.
    // That puts vertex 7, the inner upper right corner, at (100 - 100, 50 - 0).
    image->m_v2Size = {500, -5};
    image->MarkMeshDirty();
    ExpectVertices(Built(image), 24, {{7, {0, 50}, {0.5f, 1}}});

    // The sprite is twice as wide as high, so with its aspect kept it covers 200 x 100 of the 200
    // x 300 rectangle. The reset takes half of the covered area, not half of the rectangle.
    image->GetRectTransform()->SetSizeDelta({200, 300});
    image->SetPreserveAspect(true);
    image->ResetRoundedRectangle();
    EXPECT_EQ(image->m_v2Size, Vector2(100, 50));
    EXPECT_EQ(Built(image).VertexCount(), 52);
}

TEST_F(KitGraphics, OnlyASimpleSpriteIsRounded) {
    AddSprite("frame", {.border = {4, 4, 4, 4}});
    // Each setting rules out rounding in its own way: no sprite, a sprite mesh, or a kind other
    // than simple. The result must then equal that of a plain image. The sides, 90 x 70, do not
    // match the sprite's aspect, so keeping the aspect makes a visible difference.
    for (const std::string settings :
         {R"("kind": "Simple")", R"("sprite": "sprite", "useSpriteMesh": true, "preserveAspect": true)",
          R"("sprite": "frame", "kind": "Sliced")", R"("sprite": "sprite", "kind": "Sliced", "preserveAspect": true)",
          R"("sprite": "frame", "kind": "Tiled")",
          R"("sprite": "sprite", "kind": "Filled", "fillAmount": 0.6, "preserveAspect": true)"}) {
        const auto rounded = Place({90, 70}, R"({"UIRoundedImage": {"m_clipType": "Rounded", )" + settings + "}}");
        const auto plain = Place({90, 70}, R"({"Image": {)" + settings + "}}");
        EXPECT_TRUE(std::ranges::equal(Built(rounded).Vertices(), Built(plain).Vertices())) << settings;
    }
}

TEST_F(KitGraphics, ARawImageTilesItsWindowOnTheTexture) {
    const auto image = Place<UIRawImage>({256, 128}, R"({"UIRawImage": {"texture": "texture", "m_Type": "Tiled"}})");
    // The texture is 64 x 32, so the rectangle holds four tiles each way.
    ExpectVertices(Built(image), 4, {{0, {-128, -64}, {0, 0}}, {2, {128, 64}, {4, 4}}});
    // A tile 32 wide and of no height.
    image->SetUvRect({0.25f, 0.5f, 0.5f, 0});
    // 256 / 32 is eight tiles, and both window edges are multiplied by that: 0.25 * 8 = 2 and 0.75
    // * 8 = 6. A height of zero would give endless tiles, so that axis keeps its plain 0.5.
    ExpectVertices(Built(image), 4, {{0, {-128, -64}, {2, 0.5f}}, {2, {128, 64}, {6, 0.5f}}});
}

TEST_F(KitGraphics, ARawImageFillsFromItsOrigin) {
    const auto image = Place<UIRawImage>({100, 40}, R"({"UIRawImage": {"uvRect": [0.5, 0, 0.5, 1], "m_Type": "Filled",
        "m_FillOrigin": 1, "m_FillMethod": "Horizontal", "m_FillAmount": 0.25}})");
    // Origin 1 keeps the right quarter, from x = 25. The cut falls at three quarters of the
    // texture window: 0.5 + 0.75 * 0.5 = 0.875.
    ExpectVertices(Built(image), 4, {{0, {25, -20}, {0.875f, 0}}, {2, {50, 20}, {1, 1}}});

    // Half of a quarter turn from the lower left is the triangle above the diagonal.
    image->setFillMethod(FillMethod::Radial90);
    image->setFillAmount(0.5f);
    // Changing the method put the origin back, as the setting had been 1.
    EXPECT_EQ(image->fillOrigin(), static_cast<int>(UIRawImage::Origin90::BottomLeft));
    ExpectVertices(
        Built(image), 4,
        {{0, {-50, -20}, {0.5f, 0}}, {1, {-50, 20}, {0.5f, 1}}, {2, {50, 20}, {1, 1}}, {3, {50, 20}, {1, 1}}});

    // The amount is held to 1. Just above zero, 0.0009 already counts as empty and draws nothing.
    image->setFillAmount(1.5f);
    EXPECT_EQ(image->fillAmount(), 1);
    ExpectVertices(Built(image), 4, {{3, {50, -20}, {1, 0}}});
    image->setFillAmount(0.0009f);
    EXPECT_EQ(Built(image).VertexCount(), 0);
}

TEST_F(KitGraphics, ARadarRingKeepsItsThicknessAndLiesUnderItsSpokes) {
    const auto chart = Place<UIRadarChart>({200, 100}, R"({"UIRadarChart": {
        "m_iSegment": 4, "m_vertexRatios": [1, 0.5, 0.1], "m_fDefaultVertexRatio": 0.8, "m_fFillPercent": 0.8,
        "m_bUseStateLine": true, "m_fStateLineWidth": 4, "m_colStateline": "#FF0000"}})");
    // Four ring quads come first and four spoke quads after them, so the spokes are drawn on top.
    // The axes run anticlockwise from the top, and the fourth has no ratio of its own, so it takes
    // 0.8 * 100 = 80. The ring's thickness is 0.2 of the half side whatever the ratio: 20
    // sideways, 10 upwards. The lower axis is only 5 long, so its inner point stops at the centre.
    ExpectVertices(Built(chart), 32,
                   {{0, {0, 50}, {0, 0}},
                    {1, {-50, 0}, {1, 0}},
                    {2, {-30, 0}, {1, 1}},
                    {3, {0, 40}, {0, 1}},
                    {5, {0, -5}, {1, 0}},
                    {6, {0, 0}, {1, 1}},  // Shorter than the ring is thick.
                    {12, {80, 0}, {0, 0}},
                    {13, {0, 50}, {1, 0}},
                    {20, {-50, -2}, {0, 0}},
                    {21, {-50, 2}, {1, 0}},
                    {22, {0, 2}, {1, 1}},
                    {23, {0, -2}, {0, 1}}});
    EXPECT_EQ(Built(chart).Vertex(16).color, (Color32{255, 0, 0, 255}));

    // Filling moves the inner points to the centre without changing the vertex count. The left
    // spoke now reaches -80 instead of ending at the ring's -50.
    chart->m_bFill = true;
    chart->m_bUseDefaultStateLineLength = false;
    chart->MarkMeshDirty();
    ExpectVertices(Built(chart), 32, {{2, {0, 0}, {1, 1}}, {20, {-80, -2}, {0, 0}}});
}

TEST_F(KitGraphics, RadarAxesStepInWholeDegrees) {
    const auto chart = Place<UIRadarChart>({200, 200}, R"({"UIRadarChart": {"m_vertexRatios": [0.2, 0.4]}})");
    chart->setSegment(7);
    // Ratios already given are kept, and the new axes are filled up with 1.
    EXPECT_THAT(chart->m_vertexRatios, ElementsAre(0.2f, 0.4f, 1, 1, 1, 1, 1));
    // 360 / 7 is cut to 51 degrees, so axis 6 stands at 90 + 6 * 51 = 396, the same as 36: 100 *
    // cos 36 is 80.902. Vertex 24 opens the seventh quad.
    ExpectVertices(Built(chart), 28, {{24, {80.902f, 58.779f}, {0, 0}}});  // 396 degrees.

    EXPECT_THROW(chart->setSegment(-1), std::invalid_argument);
    chart->setSegment(0);
    chart->MarkMeshDirty();
    EXPECT_EQ(Built(chart).VertexCount(), 0);
}

TEST_F(KitGraphics, ADiscBeginsOnTheLeftAndIgnoresTheUvRectangle) {
    const auto disc = Place<UICircleRawImage>(
        {100, 200}, R"({"UICircleRawImage": {"_segments": 4, "thickness": 40, "uvRect": [0, 0, 9, 9]}})");
    // There is one quad more than segments, 4 * (4 + 1) = 20. The first starts and stays on the
    // left, and the later ones go round by the bottom and close there again. The radius is half
    // the width, so the rim's lowest point is 50 / 200 = 0.25 of the texture below the middle.
    ExpectVertices(Built(disc), 20,
                   {{0, {0, 0}, {0.5f, 0.5f}},
                    {1, {-50, 0}, {0, 0.5f}},
                    {4, {-50, 0}, {0, 0.5f}},
                    {5, {0, -50}, {0.5f, 0.25f}},
                    {7, {0, 0}, {0.5f, 0.5f}},
                    {17, {-50, 0}, {0, 0.5f}}});
    // Resizing alone lowers the stored thickness from 40 to half the new width, before any
    // rebuild.
    disc->GetRectTransform()->SetSizeDelta({30, 30});
    EXPECT_EQ(disc->m_fThickness, 15);
    disc->setSegments(0);
    // No segments still leave the opening quad, while a negative count draws nothing.
    EXPECT_EQ(Built(disc).VertexCount(), 4);
    disc->setSegments(-1);
    EXPECT_EQ(Built(disc).VertexCount(), 0);
}

TEST_F(KitGraphics, SkewMovesEachCornerByItsOwnOffset) {
    const auto image = Place<UISkewRawImage>({100, 100}, R"({"UISkewRawImage": {
        "m_v3OffsetLeftBottom": [1, 0, 0], "m_v3OffsetRightBottom": [2, 0, 0], "m_v3OffsetLeftTop": [3, 0, 0]}})");
    // Building once first makes the test depend on the setter requesting a rebuild itself.
    Built(image);
    image->SetOffsetRightTop({20, 5, 7});
    ExpectVertices(Built(image), 4,
                   {{0, {-49, -50}, {0, 0}}, {1, {-47, 50}, {0, 1}}, {2, {70, 55}, {1, 1}}, {3, {52, -50}, {1, 0}}});
    EXPECT_EQ(Built(image).Vertex(2).position.z, 7);
}

TEST_F(KitGraphics, APolygonIsAFanFromThePivot) {
    const auto polygon = Place({100, 200}, R"({"UIPolygon": {"positions": [[-50, -50], [50, -50], [0, 100]]}})");
    // The points come first and the pivot is appended last, as vertex 3. Texture coordinates are
    // the position within the rectangle: y = -50 is 50 / 200 = 0.25 of the way up.
    ExpectVertices(Built(polygon), 4,
                   {{0, {-50, -50}, {0, 0.25f}}, {2, {0, 100}, {0.5f, 1}}, {3, {0, 0}, {0.5f, 0.5f}}});
    EXPECT_THAT(Built(polygon).Indices(), ElementsAre(0, 1, 3, 1, 2, 3, 2, 0, 3));
    EXPECT_EQ(Built(Place({100, 100}, R"({"UIPolygon": {"positions": []}})")).VertexCount(), 0);
}

TEST_F(KitGraphics, ATiledRawImageKeepsOneTexelToAPixel) {
    canvas->SetScaleFactor(1.5f);
    const auto image = Place<UITiledRawImage>({128, 32}, R"({"UITiledRawImage": {"texture": "texture"}})");
    // The size is taken in screen pixels: 128 * 1.5 / 64 = 3 and 32 * 1.5 / 32 = 1.5. Resizing
    // updates the window at once, but without a texture the last window stays.
    EXPECT_EQ(image->UvRect(), (Rect{0, 0, 3, 1.5f}));
    image->GetRectTransform()->SetSizeDelta({256, 64});
    EXPECT_EQ(image->UvRect(), (Rect{0, 0, 6, 3}));
    image->SetTexture(nullptr);
    image->GetRectTransform()->SetSizeDelta({10, 10});
    EXPECT_EQ(image->UvRect(), (Rect{0, 0, 6, 3}));
}

TEST_F(KitGraphics, SizesOfZeroLeaveEveryVertexFinite) {
    // A texture without any extent adds a second possible division by zero, independent of the
    // rectangle's size.
    assets["nothing"] = CreateAsset<Texture2D>(0, 0);
    for (const Vector2& size : {Vector2(0, 0), Vector2(0, 50), Vector2(50, 0)})
        for (const std::string graphic : {
                 R"("UIRoundedImage": {"sprite": "sprite", "m_clipType": "Rounded", "preserveAspect": true})",
                 R"("UIRoundedImage": {"sprite": "sprite", "m_clipType": "RoundedRectangle", "m_iTriangles": 0})",
                 R"("UIRawImage": {"texture": "nothing", "m_Type": "Tiled"})",
                 R"("UIRawImage": {"m_Type": "Filled", "m_FillAmount": 0.3})",
                 R"("UIRadarChart": {"m_bUseStateLine": true})",
                 R"("UICircleRawImage": {})",
                 R"("UIPolygon": {"positions": [[1, 2], [0, 0], [3, 1]]})",
                 R"("UITiledRawImage": {"texture": "nothing"})",
             }) {
            const MeshBuilder& mesh = Built(Place(size, "{" + graphic + "}"));
            // An empty mesh would pass the finite check without testing anything.
            EXPECT_GT(mesh.VertexCount(), 0) << graphic;
            EXPECT_TRUE(IsAllFinite(mesh)) << graphic;
        }
}

TEST_F(KitGraphics, EmptyGraphicsDrawNothingAndTakePointers) {
    const auto area = Place({100, 100}, R"({"UIEmpty": {}})");
    const auto diamond =
        Place({100, 100}, R"({"UIPolygonEmpty": {"_polygonPoints": [[0, -40], [40, 0], [0, 40], [-40, 0]]}})");
    // A polygon without points must not be hit, so it is missing from the results below.
    Place({100, 100}, R"({"UIPolygonEmpty": {}})");
    EXPECT_EQ(Built(area).VertexCount() + Built(diamond).VertexCount(), 0);

    const Vector2 middle(640, 360);
    // The rays from the first two pass through corners, and the last lies on an upper right edge.
    EXPECT_THAT(GraphicsAt(middle), ElementsAre(diamond, area));
    // All four points are inside the 100 x 100 area but not inside the diamond, where |x| + |y| is
    // below 40. The last gives 12 + 28 = 40 exactly, and this edge counts as outside.
    for (const Vector2& outside : {Vector2(-45, 0), Vector2(-20, 40), Vector2(30, 30), Vector2(12, 28)})
        EXPECT_THAT(GraphicsAt(middle + outside), ElementsAre(area));
}

TEST_F(KitGraphics, APlainGraphicTakesTextureAndSizeFromItsMaterial) {
    const auto graphic = Place({10, 10}, R"({"UIGraphic": {}})");
    // Without a texture there is no native size, so the rectangle keeps its own.
    graphic->SetNativeSize();
    EXPECT_EQ(graphic->GetRectTransform()->Size(), Vector2(10, 10));
    graphic->SetMaterial(CreateAsset<Material>());
    graphic->GetMaterial()->SetMainTexture(texture);
    // The rectangle is stretched first, so the native size has to replace the stretch and not add
    // to it.
    graphic->GetRectTransform()->FillParent();
    graphic->SetNativeSize();
    EXPECT_EQ(graphic->MainTexture(), texture);
    EXPECT_EQ(graphic->GetRectTransform()->Size(), Vector2(64, 32));
}

class SpriteSheets : public KitGraphics {
protected:
    /// A sheet of 3 x 2 cells, set up.
    Ref<AnimatedTexture> Start(const std::string& settings) {
        // The extra settings come last in the object. A test can therefore override a value given
        // here, also through a field's other name such as `m_iRow`.
        const auto sheet = Place<AnimatedTexture>(
            {10, 10},
            R"({"RawImage": {}}, {"AnimatedTexture": {"lie": 3, "han": 2, "interval": 0.3, )" + settings + "}}");
        Frames(1);
        return sheet;
    }

    /// The cell on show after each of so many intervals.
    std::vector<int> Play(const Ref<AnimatedTexture>& sheet, int steps) {
        std::vector<int> cells;
        for (int i = 0; i < steps; ++i) {
            // Two frames of 0.25 pass the 0.3 interval once. The surplus 0.2 is dropped; if it
            // were carried over, some steps would advance two cells.
            Frames(2, 0.25f);
            const Rect window = sheet->GetComponent<RawImage>()->UvRect();
            EXPECT_THAT(window.Size(), Near(Vector2(1 / 3.0f, 0.5f)));
            // Cells count from the upper left. The window's y is measured from the bottom, so 0.5
            // is row 0 and 0 is row 1. Rounding absorbs the error of the thirds.
            cells.push_back(RoundToInt(window.x * 3) + 3 * RoundToInt(1 - window.y * 2));
        }
        return cells;
    }
};

TEST_F(SpriteSheets, PlayInEitherOrderUntilTheLoopsAreUsedUp) {
    const auto twice = Start(R"("isReverse": true, "iLoopTimes": 2)");
    // Two loops of six cells from cell 0 leave eleven steps. The status turns true only at the
    // step after the last cell, which then stays on show.
    EXPECT_THAT(Play(twice, 11), ElementsAre(1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5));
    EXPECT_FALSE(twice->GetPlayeStatus());
    EXPECT_THAT(Play(twice, 2), ElementsAre(5, 5));
    EXPECT_TRUE(twice->GetPlayeStatus());

    const auto endless = Start(R"("isReverse": false)");
    // Counting down passes 6 and not 0: the window at y = -0.5, which on a repeating texture shows
    // the same as cell 0.
    EXPECT_THAT(Play(endless, 8), ElementsAre(5, 4, 3, 2, 1, 6, 5, 4));
    endless->Rest();
    // Without the restart the next cells after 4 would be 3 and 2.
    EXPECT_THAT(Play(endless, 2), ElementsAre(6, 5));
}

TEST_F(SpriteSheets, BadSettingsAreLoggedOnceAndLeaveTheImageAlone) {
    const auto noCells = Start(R"("m_iRow": 0)"), negativeLoops = Start(R"("m_iLoop": -1)");
    // Each frame is longer than the interval, so a check repeated at every step would log more
    // than once.
    Frames(3, 0.5f);
    EXPECT_THAT(log.Errors(), ElementsAre("lie和han不能为0", "iLoopTimes小于0"));
    for (const auto& sheet : {noCells, negativeLoops})
        EXPECT_EQ(sheet->GetComponent<RawImage>()->UvRect(), (Rect{0, 0, 1, 1}));
}

TEST_F(KitGraphics, TheUvScrollerCountsFromItsFirstFrame) {
    // Time passes before the scroller exists, which would show up in the offset if it used the
    // running clock.
    Frames(3, 1);
    const auto image = Place<RawImage>({10, 10}, R"({"RawImage": {"uvRect": [9, 9, 2, 3]}},
        {"UIUVScroller": {"m_scrollStartX": 0.25, "m_scrollSpeedX": 0.5, "m_scrollSpeedY": -1}})");
    Frames(3, 1);
    // The first of the three frames counts as zero, so two seconds have passed: 0.25 + 0.5 * 2 =
    // 1.25 and -1 * 2 = -2. The window's position of 9 is replaced, while its size stays.
    EXPECT_THAT(image->UvRect(), Near(Rect{1.25f, -2, 2, 3}));
}

}  // namespace
}  // namespace vokri::DudoDod::UIWidgetKit
