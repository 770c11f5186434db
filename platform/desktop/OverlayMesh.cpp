/*
 * Appends the overlay's labels to a draw list as textured quads, one batch per label. Labels with
 * an area are drawn there; the others stack from the top of the screen. Layout counts from the
 * top, vertices and clips from the bottom, so `AppendLabel` flips both.
 */
#include "platform/desktop/OverlayMesh.h"

#include <cmath>

#include "platform/base/Number.h"
#include "platform/device/Overlay.h"
#include "platform/device/Screen.h"
#include "platform/ui/graphics/Font.h"
#include "platform/ui/graphics/TextBlock.h"

namespace vokri::engine {
namespace {

constexpr int kDefaultSize = 14;

/// The text inside its size markup, and that size.
std::pair<std::string_view, int> Unwrap(std::string_view text) {
    constexpr std::string_view kOpen = "<size=", kClose = "</size>";
    if (!text.starts_with(kOpen) || !text.ends_with(kClose)) return {text, kDefaultSize};
    // "<size=20>Hi</size>" leaves "20>Hi", which splits into size 20 and "Hi".
    const std::string_view inside = text.substr(kOpen.size(), text.size() - kOpen.size() - kClose.size());
    const size_t end = inside.find('>');
    // The type caps sizes at 255. Zero stands for an unreadable size, and the text then keeps its
    // markup at the default size.
    const int size = TryParse<uint8_t>(inside.substr(0, end)).value_or(0);
    if (end == std::string_view::npos || size == 0) return {text, kDefaultSize};
    return {inside.substr(end + 1), size};
}

void AppendGlyph(DrawList& list, const Font::Glyph& glyph, Vector2 pen, Color32 color) {
    // Indices count from the start of the whole list, so with 8 vertices present the quad uses 8,
    // 9, 10 and 10, 11, 8.
    const int first = list.vertices.size();
    for (int corner = 0; corner < 4; ++corner)
        list.vertices.push_back({pen + glyph.area.Corners()[corner], color, glyph.uv.Corners()[corner]});
    for (const int corner : {0, 1, 2, 2, 3, 0}) list.indices.push_back(first + corner);
}

/// Returns the height of the text. `area` counts from the top of the screen.
float AppendLabel(DrawList& list, Font& font, const Overlay::Label& label, const Rect& area) {
    const auto [text, size] = Unwrap(label.text);
    const Font::LineMetrics metrics = font.LineAt(size);
    const int firstIndex = list.indices.size();
    TextBlock block;
    block.Set(text, true, font, size);

    float height = 0;
    for (const TextBlock::Line& line : block.Wrap(area.width)) {
        // Rounding puts the baseline on a whole pixel.
        Vector2 pen(area.x, std::round(Screen::Height() - area.y - height - metrics.ascent));
        for (const auto& character : std::span(block.Characters()).subspan(line.begin, line.end - line.begin)) {
            // A character's own colour wins over the label's.
            AppendGlyph(list, font.Render(character.code, size), pen, character.color.value_or(ToColor32(label.color)));
            pen.x += character.advance;
        }
        height += metrics.height;
    }
    // The lower edge comes first: on a screen 720 high, an area from 10 to 110 starts at 610.
    const Rect clip{area.x, Screen::Height() - area.YMax(), area.width, area.height};
    list.batches.push_back({font.Atlas(), clip, firstIndex, static_cast<int>(list.indices.size()) - firstIndex});
    return height;
}

}  // namespace

void AppendOverlay(DrawList& list) {
    if (Overlay::Labels().empty()) return;
    const Ref<Font> font = Font::Default();
    if (!font) return;

    float stacked = 0;
    for (const Overlay::Label& label : Overlay::Labels()) {
        if (label.area)
            AppendLabel(list, *font, label, *label.area);
        else
            stacked += AppendLabel(list, *font, label, Rect::FromMinMax({0, stacked}, Screen::Size()));
    }
}

}  // namespace vokri::engine
