/*
 * Checks the vertex data that UI graphics produce: modifier order, sprite quads in their different
 * layouts, radial sweeps and glyph placement. Most tests place a graphic under a canvas, set its
 * properties, step frames or flush the pending rebuilds, and then read the finished mesh back as
 * rectangles of positions and texture coordinates. A mesh read before the flush or frame would
 * still show the state before the change. The radial tests fill a bare mesh builder and need no
 * canvas. Expected numbers follow from a 40 x 20 texture and a font with fixed advances, except
 * where the default font is loaded.
 */
#include <cmath>

#include "platform/content/Sprite.h"
#include "platform/render/Material.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Shadow.h"
#include "platform/ui/graphics/Text.h"
#include "tests/support/FixedFont.h"
#include "tests/support/Matchers.h"
#include "tests/support/WorldTest.h"

namespace vokri::engine {
namespace {

using test::Near;
using testing::ElementsAre;

// A quad owns four consecutive vertices, the first its lower-left corner and the third its
// upper-right one, so quad 5 is read from vertices 20 and 22. This holds only for meshes made of
// separate quads, not for the triangles of a radial fill.
Rect AreaOf(const MeshBuilder& mesh, int quad) {
    return Rect::FromMinMax(mesh.Vertex(4 * quad).position, mesh.Vertex(4 * quad + 2).position);
}

Rect UvOf(const MeshBuilder& mesh, int quad) {
    return Rect::FromMinMax(mesh.Vertex(4 * quad).uv0, mesh.Vertex(4 * quad + 2).uv0);
}

class GraphicFixture : public test::WorldTest {
protected:
    /// With its lower-left corner at the local origin.
    template <class T>
    Ref<T> Place(Vector2 size) {
        const Ref<T> graphic = Make<T>("Picture", canvas->GetTransform());
        graphic->GetRectTransform()->SetPivot({0, 0});
        graphic->GetRectTransform()->SetSizeDelta(size);
        return graphic;
    }

    // Flushing here lets a test change a property and read the result at once, without stepping a
    // frame.
    static const MeshBuilder& Built(const Ref<Graphic>& graphic) {
        Rebuilds::Flush();
        return graphic->BuiltMesh();
    }

    const Ref<Canvas> canvas = Make<Canvas>();
};

using Graphics = GraphicFixture;

// Adds one entry per rebuild, so the length of the list counts rebuilds and each value tells how
// many vertices the modifiers before it had left.
struct Counter : MeshEffect {
    void ModifyMesh(MeshBuilder& mesh) override { seen.push_back(mesh.VertexCount()); }
    std::vector<int> seen;
};

// The plain quad has 4 vertices. The shadow turns it into two separate triangles, 6 vertices, and
// puts a shifted copy in front, which makes the 12 that the second counter sees although it is
// disabled.
TEST_F(Graphics, ModifiersRunInOrderDisabledOnesTooAndOnlyAfterAChange) {
    const Ref<Graphic> graphic = Place<Graphic>({10, 20});
    const Ref<Counter> before = graphic->AddComponent<Counter>();
    graphic->AddComponent<Shadow>();
    const Ref<Counter> after = graphic->AddComponent<Counter>();
    after->SetEnabled(false);
    graphic->SetColor({1, 0, 0, 0.5f});
    Frames(1);

    // The same colour, a tint and a move must not rebuild the mesh, so each counter still holds a
    // single entry after two more frames.
    graphic->SetColor({1, 0, 0, 0.5f});
    graphic->SetTint(kBlack);
    graphic->GetRectTransform()->SetAnchoredPosition({5, 5});
    Frames(2);
    EXPECT_THAT(before->seen, ElementsAre(4));
    EXPECT_THAT(after->seen, ElementsAre(12));

    const MeshBuilder& mesh = graphic->BuiltMesh();
    // The shadow comes first in the mesh and is drawn beneath. Its corner is (10, 20) moved by (1,
    // -1), and its alpha is half of the graphic's 0.5, which is 64 of 255. Vertex 10 is the fifth
    // of the original's six, the lower-right corner.
    EXPECT_EQ(mesh.Vertex(2).position, Vector3(11, 19, 0));
    EXPECT_EQ(mesh.Vertex(2).color, (Color32{0, 0, 0, 64}));
    EXPECT_EQ(mesh.Vertex(10).position, Vector3(10, 0, 0));
    EXPECT_EQ(mesh.Vertex(10).color, (Color32{255, 0, 0, 128}));
}

TEST_F(Graphics, OnlyAnotherMaterialRaisesTheDirtyEvent) {
    const Ref<Graphic> graphic = Place<Graphic>({10, 10});
    const Ref<Material> material = CreateAsset<Material>();
    int raised = 0;
    // The listener sets the material again from inside the event. That ends only if the new
    // material is already stored when the event is raised; otherwise the two would call each other
    // without end.
    graphic->materialDirtied.Add([&] {
        ++raised;
        graphic->SetMaterial(material);
    });
    graphic->SetMaterial(graphic->GetMaterial());
    EXPECT_EQ(raised, 0);
    graphic->SetMaterial(material);
    EXPECT_EQ(raised, 1);
}

class Images : public GraphicFixture {
protected:
    /// The sprite is a whole texture of 40 x 20.
    Ref<Image> Show(ImageKind kind, Vector2 size, Vector4 border = {}, Vector4 margins = {}) {
        // Border and margins both run left, bottom, right, top in sprite pixels, so a border of
        // {4, 4, 10, 8} leaves a middle of 26 x 8.
        const Ref<Image> image = Place<Image>(size);
        image->SetSprite(CreateAsset<Sprite>(texture, Sprite::Shape{.border = border, .margins = margins}));
        image->SetKind(kind);
        return image;
    }

    const Ref<Texture2D> texture = CreateAsset<Texture2D>(40, 20);
};

// The aspect of 2 turns 80 x 100 into 80 x 40, held at the top by the pivot. The sprite is then
// drawn at twice its size, so margins of 4 and 10 take 8 from the left and 20 from the top. The
// native size still includes the margins.
TEST_F(Images, ASimpleOneFitsAboutItsPivotAndLeavesOutTheMargins) {
    const Ref<Image> image = Show(ImageKind::Simple, {80, 100}, {}, {4, 0, 0, 10});
    image->GetRectTransform()->SetPivot({0, 1});
    image->SetPreserveAspect(true);
    EXPECT_THAT(AreaOf(Built(image), 0), Near(Rect{8, -40, 72, 20}));
    EXPECT_THAT(UvOf(Built(image), 0), Near(Rect{0.1f, 0, 0.9f, 0.5f}));
    EXPECT_THAT(Built(image).Indices(), ElementsAre(0, 1, 2, 2, 3, 0));
    image->SetNativeSize();
    EXPECT_EQ(image->GetRectTransform()->Size(), Vector2(40, 20));
}

// Bottom and top borders need 4 + 8 = 12 but have 6, so both are halved to 2 and 4, while the
// widths stay whole. Quads run up each column from the left, which makes quad 5 the top of the
// middle column. Its texture area keeps the full border: 8 of 20 is 0.4. The middle quad is
// emitted even at height 0, hence 9 x 4 vertices.
TEST_F(Images, SlicingKeepsTheBordersUntilTheyMeet) {
    const Ref<Image> image = Show(ImageKind::Sliced, {100, 6}, {4, 4, 10, 8});
    ASSERT_EQ(Built(image).VertexCount(), 36);
    EXPECT_THAT(AreaOf(Built(image), 5), Near(Rect{4, 2, 86, 4}));
    EXPECT_THAT(UvOf(Built(image), 5), Near(Rect{0.1f, 0.6f, 0.65f, 0.4f}));
    image->SetFillCenter(false);
    EXPECT_EQ(Built(image).VertexCount(), 32);
}

TEST_F(Images, TilingCutsTheLastTileAndThenAddsSidesAndCorners) {
    // Tiles of 20 x 10 over a middle of 30 x 15.
    const MeshBuilder& mesh = Built(Show(ImageKind::Tiled, {50, 25}, {10, 5, 10, 5}));
    // Two columns by two rows give 4 middle tiles, then come 4 side pieces, 4 bottom and top
    // pieces and 4 corners. The second column has 10 of 20 left and the second row 5 of 10, and
    // the texture area is cut in the same proportion, so the pattern is cropped rather than
    // squeezed.
    ASSERT_EQ(mesh.VertexCount(), 4 * 16);
    const std::tuple<int, Rect, Rect> quads[] = {
        {0, {10, 5, 20, 10}, {0.25f, 0.25f, 0.5f, 0.5f}},   {3, {30, 15, 10, 5}, {0.25f, 0.25f, 0.25f, 0.25f}},
        {7, {40, 15, 10, 5}, {0.75f, 0.25f, 0.25f, 0.25f}}, {10, {30, 0, 10, 5}, {0.25f, 0, 0.25f, 0.25f}},
        {13, {40, 0, 10, 5}, {0.75f, 0, 0.25f, 0.25f}},
    };
    for (const auto& [quad, area, uv] : quads) {
        EXPECT_THAT(AreaOf(mesh, quad), Near(area)) << quad;
        EXPECT_THAT(UvOf(mesh, quad), Near(uv)) << quad;
    }
}

TEST_F(Images, TooManyTilesGrowButNeverVanish) {
    // 300 x 200 tiles would take 240,000 vertices. The tiles are enlarged instead until 104 x 156
    // of them cover the same area, and a warning is logged.
    const MeshBuilder& limited = Built(Show(ImageKind::Tiled, {300 * 40, 200 * 20}));
    EXPECT_EQ(limited.VertexCount(), 4 * 104 * 156);
    EXPECT_THAT(AreaOf(limited, 0).Size(), Near(Vector2(12000.0f / 104, 4000.0f / 156)));
    EXPECT_EQ(log.Count("Too many sprite tiles on Image \"Picture\". The tile size"), 1);

    // Strips 100,000 or 200,000 tiles long must stay under the limit and still span the whole
    // rectangle. The hollow variant runs only with a border, since without one there would be
    // nothing to draw. Floats near 4,000,000 are 0.25 apart, hence the tolerance of 1.
    for (const Vector2& strip : {Vector2(4e6f, 20), Vector2(40, 4e6f)})
        for (const float border : {0, 2})
            for (const bool fillCenter : {true, border == 0}) {
                const Ref<Image> image = Show(ImageKind::Tiled, strip, Vector4(border));
                image->SetFillCenter(fillCenter);
                EXPECT_LE(Built(image).VertexCount(), ImageMesh::kMaxVertices);
                EXPECT_THAT(Built(image).GetBounds().Size(), Near(Vector3(strip, 0), 1));
            }

    // With a repeating texture and no border, a single quad does the job: its coordinates run to
    // 300 and 200 and the sampler repeats the image, so no limit applies.
    texture->wrapMode = WrapMode::Repeat;
    const MeshBuilder& repeated = Built(Show(ImageKind::Tiled, {300 * 40, 200 * 20}));
    EXPECT_EQ(repeated.VertexCount(), 4);
    EXPECT_THAT(UvOf(repeated, 0), Near(Rect{0, 0, 300, 200}));
}

TEST_F(Images, StraightFillsKeepTheSideOfTheirOrigin) {
    const Ref<Image> image = Show(ImageKind::Filled, {100, 40});
    image->SetFillMethod(FillMethod::Horizontal);
    image->SetFillAmount(0.25f);
    image->SetFillOrigin(1);
    EXPECT_THAT(AreaOf(Built(image), 0), Near(Rect{75, 0, 25, 40}));
    image->SetFillMethod(FillMethod::Vertical);
    EXPECT_THAT(UvOf(Built(image), 0), Near(Rect{0, 0, 1, 0.25f}));
    // An amount this close to zero yields no vertices at all instead of a sliver.
    image->SetFillAmount(0.0009f);
    EXPECT_EQ(Built(image).VertexCount(), 0);
}

// Sums the side on which the point lies for each edge of a triangle. Only 3 or -3 means inside, so
// either winding is accepted, and a point exactly on an edge counts as outside. An empty mesh
// covers nothing.
bool Covers(const MeshBuilder& mesh, Vector2 point) {
    for (size_t i = 0; i < mesh.Indices().size(); i += 3) {
        int turns = 0;
        for (size_t edge = 0; edge < 3; ++edge) {
            const Vector2 a = Vector2(mesh.Vertex(mesh.Indices()[i + edge]).position) - point;
            const Vector2 b = Vector2(mesh.Vertex(mesh.Indices()[i + (edge + 1) % 3]).position) - point;
            turns += a.x * b.y > a.y * b.x ? 1 : a.x * b.y < a.y * b.x ? -1 : 0;
        }
        if (std::abs(turns) == 3) return true;
    }
    return false;
}

/// Probes a fan of rays from `hub`, which sweeps clockwise from `start` degrees through `range`.
void ExpectSweep(const Fill& fill, Box area, Vector2 hub, float start, float range) {
    MeshBuilder mesh;
    // The same box serves as position and texture area, so each vertex must carry its own position
    // as its texture coordinate, including those created by the cut.
    ImageMesh::AddFilled(mesh, area, area, {}, fill);
    for (const UiVertex& vertex : mesh.Vertices()) EXPECT_THAT(vertex.uv0, Near(Vector2(vertex.position)));
    // Shares run 0.013, 0.063, 0.113 and so on. They stay at least 0.013 away from the tested
    // amounts, so no ray falls on the edge of the fill.
    for (float share = 0.013f; share < 1; share += 0.05f) {
        const float angle = (start - share * range) * kDegToRad;
        const Vector2 ray(std::cos(angle), std::sin(angle));
        // Dividing by the larger component carries the ray to the side of the unit square around
        // the hub, and 0.97 stops just short of it. Probing that far out also catches corners that
        // the fill leaves uncovered.
        const Vector2 nearEdge = hub + 0.97f * ray / std::max(std::abs(ray.x), std::abs(ray.y));
        EXPECT_EQ(Covers(mesh, nearEdge), (fill.clockwise ? share : 1 - share) < fill.amount)
            << range << " degrees from origin " << fill.origin << ", amount " << fill.amount << " at " << share;
    }
}

TEST(RadialFills, CoverExactlyTheSweptAngle) {
    const Box square{{0, 0}, {1, 1}};
    // Each half has (0, 0) at the middle of one side, in the order bottom, left, top, right, so
    // that one hub serves all four origins.
    const Box halves[] = {{{-1, 0}, {1, 1}}, {{0, -1}, {1, 1}}, {{-1, -1}, {1, 0}}, {{-1, -1}, {0, 1}}};
    for (const int origin : {0, 1, 2, 3})
        for (const bool clockwise : {true, false})
            for (const float amount : {0.1f, 0.3f, 0.5f, 0.7f, 0.95f}) {
                ExpectSweep({FillMethod::Radial90, amount, clockwise, origin}, square, square.Corners()[origin],
                            90 - 90 * origin, 90);
                ExpectSweep({FillMethod::Radial180, amount, clockwise, origin}, halves[origin], {0, 0},
                            180 - 90 * origin, 180);
                ExpectSweep({FillMethod::Radial360, amount, clockwise, origin}, {{-1, -1}, {1, 1}}, {0, 0},
                            270 + 90 * origin, 360);
            }
}

TEST_F(Images, ASpriteWhoseAtlasComesLateIsDrawnOnceItHas) {
    SpriteAtlas::Answer answer;
    // The callback is kept instead of called, which leaves the sprite without a texture area for
    // two frames, as if the atlas were still loading.
    SpriteAtlas::Requested().Add([&](const std::string&, const SpriteAtlas::Answer& given) { answer = given; });
    const Ref<Image> image = Place<Image>({10, 10});
    image->SetSprite(CreateAsset<Sprite>(std::string("icons")));
    Frames(2);

    answer(CreateAsset<SpriteAtlas>(std::vector{CreateAsset<Sprite>(texture, Sprite::Shape{.rect = {20, 0, 20, 20}})}));
    Frames(1);
    // The mesh is read without a flush, so the image must have rebuilt itself during the frame.
    // The packed sprite is the right half of the texture.
    EXPECT_THAT(UvOf(image->BuiltMesh(), 0), Near(Rect{0.5f, 0, 0.5f, 1}));
}

class Texts : public GraphicFixture {
protected:
    /// With the fixed font, ASCII characters are 10 x 20 and others 20 x 20.
    Ref<Text> Write(const std::string& content, Vector2 size = {60, 100}) {
        const Ref<Text> text = Place<Text>(size);
        text->SetFont(font);
        text->SetFontSize(20);
        text->SetText(content);
        return text;
    }

    // Not const, so that a test can put another font here before it calls Write.
    Ref<Font> font = CreateAsset<test::FixedFont>();
};

TEST_F(Texts, WrapBetweenWordsAndIdeographsWithOneQuadForEachCharacter) {
    // A line holds 60, which is six letters or three ideographs. Spaces at a break stay on the old
    // line even past the edge, a word that is too long is split, and an ideographic full stop may
    // not begin a line, so it takes the character before it along. Line feeds get no quad, but an
    // empty line still counts.
    const std::pair<std::string, std::string> cases[] = {
        {"abc defg", "00001111"}, {"abcdef  g", "000000001"}, {"abcdefgh", "00000011"}, {"a\n\nb", "02"},
        {"一二三四", "0001"},     {"一二三。", "0011"},       {"一二abc", "00111"},     {"a😀", "00"},
    };
    for (const auto& [content, lineOfEachQuad] : cases) {
        const Ref<Text> text = Write(content);
        // The text starts at the top of a height of 100, so quads of the first line have their
        // lower edge at 80 and each further line lies 20 lower.
        const MeshBuilder& mesh = Built(text);
        std::string lines;
        for (int quad = 0; quad < mesh.VertexCount() / 4; ++quad)
            lines += std::to_string(RoundToInt((80 - AreaOf(mesh, quad).y) / 20));
        EXPECT_EQ(lines, lineOfEachQuad) << content;
        EXPECT_EQ(text->PreferredHeight(), 20 * (lines.back() - '0' + 1)) << content;
    }
}

TEST_F(Texts, AlignEachLineAndMeasureTheSameAtAnyScale) {
    const Ref<Text> text = Write("abcd ef");
    text->SetAlignment(Alignment::LowerRight);
    for (const float scale : {1, 2}) {
        canvas->SetScaleFactor(scale);
        // The line breaks after "abcd ". Its trailing space is ignored in the alignment, so the d
        // ends at 60. The caret before index 6 stands between e and f on the lower line. Scaling
        // the canvas must change none of these local values.
        EXPECT_THAT(AreaOf(Built(text), 3), Near(Rect{50, 20, 10, 20}));
        EXPECT_THAT(text->CaretRect(6), Near(Rect{50, 0, 0, 20}));
        EXPECT_EQ(text->PreferredWidth(), 70);
    }
    text->SetWrap(false);
    text->SetAlignment(Alignment::MiddleCenter);
    // Unwrapped, the 70 wide line sticks out of the 60 wide box by 5 on both sides.
    EXPECT_THAT(AreaOf(Built(text), 0), Near(Rect{-5, 40, 10, 20}));
}

TEST_F(Texts, ColourTagsNestAndAnythingElseIsText) {
    const Ref<Text> text = Write("a<color=#FF0000>b<color=blue>c</color>d</color>e");
    text->SetColor({0, 1, 0, 0.5f});
    std::vector<Color32> colors;
    // Tags get no quads, so every fourth vertex is the next visible character. A tag replaces red,
    // green and blue but keeps the text's own alpha.
    for (int i = 0; i < Built(text).VertexCount(); i += 4) colors.push_back(Built(text).Vertex(i).color);
    const Color32 own{0, 255, 0, 128}, red{255, 0, 0, 128}, blue{0, 0, 255, 128};
    EXPECT_THAT(colors, ElementsAre(own, red, blue, red, own));

    text->SetRichText(false);
    EXPECT_EQ(text->PreferredWidth(), 10 * text->GetText().size());
    // An unknown colour, a closing tag without a partner and an unfinished tag are all kept as
    // text: 24 characters of 10.
    EXPECT_EQ(Write("<color=x></color><color=")->PreferredWidth(), 240);
}

TEST_F(Texts, RealGlyphsSurviveTheAtlasRunningFull) {
    font = Font::Default();
    const Ref<Text> text = Write("一g");
    const auto inkUnder = [&](int quad) {
        // Built has to run before the atlas is fetched, because a rebuild can move the text to a
        // new atlas and the coordinates are valid only for that one.
        const Rect uv = UvOf(Built(text), quad);
        const Ref<Texture2D> atlas = text->MainTexture().As<Texture2D>();
        std::vector<int> ink;
        for (int y = RoundToInt(uv.y * atlas->Height()); y < RoundToInt(uv.YMax() * atlas->Height()); ++y)
            for (int x = RoundToInt(uv.x * atlas->Width()); x < RoundToInt(uv.XMax() * atlas->Width()); ++x)
                ink.push_back(atlas->Pixel(x, y).a);
        return ink;
    };
    const std::vector<int> ink = inkUnder(1);
    EXPECT_GT(std::ranges::max(ink), 200);
    const Rect stroke = AreaOf(Built(text), 0);
    EXPECT_GT(stroke.width, 4 * stroke.height);
    EXPECT_LT(AreaOf(Built(text), 1).y, 100 - font->LineAt(20).ascent) << "a g hangs below the baseline";

    const Ref<Texture> firstAtlas = text->MainTexture();
    // Eight huge glyphs of the same font overflow the atlas. The older text must then be rebuilt
    // with fresh coordinates, so its g shows the same pixels from a different texture.
    Write("天地玄黄宇宙洪荒")->SetFontSize(300);
    EXPECT_EQ(inkUnder(1), ink);
    EXPECT_NE(text->MainTexture(), firstAtlas);

    EXPECT_EQ(font->Advance(U'\U0010FFF0', 20), std::nullopt);
    EXPECT_THROW(Font::FromFile(ToBytes("no font")), FormatError);
    EXPECT_THROW(Font::FromFile({}), FormatError);
}

}  // namespace
}  // namespace vokri::engine
