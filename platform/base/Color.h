#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vokri::engine {

/// Channels from 0 to 1, not premultiplied.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    bool operator==(const Color&) const = default;
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

/// Channels from 0 to 255, as vertices and pixels hold them.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    bool operator==(const Color32&) const = default;
};

/// Each channel is limited to 0..1, scaled to 255 and rounded half to even.
Color32 ToColor32(Color color);
Color ToColor(Color32 color);
/// Each channel is the integer part of the blend; `t` is limited to 0..1.
Color32 Lerp(Color32 from, Color32 to, float t);

/// Reads "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a basic HTML colour name.
std::optional<Color> ParseColor(std::string_view text);

}  // namespace vokri::engine

namespace vokri {
using engine::Color;
using engine::Color32;
}  // namespace vokri
