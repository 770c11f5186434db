#pragma once

// The one set of parsers and formatters for values. None of them looks at the locale.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"

namespace vokri::engine {

/// Whether a number may end in its sign, as "2-" does.
enum class TrailingSign { Refused, Allowed };

/// Reads a `bool`, `float`, `double` or an integer of 8 to 64 bits. White space may surround the value.
/// - An integer is an optional sign and decimal digits.
/// - A float may also have a point and an exponent, or be "NaN", "Infinity" or "-Infinity".
/// - A bool is "true" or "false" in any case.
/// Gives nothing for any other text and for a value too large for `T`.
template <class T>
std::optional<T> TryParse(std::string_view text, TrailingSign trailingSign = TrailingSign::Refused);

/// As `TryParse`, but throws `FormatError`.
template <class T>
T Parse(std::string_view text);

/// "True" or "False". A template, so that no pointer converts to it.
template <std::same_as<bool> T>
std::string ToText(T value) {
    return value ? "True" : "False";
}

template <std::integral T>
requires(!std::same_as<T, bool>) std::string ToText(T value) {
    return std::to_string(value);
}

/// The shortest text that reads back as the same value: "0.1", "3", "1E-05", "1E+20", "NaN", "-Infinity".
std::string ToText(float value);
std::string ToText(double value);

/// Exactly `decimals` decimals. The shortest form is what gets rounded, halves away from zero, so 0.125 gives "0.13"
/// and 1.005 gives "1.01". A result of zero has no sign.
std::string ToFixed(float value, int decimals);
std::string ToFixed(double value, int decimals);

std::string ToText(Vector2 value);        ///< "(1.00, 2.00)"
std::string ToText(Vector3 value);        ///< "(1.00, 2.00, 3.00)"
std::string ToText(Vector4 value);        ///< "(1.00, 2.00, 3.00, 4.00)"
std::string ToText(Quaternion value);     ///< "(0.00000, 0.00000, 0.00000, 1.00000)", w last
std::string ToText(Color value);          ///< "RGBA(1.000, 0.500, 0.000, 1.000)"
std::string ToText(const Rect& value);    ///< "(x:0.00, y:0.00, width:4.00, height:3.00)"
std::string ToText(const Bounds& value);  ///< "Center: (0.00, 0.00, 0.00), Extents: (1.00, 1.00, 1.00)"

}  // namespace vokri::engine
