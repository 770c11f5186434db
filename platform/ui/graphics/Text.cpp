/*
 * Lays out a string and turns it into glyph quads. Measuring, caret placement and mesh building
 * each start with Typeset, which picks the pixel size, breaks the text into lines in the shared
 * m_block and returns a Setting. The Setting places pens in font pixels and converts them to local
 * units. Building the mesh also subscribes to the font's atlas resets, which mark the mesh dirty,
 * and disabling ends that subscription.
 */
#include "platform/ui/graphics/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphics/Font.h"

namespace vokri::engine {
namespace {

constexpr int kMaxPixelSize = 500;
// A rectangle fitted to the preferred width must hold the line, whatever rounding it went through.
constexpr float kWrapSlack = 0.05f;

}  // namespace

/// The text as it stands in its rectangle. Lengths are in the font's pixels.
struct Text::Setting {
    Font& font;
    Lettering lettering;
    float pixelsPerUnit;
    Font::LineMetrics metrics;
    // Refers to the lines inside m_block, so the next Typeset on the same text replaces them.
    const std::vector<TextBlock::Line>& lines;
    Rect rect;  ///< In local units.
    Vector2 spareShare;

    float Height() const { return metrics.height * lines.size(); }

    /// The pen at the start of a line, from the rectangle's upper-left corner. Whole pixels keep the glyphs crisp.
    Vector2 PenAt(size_t line) const {
        // The free space times the alignment's share. A rectangle 100 units wide at 2 pixels per
        // unit with a line of 140 pixels leaves 60, and a share of 0.5 insets it by 30.
        const Vector2 inset = (rect.Size() * pixelsPerUnit - Vector2(lines[line].width, Height())) * spareShare;
        return {std::round(inset.x), -std::round(inset.y) - metrics.ascent - metrics.height * line};
    }

    Vector2 ToLocal(Vector2 pixels) const { return Vector2(rect.x, rect.YMax()) + pixels / pixelsPerUnit; }
};

void Text::Describe(Type<Text>& type) {
    type.Base<Graphic>()
        .Property("text", &Text::GetText, &Text::SetText)
        .Field("font", &Text::m_font)
        .Property("fontStyle", &Text::Style, &Text::SetStyle)
        .Property("fontSize", &Text::FontSize, &Text::SetFontSize)
        .Property("alignment", &Text::GetAlignment, &Text::SetAlignment)
        .Property("wrap", &Text::Wraps, &Text::SetWrap)
        .Property("richText", &Text::IsRichText, &Text::SetRichText)
        .Method("SetText", &Text::SetText);
}

Ref<Font> Text::GetFont() const {
    return m_font ? m_font : Font::Default();
}

Ref<Texture> Text::MainTexture() const {
    const Ref<Font> font = GetFont();
    return font && font->Atlas() ? font->Atlas() : MaterialTexture();
}

std::optional<Text::Setting> Text::Typeset(bool wrap) const {
    const Ref<Font> font = GetFont();
    // The size test also guards the division below.
    if (!font || m_fontSize <= 0) return std::nullopt;

    const Ref<Canvas> canvas = GetCanvas();
    // The cap lowers the scale, not the size in local units. Font size 100 on a canvas scaled by 8
    // gets a scale of 5: glyphs are rendered at 500 pixels and divided by 5 again on the way to
    // local space.
    const float scale = std::min(canvas ? canvas->ScaleFactor() : 1, static_cast<float>(kMaxPixelSize) / m_fontSize);
    const Lettering lettering(std::max(RoundToInt(m_fontSize * scale), 1), m_fontStyle);
    const Rect rect = DrawingRect();
    m_block.Set(m_text, m_richText, *font, lettering);
    const auto& lines = m_block.Wrap(wrap ? rect.width * scale + kWrapSlack : kInfinity);
    return Setting{*font, lettering, scale, font->LineAt(lettering), lines, rect, SpareShare(m_alignment)};
}

float Text::PreferredWidth() const {
    const std::optional<Setting> setting = Typeset(false);
    if (!setting) return 0;
    // Wrap yields at least one line even for an empty text, so the maximum exists.
    return std::ranges::max(setting->lines, {}, &TextBlock::Line::width).width / setting->pixelsPerUnit;
}

float Text::PreferredHeight() const {
    const std::optional<Setting> setting = Typeset(m_wrap);
    return setting ? setting->Height() / setting->pixelsPerUnit : 0;
}

LayoutSizes Text::SizesAlong(int axis) const {
    return {.min = 0, .preferred = axis == 0 ? PreferredWidth() : PreferredHeight()};
}

Rect Text::CaretRect(size_t index) const {
    const std::optional<Setting> setting = Typeset(m_wrap);
    if (!setting) return {};
    size_t line = setting->lines.size() - 1;
    while (setting->lines[line].begin > index) --line;

    Vector2 top = setting->PenAt(line) + Vector2(0, setting->metrics.ascent);
    // An index past the line's end stops at that end.
    for (size_t i = setting->lines[line].begin; i < std::min(index, setting->lines[line].end); ++i)
        top.x += m_block.Characters()[i].advance;
    return Rect::FromMinMax(setting->ToLocal(top - Vector2(0, setting->metrics.height)), setting->ToLocal(top));
}

void Text::PopulateMesh(MeshBuilder& mesh) {
    const std::optional<Setting> setting = Typeset(m_wrap);
    if (!setting) return;
    // Subscribed before the first glyph is rendered, so that a reset from then on is noticed.
    WatchAtlas(&setting->font);

    const Color32 ownColor = VertexColor();
    for (size_t line = 0; line < setting->lines.size(); ++line) {
        Vector2 pen = setting->PenAt(line);
        for (size_t i = setting->lines[line].begin; i < setting->lines[line].end; ++i) {
            const TextBlock::Character& character = m_block.Characters()[i];
            // Blanks and control codes skip rendering but still get a quad below, which keeps
            // quads and characters in step.
            const Font::Glyph glyph =
                character.code > ' ' ? setting->font.Render(character.code, setting->lettering) : Font::Glyph();
            Color32 color = character.color.value_or(ownColor);
            // A tag replaces the colour, yet the text's own alpha still fades it: 200 under an
            // alpha of 128 gives 100.
            if (character.color) color.a = color.a * ownColor.a / 255;
            mesh.AddQuad({setting->ToLocal(pen + glyph.area.min), setting->ToLocal(pen + glyph.area.max)}, color,
                         glyph.uv);
            pen.x += character.advance;
        }
    }
}

void Text::WatchAtlas(const Ref<Font>& font) {
    // Rebuilding with the same font keeps the one subscription instead of adding another.
    if (font == m_watchedFont) return;
    if (m_watchedFont) m_watchedFont->atlasReset.Remove(m_atlasWatch);
    m_watchedFont = font;
    if (!font) return;
    m_atlasWatch = font->atlasReset.Add([self = Ref<Text>(this)] {
        if (self) self->MarkMeshDirty();
    });
}

void Text::OnDisable() {
    // The next mesh build subscribes again.
    WatchAtlas(nullptr);
    Graphic::OnDisable();
}

}  // namespace vokri::engine
