/*
 * Changes the finished triangle mesh of a text, either by drawing characters again in place or by
 * spreading them apart. Both effects find a character in the mesh by counting: each one except a
 * line feed is taken to own six consecutive vertices, in text order. Bold text keeps its tags
 * apart from what it shows: SetText records where they stood, and ModifyMesh later turns those
 * places into vertex ranges. Spacing works out its lines afresh at each rebuild and can then pass
 * a new width on to the layout.
 */
#include "uikit/effects/TextEffects.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/base/Text.h"
#include "platform/scene/CachedComponent.h"
#include "platform/ui/graphics/Font.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/layout/Fitters.h"
#include "platform/ui/layout/LayoutElement.h"
#include "uikit/effects/TriangleList.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;
namespace {

constexpr std::string_view kOpeningTag = "<b>", kClosingTag = "</b>";

/// The characters that `text` would make of `source`. Each has a quad, except a line feed.
std::u32string CharactersOf(const Text& text, std::string_view source) {
    return text.IsRichText() ? WithoutColorTags(ToUtf32(source)) : ToUtf32(source);
}

/// The quads that the first `units` UTF-16 units of the text make.
size_t QuadsBefore(const Text& text, int units) {
    // Goes by way of UTF-16 because the tag positions are counted in its units, where some
    // characters take two. A negative count is read as 0, and one past the end as the whole text.
    const std::u32string characters = CharactersOf(text, ToUtf8(ToUtf16(text.GetText()).substr(0, std::max(units, 0))));
    return characters.size() - std::ranges::count(characters, U'\n');
}

/// In UTF-16 units.
std::vector<int> PositionsOf(std::string_view tag, std::string_view text) {
    std::vector<int> positions;
    // The search works in bytes, so the text before each hit is measured again: in "é<b>" the tag
    // is at byte 2 but at unit 1.
    for (size_t at = text.find(tag); at != text.npos; at = text.find(tag, at + tag.size()))
        positions.push_back(static_cast<int>(Utf16Length(text.substr(0, at))));
    return positions;
}

std::vector<UITextSpacing::Line> LinesOf(const Text& text) {
    // The extra line feed closes the last line, so the search below always succeeds and even an
    // empty text gives one line, of length 0.
    const std::u32string characters = CharactersOf(text, text.GetText()) + U'\n';
    std::vector<UITextSpacing::Line> lines;
    for (size_t from = 0; from < characters.size();) {
        const size_t feed = characters.find(U'\n', from);
        // A line feed has no quad, so a line starts right after the last vertex of the one before:
        // "ab", a line feed and "cd" give vertices 0 to 11 and 12 to 23.
        lines.emplace_back(lines.empty() ? 0 : lines.back().endVertexIndex() + 1, static_cast<int>(feed - from));
        from = feed + 1;
    }
    return lines;
}

/// By how many spacings a character of a line moves.
float SpacingsFor(int character, int length, UITextSpacing::HorizontalAlignmentType alignment) {
    using enum UITextSpacing::HorizontalAlignmentType;
    // Four characters move by 0 to 3 spacings for Left, -1.5 to 1.5 for Center and -3 to 0 for
    // Right, so the aligned side or the middle stays put.
    const float last = length - 1;
    return character - (alignment == Left ? 0 : alignment == Center ? last / 2 : last);
}

float FontScaleOf(const Text& text) {
    const Ref<Font> font = text.GetFont();
    // At twice the native size the spacing doubles too. Without a font or a native size it is used
    // as it is.
    return font && font->nativeSize != 0 ? static_cast<float>(text.FontSize()) / font->nativeSize : 1;
}

}  // namespace

void UITextBold::Describe(Type<UITextBold>& type) {
    type.Base<MeshEffect>()
        .Field("alpha", &UITextBold::alpha)
        .Field("strength", &UITextBold::strength)
        .Field("richText", &UITextBold::richText)
        .Field("m_Text", &UITextBold::m_Text)
        .Field("begin", &UITextBold::begin)
        .Field("end", &UITextBold::end)
        .Method("SetText", &UITextBold::SetText);
}

void UITextBold::SetText(const std::string& text) {
    richText = text;
    // These are positions in the tagged text, not in the one shown, so EmboldenSpans has to take
    // the tags' lengths off again.
    begin = PositionsOf(kOpeningTag, richText);
    end = PositionsOf(kClosingTag, richText);
    if (cacheText()) cacheText()->SetText(Replace(Replace(richText, kOpeningTag, ""), kClosingTag, ""));
    MarkMeshDirty();  // The tags may be all that changed.
}

Ref<Text> UITextBold::cacheText() const {
    return CachedComponent(*this, m_Text);
}

Color UITextBold::cacheTextColor() const {
    return cacheText() ? cacheText()->GetColor() : kBlack;
}

void UITextBold::ModifyMesh(MeshBuilder& mesh) {
    if (!IsActive()) return;
    Triangles triangles;
    mesh.ToTriangleList(triangles);
    // Without marked text the whole mesh is copied. Its size is read anew for each pass, so with a
    // strength of 2 a quad's 6 vertices become 12, then 24.
    if (!richText.empty() && begin && end)
        EmboldenSpans(triangles);
    else
        for (int pass = 0; pass < strength; ++pass) CopyPass(triangles, 0, triangles.size());
    mesh.SetTriangleList(triangles);
}

void UITextBold::EmboldenSpans(Triangles& triangles) const {
    const Ref<Text> text = cacheText();
    if (!text) return;
    // The count is taken before any copy is appended, so no range reaches into the copies.
    const auto vertexAt = [&text, count = triangles.size()](int units) {
        return std::min(QuadsBefore(*text, units) * kQuadVertices, count);
    };
    int removed = 0;  // The units of the tags so far, which the text on show lacks.
    // In "a<b>bc</b>d" the tags are at 1 and 6. The range starts after one quad, at vertex 6. With
    // 3 units removed the end falls at unit 3, which is vertex 18. The next span is then moved
    // back by all 7 units. This relies on opening and closing tags that alternate.
    for (size_t span = 0; span < std::min(begin->size(), end->size()); ++span) {
        const size_t from = vertexAt((*begin)[span] - removed);
        removed += std::ssize(kOpeningTag);
        const size_t to = vertexAt((*end)[span] - removed);
        removed += std::ssize(kClosingTag);
        for (int pass = 0; pass < strength; ++pass) CopyPass(triangles, from, to);
    }
}

void UITextBold::CopyPass(Triangles& triangles, size_t from, size_t to) const {
    const Color32 color = ToColor32(cacheTextColor());
    for (size_t i = from; i < to; ++i) {
        // A copy and not a reference, because push_back can move the storage.
        const UiVertex original = triangles[i];
        triangles.push_back(original);
        // Each pass starts from what the last one left: with alpha 0.5 and an opaque text colour,
        // an opacity of 200 goes to 100, then to 50.
        const int opacity = original.color.a * color.a / 255;
        triangles[i].color = {color.r, color.g, color.b, static_cast<uint8_t>(ToInt(alpha * opacity))};
    }
}

// A line of length 0 ends one before its start, so a loop over its vertices does nothing.
UITextSpacing::Line::Line(int startVertexIndex, int length)
    : m_startVertexIndex(startVertexIndex),
      m_endVertexIndex(startVertexIndex + length * kQuadVertices - 1),
      m_length(length) {}

void UITextSpacing::Describe(Type<UITextSpacing>& type) {
    type.Base<MeshEffect>()
        .Field("m_fSpacing", &UITextSpacing::m_fSpacing)
        .Field("m_bAdaptive", &UITextSpacing::m_bAdaptive);
}

Ref<Text> UITextSpacing::text() const {
    return CachedComponent(*this, m_text);
}

Ref<LayoutElement> UITextSpacing::layoutElement() {
    if (!m_layoutElement) m_layoutElement = GetOrAddComponent<LayoutElement>();
    return m_layoutElement;
}

void UITextSpacing::ModifyMesh(MeshBuilder& mesh) {
    if (!IsActive() || mesh.VertexCount() == 0) return;
    if (!text()) return Log::Error("Missing Text component");

    const float step = FontScaleOf(*text()) * m_fSpacing;
    // The remainder needs alignment values that run left, centre, right in groups of three: 4
    // gives Center.
    const auto alignment = static_cast<HorizontalAlignmentType>(static_cast<int>(text()->GetAlignment()) % 3);
    const std::vector<Line> lines = LinesOf(*text());
    // A vertex that two triangles share comes up twice below. Setting it from this snapshot,
    // instead of adding to the mesh, moves it just once.
    std::vector<UiVertex> before;
    mesh.ToTriangleList(before);
    // The second bound covers a text with more characters than the mesh has quads. Vertices past
    // the last line stay where they are.
    for (const Line& line : lines)
        for (int i = line.startVertexIndex(); i <= line.endVertexIndex() && i < std::ssize(before); ++i) {
            const int character = (i - line.startVertexIndex()) / kQuadVertices;
            const float shift = step * SpacingsFor(character, line.length(), alignment);
            // Through the indices, as an earlier effect may have taken the quads apart.
            mesh.Vertex(mesh.Indices()[i]).position.x = before[i].position.x + shift;
        }

    // The maximum needs at least one line, which LinesOf guarantees. A line of 5 characters has 4
    // gaps, so a preferred width of 100 with a step of 2 becomes 108.
    const int longest = std::ranges::max(lines, {}, &Line::length).length();
    if (!m_bAdaptive || longest == 0) return;
    const float width = std::abs(text()->PreferredWidth() + step * (longest - 1));
    // Only the width is replaced; the height goes back in as it was.
    layoutElement()->SetPreferredSize({width, layoutElement()->PreferredSize().y});
}

void UITextSharpen::Describe(Type<UITextSharpen>& type) {
    type.Base<UKBehaviour>()
        .Field("m_fRatio", &UITextSharpen::m_fRatio)
        .Field("m_constrainType", &UITextSharpen::m_constrainType);
}

Ref<Text> UITextSharpen::text() const {
    return CachedComponent(*this, m_text);
}

Ref<ContentFitter> UITextSharpen::contentSizeFitter() const {
    return CachedComponent(*this, m_contentSizeFitter);
}

}  // namespace vokri::DudoDod::UIWidgetKit
