#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Color.h"

namespace vokri::engine {

class Font;
struct Lettering;

/// The characters that `TextBlock` makes of a text with markup.
std::u32string WithoutColorTags(std::u32string_view text);

/// A text measured in one font and broken into lines. Lengths are in pixels. Using it again reuses its memory.
class TextBlock {
public:
    /// One code point.
    struct Character {
        char32_t code;
        float advance;
        std::optional<Color32> color;  ///< Where markup gives one.
    };

    struct Line {
        size_t begin, end;  ///< Into `Characters`; a closing line feed is left out.
        float width;        ///< Without the blanks that hang over a wrapped line's end.
    };

    /// With `markup`, "<color=#RRGGBB>" (or any colour that `ParseColor` reads) and "</color>" colour what lies between
    /// them and are no characters themselves. Any other tag is plain text.
    void Set(std::string_view text, bool markup, Font& font, Lettering lettering);

    /// Breaks at line feeds, and wherever a line would pass `width`: between words or ideographs if it can, else within
    /// the word. There is always at least one line.
    const std::vector<Line>& Wrap(float width);

    const std::vector<Character>& Characters() const { return m_characters; }

private:
    Line LineFrom(size_t begin, float width) const;

    std::vector<Character> m_characters;
    std::vector<Line> m_lines;
};

}  // namespace vokri::engine
