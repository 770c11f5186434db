/*
 * Draws the glyphs of an outline font with SDL_ttf and packs them into one atlas texture. Render
 * answers from a cache; for a new character it asks Advance whether the font has it, and Draw then
 * crops the picture to its ink and copies it to the place that Reserve finds. A full atlas is
 * replaced by an empty one, which voids the cached glyphs and raises atlasReset, so callers must
 * ask for theirs again. All sizes and styles share one face, which FaceAt switches before use.
 */
#include "platform/ui/graphics/Font.h"

#include <algorithm>

#include <SDL_ttf.h>
#include <fmt/core.h>

#include "platform/base/Errors.h"
#include "platform/base/Log.h"
#include "platform/io/File.h"

namespace vokri::engine {
namespace {

constexpr const char* kSystemFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int kFirstAtlasSide = 512;
constexpr int kLastAtlasSide = 4096;
constexpr int kGap = 1;  // Keeps filtering from bleeding between glyphs.
// White, so that filtering does not darken the edges of glyphs.
constexpr Color32 kNoInk{255, 255, 255, 0};

using Face = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;
using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// Of a 32-bit ARGB surface.
uint8_t AlphaAt(const SDL_Surface& surface, int x, int y) {
    const auto* row = static_cast<const uint8_t*>(surface.pixels) + y * surface.pitch;
    return reinterpret_cast<const uint32_t*>(row)[x] >> 24;
}

/// The smallest rectangle that holds all the ink.
SDL_Rect InkOf(const SDL_Surface& surface) {
    SDL_Rect ink{};
    for (int y = 0; y < surface.h; ++y)
        for (int x = 0; x < surface.w; ++x)
            if (const SDL_Rect pixel{x, y, 1, 1}; AlphaAt(surface, x, y) != 0) SDL_UnionRect(&ink, &pixel, &ink);
    return ink;
}

/// Draws glyphs from their outlines as they are needed, and packs them into the atlas shelf by shelf.
class OutlineFont final : public Font {
public:
    OutlineFont(Bytes file, Face face) : m_file(std::move(file)), m_face(std::move(face)) {}

    LineMetrics LineAt(Lettering lettering) override {
        TTF_Font* face = FaceAt(lettering);
        return {static_cast<float>(TTF_FontAscent(face)), static_cast<float>(TTF_FontLineSkip(face))};
    }

    std::optional<float> Advance(char32_t character, Lettering lettering) override {
        // A character that the font lacks gets an entry too, which stays empty, so the font is not
        // asked about it again.
        const auto [entry, isNew] = m_advances.try_emplace(Key(character, lettering));
        if (int advance = 0;
            isNew && TTF_GlyphIsProvided32(m_face.get(), character) &&
            TTF_GlyphMetrics32(FaceAt(lettering), character, nullptr, nullptr, nullptr, nullptr, &advance) == 0)
            entry->second = advance;
        return entry->second;
    }

    Glyph Render(char32_t character, Lettering lettering) override {
        if (const auto found = m_glyphs.find(Key(character, lettering)); found != m_glyphs.end()) return found->second;
        const Glyph glyph = Advance(character, lettering) ? Draw(character, lettering) : Glyph();
        // Looked up anew, because Draw may have emptied the map by resetting the atlas.
        return m_glyphs[Key(character, lettering)] = glyph;
    }

    Ref<Texture> Atlas() const override { return m_atlas; }

private:
    // The character stays below bit 30, the style takes bits 30 and 31, and the size the upper
    // half. Size 16, bold, letter A gives 0x1040000041.
    static uint64_t Key(char32_t character, Lettering lettering) {
        return static_cast<uint64_t>(lettering.size) << 32 | static_cast<uint64_t>(lettering.style) << 30 | character;
    }

    TTF_Font* FaceAt(Lettering lettering) {
        static_assert(int(FontStyle::Bold) == TTF_STYLE_BOLD && int(FontStyle::Italic) == TTF_STYLE_ITALIC);
        // Changing the size makes SDL_ttf drop its cached glyphs, so the face is touched only when
        // the lettering differs from the last one.
        if (std::exchange(m_lettering, lettering) != lettering) {
            TTF_SetFontStyle(m_face.get(), static_cast<int>(lettering.style));
            TTF_SetFontSize(m_face.get(), lettering.size);
        }
        return m_face.get();
    }

    Glyph Draw(char32_t character, Lettering lettering) {
        TTF_Font* face = FaceAt(lettering);
        const Surface picture(TTF_RenderGlyph32_Blended(face, character, {255, 255, 255, 255}), SDL_FreeSurface);
        const SDL_Rect ink = picture ? InkOf(*picture) : SDL_Rect{};
        // The size limit also lets the loop in Reserve end: whatever passes it fits into an empty
        // atlas of the largest side.
        if (SDL_RectEmpty(&ink) || std::max(ink.w, ink.h) + 2 * kGap > kLastAtlasSide) return {};

        // The picture is a whole line high, and grows where the glyph reaches above the line or behind the pen.
        int left = 0, top = 0;
        TTF_GlyphMetrics32(face, character, &left, nullptr, nullptr, &top, nullptr);
        const Vector2 extent(ink.w, ink.h);
        // Lower-left corner of the ink, seen from the pen. With an ascent of 14, a glyph top of 11
        // and ink 13 high from row 3 on, y is 14 - 3 - 13 = -2: the glyph hangs two pixels below
        // the baseline.
        const Vector2 corner(std::min(left, 0) + ink.x, std::max(top, TTF_FontAscent(face)) - ink.y - ink.h);

        // This may replace the atlas, so pixels are written and its size is read only afterwards.
        const SDL_Point place = Reserve(ink.w, ink.h);
        for (int y = 0; y < ink.h; ++y)
            for (int x = 0; x < ink.w; ++x)
                m_atlas->SetPixel(place.x + x, place.y + ink.h - 1 - y,
                                  {255, 255, 255, AlphaAt(*picture, ink.x + x, ink.y + y)});
        const Vector2 texel(place.x, place.y);
        return {{corner, corner + extent}, {texel / m_atlas->Size(), (texel + extent) / m_atlas->Size()}};
    }

    SDL_Point Reserve(int width, int height) {
        if (!m_atlas) ResetAtlas(kFirstAtlasSide);
        while (true) {
            const int side = m_atlas->Width();
            // On a side of 512 with the next place at x = 500, a glyph 20 wide would need 521, so
            // it opens a new shelf at x = 1.
            if (m_next.x + width + kGap > side) m_next = {kGap, m_shelfTop};
            if (m_next.x + width + kGap <= side && m_next.y + height + kGap <= side) break;
            ResetAtlas(std::min(2 * side, kLastAtlasSide));
        }
        const SDL_Point place = m_next;
        m_next.x += width + kGap;
        m_shelfTop = std::max(m_shelfTop, place.y + height + kGap);
        return place;
    }

    void ResetAtlas(int side) {
        Destroy(std::exchange(m_atlas, CreateAsset<Texture2D>(side, side, kNoInk)));
        m_next = {kGap, kGap};
        m_shelfTop = kGap;
        // The first atlas voids no glyphs and raises nothing. Later the cache is cleared before
        // the event, so that a listener that renders again gets places in the new atlas.
        if (m_glyphs.empty()) return;
        m_glyphs.clear();
        atlasReset();
    }

    Bytes m_file;  ///< The face reads from it for as long as it lives.
    Face m_face;
    Lettering m_lettering = 0;
    std::unordered_map<uint64_t, std::optional<float>> m_advances;
    std::unordered_map<uint64_t, Glyph> m_glyphs;
    Ref<Texture2D> m_atlas;
    SDL_Point m_next{};
    int m_shelfTop = 0;
};

Ref<Font>& DefaultSlot() {
    static auto* const font = new Ref<Font>;
    return *font;
}

}  // namespace

Ref<Font> Font::FromFile(Bytes file) {
    if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(TTF_GetError());
    SDL_RWops* source = SDL_RWFromConstMem(file.data(), ToInt(file.size()));
    // SDL_TRUE hands the stream to the font, which closes it even when opening fails. Size 16 is
    // provisional: FaceAt sets the wanted one before anything is measured.
    Face face(source ? TTF_OpenFontRW(source, SDL_TRUE, 16) : nullptr, TTF_CloseFont);
    if (!face) throw FormatError(fmt::format("Not a font: {}", TTF_GetError()));
    TTF_SetFontHinting(face.get(), TTF_HINTING_LIGHT);
    // The face already reads from this buffer, so it is moved along rather than copied.
    return CreateAsset<OutlineFont>(std::move(file), std::move(face));
}

Ref<Font> Font::Default() {
    static bool unreadable = false;
    // After a failure the file is not tried again, but a font given to SetDefault is still
    // returned.
    if (!DefaultSlot() && !unreadable) {
        Guarded([] { DefaultSlot() = FromFile(File::Read(kSystemFontPath)); });
        unreadable = !DefaultSlot();
    }
    return DefaultSlot();
}

void Font::SetDefault(const Ref<Font>& font) {
    DefaultSlot() = font;
}

}  // namespace vokri::engine
