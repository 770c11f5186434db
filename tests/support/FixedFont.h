#pragma once

#include "platform/ui/graphics/Font.h"

namespace vokri::test {

/// A font whose measures can be worked out by hand. At size S a line is S high, and every character is a solid block
/// that fills it and is S / 2 wide, or S wide beyond ASCII; in bold, one more.
class FixedFont final : public engine::Font {
public:
    /// Makes it the font of every text that names none.
    static Ref<FixedFont> Install() {
        const Ref<FixedFont> font = engine::CreateAsset<FixedFont>();
        SetDefault(font);
        return font;
    }

    LineMetrics LineAt(engine::Lettering at) override { return {float(at.size), float(at.size)}; }
    std::optional<float> Advance(char32_t character, engine::Lettering at) override {
        return (character < 128 ? at.size / 2.0f : at.size) + (at.style == engine::FontStyle::Bold);
    }
    Glyph Render(char32_t character, engine::Lettering at) override {
        return {{{0, 0}, {*Advance(character, at), at.size}}, {{0, 0}, {1, 1}}};
    }
    Ref<engine::Texture> Atlas() const override { return nullptr; }
};

}  // namespace vokri::test
