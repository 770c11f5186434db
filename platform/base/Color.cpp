#include "platform/base/Color.h"

#include <string>
#include <utility>

#include "platform/base/Math.h"
#include "platform/base/Text.h"

namespace vokri::engine {
namespace {

constexpr std::pair<std::string_view, std::string_view> kNamedColors[] = {
    {"aqua", "00ffff"},     {"black", "000000"},   {"blue", "0000ff"},      {"brown", "a52a2a"},  {"cyan", "00ffff"},
    {"darkblue", "00008b"}, {"fuchsia", "ff00ff"}, {"gray", "808080"},      {"green", "008000"},  {"grey", "808080"},
    {"lime", "00ff00"},     {"magenta", "ff00ff"}, {"lightblue", "add8e6"}, {"maroon", "800000"}, {"navy", "000080"},
    {"olive", "808000"},    {"orange", "ffa500"},  {"purple", "800080"},    {"red", "ff0000"},    {"silver", "c0c0c0"},
    {"teal", "008080"},     {"white", "ffffff"},   {"yellow", "ffff00"},
};

std::optional<Color> FromHexDigits(std::string_view digits) {
    std::string full;
    for (char digit : digits) full.append(digits.size() <= 4 ? 2 : 1, digit);
    if (full.size() == 6) full += "ff";
    const std::optional<Bytes> channels = FromHex(full);
    if (!channels || channels->size() != 4) return std::nullopt;
    return ToColor({(*channels)[0], (*channels)[1], (*channels)[2], (*channels)[3]});
}

}  // namespace

Color32 ToColor32(Color color) {
    const auto channel = [](float value) { return static_cast<uint8_t>(RoundToInt(Clamp01(value) * 255)); };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

Color ToColor(Color32 color) {
    return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

Color32 Lerp(Color32 from, Color32 to, float t) {
    const auto channel = [t](float a, float b) { return ToInt<uint8_t>(Lerp(a, b, t)); };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

std::optional<Color> ParseColor(std::string_view text) {
    if (text.starts_with('#')) return FromHexDigits(text.substr(1));
    for (const auto& [name, digits] : kNamedColors)
        if (EqualsIgnoreCase(name, text)) return FromHexDigits(digits);
    return std::nullopt;
}

}  // namespace vokri::engine
