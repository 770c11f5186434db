/*
 * Turns typed values into text by .NET-style patterns and fills them into numbered placeholders.
 * FormatComposite walks the format and hands each placeholder to Filled, which picks the argument,
 * calls FormatValue and pads the result. FormatValue dispatches on the held type to a Formatted
 * overload. Decimal patterns are first parsed into a Layout, then LaidOut arranges digits that are
 * already rounded. No state is kept between calls.
 */
#include "core/util/CompositeFormat.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "platform/base/Errors.h"
#include "platform/base/Number.h"
#include "platform/base/Text.h"

namespace vokri {

using namespace engine;

namespace {

constexpr size_t kAbsent = std::string_view::npos;

/// How the digits of a number are laid out.
struct Layout {
    // At 0 a value below one shows no whole digit, so "#.0" turns 0.5 into ".5".
    size_t minWhole = 1;
    size_t minDecimals = 0;
    size_t maxDecimals = 0;
    bool grouped = false;
};

/// The text before and after the first `separator`; the second is empty without one.
std::pair<std::string_view, std::string_view> Cut(std::string_view text, char separator) {
    const size_t at = text.find(separator);
    // Without a separator `at` is npos, and the first `substr` then returns the whole text.
    return {text.substr(0, at), at == kAbsent ? "" : text.substr(at + 1)};
}

/// The count after a pattern's letter.
size_t PrecisionOf(std::string_view pattern, size_t fallback) {
    if (pattern.size() < 2) return fallback;
    const std::optional<uint32_t> count = TryParse<uint32_t>(pattern.substr(1));
    if (!count || *count > kMaxFormatPrecision)
        throw FormatError(fmt::format("\"{}\" needs a count from 0 to {}", pattern, kMaxFormatPrecision));
    return *count;
}

// Tries the letter forms first, in either case, and reads anything else as a digit pattern. "D" on
// a floating-point number therefore reaches the check below and throws.
Layout LayoutOf(std::string_view pattern, bool isInteger) {
    const std::string letter = ToUpper(pattern.substr(0, 1));
    // The lower bound of 1 keeps a digit on show for "D0".
    if (letter == "D" && isInteger) return {.minWhole = std::max<size_t>(PrecisionOf(pattern, 1), 1)};
    if (letter == "F" || letter == "N") return {1, PrecisionOf(pattern, 2), PrecisionOf(pattern, 2), letter == "N"};

    const auto [whole, decimals] = Cut(pattern, '.');
    if (whole.find_first_not_of("0#,") != kAbsent || decimals.find_first_not_of("0#") != kAbsent)
        throw FormatError(fmt::format("\"{}\" is no pattern for this number", pattern));
    // For "#,0.0##" this gives one whole digit, one to three decimals and grouping. Without a "0"
    // in the decimals `rfind` returns npos, and adding 1 wraps it to 0.
    return {static_cast<size_t>(std::ranges::count(whole, '0')), decimals.rfind('0') + 1, decimals.size(),
            Contains(whole, ",")};
}

/// Lays out a plain decimal text that is already rounded.
std::string LaidOut(std::string_view number, const Layout& layout) {
    const bool negative = number.starts_with('-');
    const auto [wholeDigits, decimalDigits] = Cut(number.substr(negative), '.');

    // A lone "0" counts as no digits, so only `minWhole` decides whether a zero appears.
    std::string whole = fmt::format("{:0>{}}", wholeDigits == "0" ? "" : wholeDigits, layout.minWhole);
    // Works from the right, so that an insertion does not shift the places still to come: 1234567
    // gets commas at 4 and then at 1. The signed size lets short numbers start at or below 0 and
    // skip the loop.
    if (layout.grouped)
        for (auto at = std::ssize(whole) - 3; at > 0; at -= 3) whole.insert(at, ",");
    std::string decimals(decimalDigits);
    // Drops trailing zeros, then pads back to the minimum: "500" becomes "5" with a minimum of 1
    // and "50" with 2. If only zeros are left, npos + 1 wraps to 0.
    decimals.resize(std::max(decimals.find_last_not_of('0') + 1, layout.minDecimals), '0');
    return (negative ? "-" : "") + whole + (decimals.empty() ? "" : ".") + decimals;
}

std::string Formatted(const std::string& text, std::string_view) {
    return text;
}

// A plain overload wins over the integral template below, which would otherwise accept bool as
// well.
std::string Formatted(bool flag, std::string_view) {
    return ToText(flag);
}

template <std::integral T>
std::string Formatted(T number, std::string_view pattern) {
    if (pattern.empty()) return ToText(number);
    if (pattern[0] != 'x' && pattern[0] != 'X') return LaidOut(ToText(number), LayoutOf(pattern, true));
    // The unsigned type of the same width makes negative numbers print as two's complement: -1 as
    // int32_t gives "ffffffff".
    const std::string digits = fmt::format("{:0{}x}", std::make_unsigned_t<T>(number), PrecisionOf(pattern, 1));
    return pattern[0] == 'X' ? ToUpper(digits) : digits;
}

template <std::floating_point T>
std::string Formatted(T number, std::string_view pattern) {
    // Infinities and NaN have no digits to lay out, so they ignore the pattern, even an invalid
    // one.
    if (pattern.empty() || !std::isfinite(number)) return ToText(number);
    const Layout layout = LayoutOf(pattern, false);
    // Rounds once to the most decimals allowed; after that LaidOut only trims or pads zeros.
    return LaidOut(ToFixed(number, static_cast<int>(layout.maxDecimals)), layout);
}

/// `placeholder` is what stands between the braces.
std::string Filled(std::string_view placeholder, const std::vector<FormatArg>& args) {
    // The colon must be cut first, since a pattern may hold commas: "0,8:#,0" splits into index 0,
    // width 8 and pattern "#,0".
    const auto [position, pattern] = Cut(placeholder, ':');
    const auto [indexText, widthText] = Cut(position, ',');
    const auto index = Parse<uint32_t>(indexText);
    if (index >= args.size()) throw FormatError(fmt::format("there is no argument for \"{{{}}}\"", placeholder));

    const std::string text = FormatValue(args[index], pattern);
    const int width = widthText.empty() ? 0 : Parse<int16_t>(widthText);
    // Width counts UTF-16 units, not bytes. Text longer than the width gets no padding and is
    // never cut.
    const std::string padding(std::max(std::abs(width) - static_cast<int>(Utf16Length(text)), 0), ' ');
    return width < 0 ? text + padding : padding + text;
}

}  // namespace

std::string FormatValue(const FormatArg& value, std::string_view pattern) {
    return std::visit([pattern](const auto& held) { return Formatted(held, pattern); }, value);
}

std::string FormatComposite(std::string_view format, const std::vector<FormatArg>& args) {
    std::string text;
    for (size_t brace; (brace = format.find_first_of("{}")) != kAbsent;) {
        text += format.substr(0, brace);
        format.remove_prefix(brace);
        // Doubled braces must be tested before placeholders, or "{{" would be read as the start of
        // one.
        if (format.starts_with("{{") || format.starts_with("}}")) {
            text += format.front();
            format.remove_prefix(2);
            continue;
        }
        const size_t close = format.find('}');
        // A distance of 0 means a lone closing brace; npos means an opening one that never closes.
        if (close == 0 || close == kAbsent) throw FormatError("the format has an unpaired brace");
        text += Filled(format.substr(1, close - 1), args);
        format.remove_prefix(close + 1);
    }
    return text.append(format);
}

}  // namespace vokri
