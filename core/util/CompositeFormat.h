#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vokri {

using FormatArg = std::variant<std::string, bool, int32_t, uint32_t, int64_t, float, double>;

/// The largest count that a pattern such as "F2" takes.
inline constexpr uint32_t kMaxFormatPrecision = 255;

/// Formats a number by a pattern, rounding halves away from zero. Texts and booleans ignore the pattern.
///
///     ""                    the shortest form
///     "D4", "X4", "x4"      an integer in at least so many decimal or hexadecimal digits
///     "F2", "N2"            so many decimals (2 without a count); "N" groups the thousands
///     "00", "#,0.0##"       "0" is a digit that always shows, "#" one that shows when needed; "," groups
///
/// Any other pattern throws `FormatError`.
std::string FormatValue(const FormatArg& value, std::string_view pattern);

/// Fills the placeholders of a text from the game's tables: "{index}", "{index:pattern}", "{index,width:pattern}".
/// A negative width aligns to the left, and doubled braces stand for themselves. Throws `FormatError`.
std::string FormatComposite(std::string_view format, const std::vector<FormatArg>& args);

}  // namespace vokri
