#pragma once

#include "platform/base/Bytes.h"
#include "platform/content/Texture.h"
#include "platform/ui/graphics/MeshBuilder.h"

namespace vokri::engine {

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

/// One size and style of a font. A bare size stands for the normal style.
struct Lettering {
    Lettering(int size, FontStyle style = FontStyle::Normal) : size(size), style(style) {}
    bool operator==(const Lettering&) const = default;

    int size;
    FontStyle style;
};

/// A typeface at any size. Sizes and measures are in pixels, with y up from the baseline.
class Font : public Asset {
public:
    struct LineMetrics {
        float ascent = 0;  ///< From the top of a line to its baseline.
        float height = 0;
    };

    struct Glyph {
        Box area;  ///< Relative to the pen; empty for a character without ink.
        Box uv;
    };

    /// The font of texts that name none. Until another is set it is the system's, which covers Chinese.
    /// When that cannot be read the error is logged once, and there is none.
    static Ref<Font> Default();
    static void SetDefault(const Ref<Font>& font);

    /// From a TrueType or OpenType file. Throws `FormatError`.
    static Ref<Font> FromFile(Bytes file);

    /// The size that the font is meant for; 0 when it has none.
    int nativeSize = 0;

    virtual LineMetrics LineAt(Lettering lettering) = 0;
    /// How far the pen moves; nothing for a character that the font lacks.
    virtual std::optional<float> Advance(char32_t character, Lettering lettering) = 0;
    /// Puts the character into the atlas if it is not there yet.
    virtual Glyph Render(char32_t character, Lettering lettering) = 0;
    /// White, with the glyphs in its alpha.
    virtual Ref<Texture> Atlas() const = 0;

    /// Raised inside `Render` when the atlas ran full and started afresh: every earlier `Glyph` is void.
    Event<> atlasReset;
};

}  // namespace vokri::engine
