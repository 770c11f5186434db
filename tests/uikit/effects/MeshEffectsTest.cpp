/*
 * Places graphics described in JSON on a canvas, lets the attached mesh effects rework the
 * geometry, and checks chosen vertices of the rebuilt mesh by index, position, texture coordinate
 * and colour. Nearly all cases go through `Built`, so a change to a component counts only once its
 * mesh is rebuilt. Vertex indices depend on the triangle list order described below: with six
 * vertices to a quad, vertex 6 * n opens quad n and vertex 6 * n + 2 is its upper right corner.
 * Expected numbers follow from the rectangle, its pivot and the texture window of the shared
 * sprite.
 */
#include <set>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/layout/LayoutElement.h"
#include "tests/support/FixedFont.h"
#include "tests/support/MeshTest.h"
#include "uikit/Types.h"
#include "uikit/effects/TextEffects.h"
#include "uikit/effects/UIFilled.h"
#include "uikit/effects/UIFlippable.h"
#include "uikit/effects/UIGradient.h"
#include "uikit/effects/UIMirror.h"
#include "uikit/effects/UIOutline.h"

namespace vokri::DudoDod::UIWidgetKit {
namespace {

using namespace engine;
using test::Near;
using testing::ElementsAre;

// In a triangle list, a quad is its lower left, upper left, upper right (twice), lower right and lower left corners.
class MeshEffects : public test::MeshTest {
protected:
    // The JSON names components by type, so the types have to be registered before a test places
    // anything.
    MeshEffects() { RegisterUIKitTypes(); }

    // The outline finds its shader by this name. Tests that leave this call out exercise the path
    // where the lookup fails.
    Ref<Shader> AddOutlineShader() { return CreateAsset<Shader>("Custom/UIWidgetKit/Transparent Outline"); }

    // Kept as a member so that the spacing test can change the native size of the installed font.
    const Ref<Font> font = test::FixedFont::Install();
};

TEST_F(MeshEffects, AGradientReplacesTheColoursAlongItsAxis) {
    const auto gradient = Place<UIGradient>({100, 100}, R"(
        {"UIPolygon": {"color": "#FF000040", "positions": [[-10, -30], [30, 10], [0, 10]]}},
        {"UIGradient": {"topColor": [200, 100, 0, 255], "bottomColor": [0, 0, 100, 55]}})");
    // The effect has expanded the polygon's fan into triangles by now, so vertices 0 and 1 are the
    // first two points, but vertex 2 is the pivot at (0, 0), not the third point.
    const auto colors = [&] {
        const MeshBuilder& mesh = Built(gradient);
        return std::array{mesh.Vertex(0).color, mesh.Vertex(1).color, mesh.Vertex(2).color};
    };
    // The points span y from -30 to 10, which puts the pivot at 30 / 40 = 0.75 of the way up: red
    // is 0.75 * 200 = 150 and alpha is 55 + 0.75 * 200 = 205. The polygon's own colour is
    // replaced, not multiplied in.
    EXPECT_THAT(colors(), ElementsAre(Color32{0, 0, 100, 55}, Color32{200, 100, 0, 255}, Color32{150, 75, 25, 205}));

    // The direction counts at the next rebuild, a colour only after `SetEnableStatus`.
    gradient->setDirection(UIGradient::Direction::horizontal);
    gradient->SetTopColor({1, 2, 3, 4});
    gradient->GetGraphic()->MarkMeshDirty();
    // Along x the span is -10 to 30, so the pivot lies at 10 / 40 = 0.25. Red is 0.25 * 200 = 50,
    // still taken from the old top colour.
    EXPECT_EQ(colors()[2], (Color32{50, 25, 75, 105}));
    gradient->SetEnableStatus(true);
    EXPECT_EQ(gradient->CurrentTopColor(), (Color32{1, 2, 3, 4}));

    gradient->SetEnableStatus(false);
    EXPECT_EQ(colors()[1], (Color32{64, 64, 64, 191}));

    // Both vertices share x = 5, so the horizontal span is zero and there is nothing to divide by.
    // The mesh also brings no colours, and the effect has to supply one for each vertex.
    const auto upright = CreateAsset<Mesh>();
    upright->SetVertices({{5, 0, 0}, {5, 9, 0}});
    gradient->ModifyMesh(*upright);
    EXPECT_THAT(upright->colors, ElementsAre(Color32{0, 0, 0, 255}, Color32{0, 0, 0, 255}));

    // With the component off, the polygon's own #FF000040 shows again.
    gradient->SetEnabled(false);
    EXPECT_EQ(colors()[0], (Color32{255, 0, 0, 64}));
}

TEST_F(MeshEffects, AFillCutsTheQuadOnTheLineAndDropsThoseBeyond) {
    // Four characters of 20 x 40 from x = 0.
    const auto fill = Place<UIFilled>({100, 40}, R"({"Text": {"text": "abcd", "fontSize": 40}},
        {"UIFilled": {"m_FillMethod": "Horizontal", "m_FillAmount": 0.25}})",
                                      {0, 0});
    // The line lies at a quarter of the rectangle, x = 25, not at a quarter of the text. "a" stays
    // whole, "b" is cut at (25 - 20) / 20 = 0.25 of its texture width, and "c" and "d" are
    // dropped.
    ExpectVertices(Built(fill), 12, {{2, {20, 40}, {1, 1}}, {6, {20, 0}, {0, 0}}, {8, {25, 40}, {0.25f, 1}}});

    // From the right, 0.55 of 100 keeps x from 45 to 100. "c" now loses its left quarter, up to
    // 45, and "a" and "b" go.
    fill->setFillOrigin(1);
    fill->setFillAmount(0.55f);
    ExpectVertices(Built(fill), 12, {{0, {45, 0}, {0.25f, 0}}, {2, {60, 40}, {1, 1}}, {8, {80, 40}, {1, 1}}});

    fill->setFillAmount(1.5f);
    EXPECT_EQ(Built(fill).VertexCount(), 24);
    // Changing the method also puts the origin back from 1 to 0. The vertical method leaves no
    // quads here, even with the full amount.
    fill->setFillMethod(FillMethod::Vertical);
    EXPECT_EQ(fill->fillOrigin(), 0);
    EXPECT_EQ(Built(fill).VertexCount(), 0);

    // The fan has nine vertices and the line is at x = -40. The first six are taken as a quad and
    // dropped. The last three make no full quad and pass through, although they too lie beyond the
    // line; they begin with the third point, (30, 0).
    const auto fan = Place({100, 100}, R"({"UIPolygon": {"positions": [[10, 0], [20, 9], [30, 0]]}},
        {"UIFilled": {"m_FillMethod": "Horizontal", "m_FillAmount": 0.1}})");
    ExpectVertices(Built(fan), 3, {{0, {30, 0}, {0.8f, 0.5f}}});
}

TEST_F(MeshEffects, AMirrorSqueezesThePictureAndAppendsItsReflections) {
    // The pivot is off centre, so x runs from -50 to 150 and y from 0 to 100. Reflections turn
    // about the rectangle's centre, (50, 50), not about the pivot. Without a type in the settings
    // the quad is left as it is.
    const auto mirror = Place<UIMirror>({200, 100}, R"({"Image": {"sprite": "sprite"}}, {"UIMirror": {}})", {0.25f, 0});
    ExpectVertices(Built(mirror), 6, {{2, {150, 100}, {0.75f, 1}}});
    mirror->setMirrorType(UIMirror::MirrorType::Vertical);
    ExpectVertices(Built(mirror), 12, {{2, {150, 50}, {0.75f, 1}}, {6, {-50, 100}, {0.25f, 0.5f}}});
    mirror->setMirrorType(UIMirror::MirrorType::Quarter);
    // The squeezed original comes first, followed by its reflection in x, in y and in both, six
    // vertices each. Each reflected quad opens with the original's lower left texture corner, now
    // at an outer corner of the rectangle.
    ExpectVertices(Built(mirror), 24,
                   {{0, {-50, 0}, {0.25f, 0.5f}},
                    {2, {50, 50}, {0.75f, 1}},
                    {6, {150, 0}, {0.25f, 0.5f}},
                    {12, {-50, 100}, {0.25f, 0.5f}},
                    {18, {150, 100}, {0.25f, 0.5f}}});
}

TEST_F(MeshEffects, AMirrorFollowsTheKindOfItsImage) {
    AddSprite("cap", {.border = {16, 0, 0, 0}});
    AddSprite("wide", {.border = {48, 0, 0, 0}});
    const auto mirrored = [&](Vector2 size, const std::string& image) -> const MeshBuilder& {
        return Built(Place(size, R"({"Image": {)" + image + R"(}}, {"UIMirror": {"m_mirrorType": "Horizontal"}})"));
    };

    // Two of the nine slices have an area: the cap, which keeps its width, and the middle, which ends at the centre.
    const MeshBuilder& sliced = mirrored({200, 40}, R"("sprite": "cap", "kind": "Sliced")");
    // Slices repeat the vertices on their shared edges. The set reduces them to distinct pairs of
    // position and texture column, sorted by x.
    std::set<std::pair<float, float>> columns;
    for (const UiVertex& vertex : sliced.Vertices()) columns.emplace(vertex.position.x, vertex.uv0.x);
    EXPECT_EQ(sliced.VertexCount(), 24);
    using Column = std::pair<float, float>;
    EXPECT_THAT(columns,
                ElementsAre(Column(-100, 0), Column(-84, 0.25f), Column(0, 1), Column(84, 0.25f), Column(100, 0)));
    // A cap wider than half the rectangle leaves no middle.
    EXPECT_EQ(mirrored({80, 40}, R"("sprite": "wide", "kind": "Sliced")").VertexCount(), 12);

    // A tile is 32 wide, so 112 holds three and a half. Every second tile is turned round in place
    // of a reflection of the whole: the second runs from 0.75 back to 0.25, and the last, half a
    // tile, stops at 0.5.
    ExpectVertices(mirrored({112, 16}, R"("sprite": "sprite", "kind": "Tiled")"), 24,
                   {{0, {-56, -8}, {0.25f, 0.5f}},
                    {6, {-24, -8}, {0.75f, 0.5f}},
                    {10, {8, -8}, {0.25f, 0.5f}},
                    {12, {8, -8}, {0.25f, 0.5f}},
                    {20, {56, 8}, {0.5f, 1}}});
    // A filled image gets no reflection and keeps its full width.
    ExpectVertices(mirrored({100, 40}, R"("sprite": "sprite", "kind": "Filled")"), 6, {{2, {50, 20}, {0.75f, 1}}});
}

TEST_F(MeshEffects, AMirrorsNativeSizeHoldsTheWholePicture) {
    // The sprite is 32 x 16, and a quarter mirror doubles both sides. For the raw image the
    // texture's 64 is divided by the window's 0.5 and then doubled, giving 256, while the window's
    // zero height gives 0 and not infinity. Without a picture the size stays as placed.
    const std::tuple<std::string, std::string, Vector2> cases[] = {
        {R"("Image": {"sprite": "sprite"})", "Quarter", {64, 32}},
        {R"("RawImage": {"texture": "texture", "uvRect": [0, 0, 0.5, 0]})", "Horizontal", {256, 0}},
        {R"("Image": {})", "Quarter", {7, 7}},
        {R"("RawImage": {})", "Quarter", {7, 7}},
    };
    for (const auto& [graphic, type, size] : cases) {
        const auto mirror =
            Place<UIMirror>({7, 7}, "{" + graphic + R"(}, {"UIMirror": {"m_mirrorType": ")" + type + "\"}}");
        mirror->SetNativeSize();
        EXPECT_EQ(mirror->rectTransform()->Size(), size) << graphic;
    }
}

TEST_F(MeshEffects, AFlipTurnsAboutTheCentreEvenWhileDisabled) {
    // The pivot is the upper left corner, so the centre is (50, -20) and a horizontal flip maps x
    // to 100 - x. Positions move while texture coordinates stay with their vertices.
    const auto flip = Place<UIFlippable>(
        {100, 40}, R"({"RawImage": {}}, {"UIFlippable": {"enabled": false, "m_bHorizontal": true}})", {0, 1});
    ExpectVertices(Built(flip), 4, {{0, {100, -40}, {0, 0}}, {2, {0, 0}, {1, 1}}});
    flip->setVertical(true);
    ExpectVertices(Built(flip), 4, {{0, {100, 0}, {0, 0}}, {2, {0, -40}, {1, 1}}});
}

TEST_F(MeshEffects, AnOutlineGrowsEachTriangleAroundItsTexels) {
    const auto shader = AddOutlineShader();
    const auto outline = Place<UIOutline>({100, 50}, R"({"Image": {"sprite": "sprite"}},
        {"UIOutline": {"m_iThickness": 5, "m_colOutline": "#00FF00"}})");
    Frames(1);
    // Five units are a twentieth of the width and a tenth of the height.
    ExpectVertices(Built(outline), 6,
                   {{0, {-55, -30}, {0.225f, 0.45f}},
                    {1, {-55, 30}, {0.225f, 1.05f}},
                    {3, {55, 30}, {0.775f, 1.05f}},
                    {4, {55, -30}, {0.775f, 0.45f}}});
    // Each vertex also carries the lower and upper bounds of the original texture window,
    // unaffected by the growth. The canvas has to pass on both extra channels for them to arrive.
    EXPECT_EQ(Built(outline).Vertex(4).uv1, Vector2(0.25f, 0.5f));
    EXPECT_EQ(Built(outline).Vertex(4).uv2, Vector2(0.75f, 1));
    EXPECT_EQ(canvas->ExtraChannels(), kUv1Channel | kUv2Channel);

    const Ref<Material> first = outline->GetGraphic()->GetMaterial();
    EXPECT_EQ(first->GetShader(), shader);
    EXPECT_EQ(first->GetColor("_OutlineColor"), (Color{0, 1, 0, 1}));
    // The setter alone leaves the material as it was. `RefreshMaterial` makes a new one, where 25
    // is held to 10.
    outline->setThickness(25);
    EXPECT_EQ(first->GetInt("_OutlineThickness"), 5);

    outline->RefreshMaterial();
    const Ref<Material> second = outline->GetGraphic()->GetMaterial();
    // The effect owns its material: a refresh destroys the previous one, and destroying the
    // component destroys the last.
    EXPECT_FALSE(first);
    EXPECT_EQ(second->GetInt("_OutlineThickness"), 10);
    DestroyImmediate(outline);
    EXPECT_FALSE(second);
}

TEST_F(MeshEffects, AnOutlineWithoutItsShaderChangesNothing) {
    const auto outline = Place<UIOutline>({100, 50}, R"({"Image": {}}, {"UIOutline": {}})");
    Frames(1);
    outline->RefreshMaterial();
    EXPECT_EQ(outline->GetGraphic()->GetMaterial(), Graphic::DefaultMaterial());
    EXPECT_EQ(canvas->ExtraChannels(), 0u);
    ExpectVertices(Built(outline), 6, {{0, {-50, -25}, {0, 0}}});
}

TEST_F(MeshEffects, SizesOfZeroLeaveEveryVertexFinite) {
    // An outline without its shader leaves the mesh alone, so its arithmetic would go untested
    // here.
    const auto shader = AddOutlineShader();
    for (const Vector2& size : {Vector2(0, 0), Vector2(0, 50), Vector2(50, 0)})
        for (const std::string graphic : {R"({"Image": {"sprite": "sprite"}})", R"({"Text": {"text": "a b"}})"})
            for (const std::string effect : {R"({"UIOutline": {}})", R"({"UIMirror": {"m_mirrorType": "Quarter"}})",
                                             R"({"UIFilled": {"m_FillMethod": "Horizontal", "m_FillAmount": 0.5}})"})
                EXPECT_TRUE(IsAllFinite(Built(Place(size, graphic + ", " + effect)))) << graphic << effect;
}

TEST_F(MeshEffects, BoldDoublesAWholeTextWithEachPass) {
    const auto bold =
        Place<UITextBold>({100, 40}, R"({"Text": {"text": "a<color=#00FF00>b</color>", "color": "#FF000080"}},
        {"UITextBold": {"alpha": 0.5}})");
    ASSERT_EQ(Built(bold).VertexCount(), 24);
    EXPECT_EQ(Built(bold).Vertex(6).color, (Color32{255, 0, 0, 32}));
    EXPECT_EQ(Built(bold).Vertex(18).color, (Color32{0, 255, 0, 128}));
    // Each pass copies all quads so far, copies included: 12 vertices become 12 * 2 * 2 * 2 = 96
    // after three. The strength is a plain field, so the rebuild has to be requested.
    for (const auto& [strength, vertices] : {std::pair(0, 12), std::pair(3, 96)}) {
        bold->strength = strength;
        bold->GetGraphic()->MarkMeshDirty();
        EXPECT_EQ(Built(bold).VertexCount(), vertices);
    }
}

TEST_F(MeshEffects, BoldSpansFindTheirCharactersQuads) {
    const auto bold = Place<UITextBold>({400, 100}, R"({"Text": {}}, {"UITextBold": {}})");
    // Each case gives the text, the number of visible characters and the indices of the bold ones.
    // Tags and line breaks have no quad, a character outside ASCII counts as one, and tags without
    // a partner make nothing bold.
    const std::tuple<std::string, int, std::vector<int>> cases[] = {
        {"a<b>bc</b>d", 4, {1, 2}},
        {"<b>a</b>bc<b>d</b>", 4, {0, 3}},  // Only the tags have changed.
        {"a\n\n<b>b\nc</b>", 3, {1, 2}},
        {"😀中<color=red>a<b>b</b></color>c", 5, {3}},
        {"</b>a<b>b", 2, {}},
        {"plain", 5, {}},
    };
    for (const auto& [text, quads, repeated] : cases) {
        bold->SetText(text);
        const MeshBuilder& mesh = Built(bold);
        ASSERT_EQ(mesh.VertexCount(), 6 * (quads + std::ssize(repeated))) << text;
        // Copies are appended behind all the originals, in text order, so copy i is quad number
        // quads + i.
        for (int i = 0; i < std::ssize(repeated); ++i)
            EXPECT_EQ(mesh.Vertex(6 * (quads + i)).position, mesh.Vertex(6 * repeated[i]).position) << text;
    }

    bold->SetText("a<b>long span</b>");
    // Changing the text component directly leaves the effect with the spans of the longer text.
    // Only quad 1 of the span still exists, so two quads and one copy make 18 vertices.
    bold->cacheText()->SetText("ab");
    EXPECT_EQ(Built(bold).VertexCount(), 18);
}

TEST_F(MeshEffects, SpacingSpreadsEachLineAwayFromItsAlignment) {
    // Spacing is scaled by the font size over the native size: 2 * 20 / 10 = 4 units a step. Left
    // alignment shifts characters by 0, 4, 8, right alignment by -8, -4, 0, and a centred line of
    // four by -6 to 6.
    font->nativeSize = 10;
    const std::pair<std::string, std::vector<float>> cases[] = {
        {"UpperLeft", {0, 4, 8, 0, 4, 8, 12}},
        {"MiddleCenter", {-4, 0, 4, -6, -2, 2, 6}},
        {"LowerRight", {-8, -4, 0, -12, -8, -4, 0}},
    };
    // A gradient takes the quads apart before the spacing sees them.
    for (const std::string earlier : {"", R"(, {"UIGradient": {}})"})
        for (const auto& [alignment, shifts] : cases) {
            const std::string text =
                R"({"Text": {"text": "a😀c\n\nd<color=red>e</color>fg", "fontSize": 20, "alignment": ")" + alignment +
                "\"}}" + earlier;
            // Both texts differ only in the spacing effect, so subtracting positions leaves the
            // shift alone. Quad i / 6 owns vertex i, and the empty line and the tags must not
            // advance that count.
            std::vector<UiVertex> plain, spaced;
            Built(Place({200, 100}, text)).ToTriangleList(plain);
            Built(Place({200, 100}, text + R"(, {"UITextSpacing": {"m_fSpacing": 2}})")).ToTriangleList(spaced);
            ASSERT_EQ(spaced.size(), 6 * shifts.size());
            for (size_t i = 0; i < spaced.size(); ++i)
                EXPECT_THAT(spaced[i].position - plain[i].position, Near(Vector3(shifts[i / 6], 0, 0)))
                    << alignment << i;
        }
}

TEST_F(MeshEffects, AdaptiveSpacingWidensTheLayoutAndNeedsAText) {
    const auto spacing = Place<UITextSpacing>({200, 100}, R"({"Text": {"text": "ab\nabcd", "fontSize": 20}},
        {"UITextSpacing": {"m_fSpacing": 3, "m_bAdaptive": true}})");
    Frames(1);
    // The longest line decides: four characters of 10 and three gaps of 3 make 49. The height
    // stays at -1. The settings name no layout element, so the effect has added it.
    EXPECT_EQ(spacing->GetComponent<LayoutElement>()->PreferredSize(), Vector2(49, -1));

    Built(Place({10, 10}, R"({"Image": {}}, {"UITextSpacing": {}})"));
    EXPECT_THAT(log.Errors(), ElementsAre("Missing Text component"));
}

}  // namespace
}  // namespace vokri::DudoDod::UIWidgetKit
