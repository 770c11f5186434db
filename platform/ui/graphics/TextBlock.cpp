/*
 * Turns text into characters with advances and colours, then breaks them into lines. Set must come
 * before Wrap, which reads the stored characters and can be run again with another width. Colour
 * tags are taken off while the characters are read, with a stack of open colours, so line indices
 * count visible code points and not the markup.
 */
#include "platform/ui/graphics/TextBlock.h"

#include "platform/base/Text.h"
#include "platform/ui/graphics/Font.h"

namespace vokri::engine {
namespace {

constexpr int kBlanksPerTab = 4;

/// Takes a colour tag off the front of `text` and applies it to the colours that are open.
bool TakeColorTag(std::u32string_view& text, std::vector<Color32>& open) {
    constexpr std::u32string_view kOpening = U"<color=", kClosing = U"</color>";
    constexpr size_t kLongestTag = 32;
    // A closing tag with nothing open fails both tests and stays in the text as plain characters.
    if (text.starts_with(kClosing) && !open.empty()) {
        open.pop_back();
        text.remove_prefix(kClosing.size());
        return true;
    }
    if (!text.starts_with(kOpening)) return false;
    // The closing bracket must lie within the first 32 code points, which also keeps the search
    // short.
    const size_t end = text.substr(0, kLongestTag).find('>');
    if (end == text.npos) return false;
    const std::optional<Color> color = ParseColor(ToUtf8(text.substr(kOpening.size(), end - kOpening.size())));
    // The text is shortened only after the colour has parsed, so a malformed tag is shown as
    // written.
    if (!color) return false;
    open.push_back(ToColor32(*color));
    text.remove_prefix(end + 1);
    return true;
}

float AdvanceOf(char32_t code, Font& font, Lettering lettering) {
    if (code == '\t') return kBlanksPerTab * AdvanceOf(' ', font, lettering);
    // Control codes and characters the font has no advance for take no room.
    return code < ' ' ? 0 : font.Advance(code, lettering).value_or(0);
}

bool IsBlank(char32_t code) {
    return code == ' ' || code == '\t' || code == U'\u3000';
}

/// The scripts of East Asia, which put no blanks between words, and their full-width signs.
bool IsIdeographic(char32_t code) {
    return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0xFF00 && code <= 0xFFEF) || (code >= 0x20000 && code <= 0x3FFFF);
}

bool MayBreakBetween(char32_t before, char32_t after) {
    constexpr std::u32string_view kNeverFirst = U",.!?:;)]%，。、！？：；）】》」』”’…";
    constexpr std::u32string_view kNeverLast = U"([（【《「『“‘";
    // Blanks stay with the line before them: in "a b" the break falls in front of b.
    if (IsBlank(after)) return false;
    if (IsBlank(before)) return true;
    return (IsIdeographic(before) || IsIdeographic(after)) && kNeverFirst.find(after) == kNeverFirst.npos &&
           kNeverLast.find(before) == kNeverLast.npos;
}

}  // namespace

std::u32string WithoutColorTags(std::u32string_view text) {
    std::u32string characters;
    std::vector<Color32> colors;
    while (!text.empty()) {
        if (TakeColorTag(text, colors)) continue;
        characters += text[0];
        text.remove_prefix(1);
    }
    return characters;
}

void TextBlock::Set(std::string_view text, bool markup, Font& font, Lettering lettering) {
    m_characters.clear();
    const std::u32string codes = ToUtf32(text);
    std::vector<Color32> colors;
    for (std::u32string_view rest = codes; !rest.empty();) {
        if (markup && TakeColorTag(rest, colors)) continue;
        m_characters.push_back({rest[0], AdvanceOf(rest[0], font, lettering), {}});
        // The innermost open tag wins. Outside tags the colour stays unset, and the drawing code
        // puts in its own.
        if (!colors.empty()) m_characters.back().color = colors.back();
        rest.remove_prefix(1);
    }
}

const std::vector<TextBlock::Line>& TextBlock::Wrap(float width) {
    m_lines.clear();
    for (size_t begin = 0;;) {
        const size_t end = m_lines.emplace_back(LineFrom(begin, width)).end;
        if (end == m_characters.size()) return m_lines;
        // A line feed is skipped, while a wrapped line continues at the very next character. A
        // text ending in a line feed therefore gets a last, empty line.
        begin = m_characters[end].code == '\n' ? end + 1 : end;
    }
}

// Remembers the latest allowed break and returns to it once a visible character passes the width.
// With advances of 10 and a width of 30, "ab cd" overflows at c and yields "ab " with a width of
// 20, because trailing blanks don't count at a wrap.
TextBlock::Line TextBlock::LineFrom(size_t begin, float width) const {
    std::optional<Line> lastBreak;
    float pen = 0, inked = 0;
    size_t i = begin;
    for (; i < m_characters.size() && m_characters[i].code != '\n'; ++i) {
        const Character& character = m_characters[i];
        if (i > begin && MayBreakBetween(m_characters[i - 1].code, character.code)) lastBreak = {begin, i, inked};
        pen += character.advance;
        if (IsBlank(character.code) || character.advance == 0) continue;
        // The first character is accepted however wide it is, or Wrap would never advance. Without
        // an allowed break the word is cut here.
        if (pen > width && i > begin) return lastBreak.value_or(Line{begin, i, inked});
        inked = pen;
    }
    // At a line feed or the end of the text, trailing blanks do count towards the width.
    return {begin, i, pen};
}

}  // namespace vokri::engine
