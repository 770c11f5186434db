/*
 * Converts numbers to and from text. Reading trims the text, splits off the sign, reads the
 * magnitude alone and then applies the sign; `Parse` is `TryParse` with an exception in place of
 * an empty result. Writing goes through `Decimal`, which takes the shortest digits that read back
 * as the same value, rounds those digits and lays them out. Rounding therefore follows the digits
 * a reader would see, not the exact binary value.
 */
#include "platform/base/Number.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/base/Errors.h"
#include "platform/base/Text.h"

namespace vokri::engine {
namespace {

// The magnitude is a view into the caller's text and must not outlive it.
struct SignedText {
    bool negative = false;
    std::string_view magnitude;
};

SignedText SplitSign(std::string_view text, TrailingSign trailingSign) {
    const auto isSign = [](char c) { return c == '+' || c == '-'; };
    if (text.empty()) return {};
    // Takes one sign only. "--5" leaves "-5" as the magnitude, which the readers refuse.
    if (isSign(text.front())) return {text.front() == '-', text.substr(1)};
    // "5 -" reads as -5; the space before the sign is trimmed. A leading sign wins, so "-5-" keeps
    // its last sign and fails.
    if (trailingSign == TrailingSign::Allowed && isSign(text.back()))
        return {text.back() == '-', TrimEnd(text.substr(0, text.size() - 1))};
    return {false, text};
}

template <class T>
std::optional<T> ReadWhole(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    // Requires that the whole text was used, so "12x" is no number.
    return error == std::errc() && end == text.end() ? std::optional(value) : std::nullopt;
}

template <std::integral T>
std::optional<T> ReadNumber(SignedText text) {
    const std::optional<uint64_t> magnitude = ReadWhole<uint64_t>(text.magnitude);
    using Limits = std::numeric_limits<T>;
    // The negative side reaches one further: for `int8_t` the limit is 128 with a minus and 127
    // without. For unsigned types it is 0 with a minus, so "-0" is read and "-1" is not.
    const uint64_t limit = text.negative ? 0 - static_cast<uint64_t>(Limits::min()) : Limits::max();
    if (!magnitude || *magnitude > limit) return std::nullopt;
    // Negating while still unsigned wraps instead of overflowing, which matters for the lowest
    // value of a signed type.
    return static_cast<T>(text.negative ? 0 - *magnitude : *magnitude);
}

template <std::floating_point T>
std::optional<T> ReadMagnitude(std::string_view text) {
    if (text == "NaN") return std::numeric_limits<T>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<T>::infinity();
    // `from_chars` would also take spellings such as "inf" and "nan", or a second minus; the first
    // character rules them out.
    if (text.empty() || !(IsDigit(text.front()) || text.front() == '.')) return std::nullopt;
    if (const std::optional<T> value = ReadWhole<T>(text)) return value;
    // Too small for the type is zero, not an error.
    const std::optional<long double> wide = ReadWhole<long double>(text);
    // `from_chars` reports too large and too small alike, and the wider type tells them apart: as
    // a float, "1e-60" gives 0 and "1e60" gives nothing.
    return wide && *wide < 1 ? std::optional<T>(0) : std::nullopt;
}

template <std::floating_point T>
std::optional<T> ReadNumber(SignedText text) {
    const std::optional<T> magnitude = ReadMagnitude<T>(text.magnitude);
    return magnitude && text.negative ? -*magnitude : magnitude;
}

/// A finite value in its shortest decimal digits: 0.digits times ten to the power `point`.
struct Decimal {
    // Stays false for -0, which is therefore written without a sign.
    bool negative = false;
    // 123.45 is held as "12345" with `point` 3, and 0.05 as "5" with `point` -1.
    std::string digits;
    int point = 0;

    template <class T>
    explicit Decimal(T value) : negative(value < 0) {
        char buffer[32];
        const std::string_view text(
            buffer, std::to_chars(buffer, std::end(buffer), std::abs(value), std::chars_format::scientific).ptr);
        const size_t exponent = text.find('e');
        digits = Replace(text.substr(0, exponent), ".", "");
        // `Parse` accepts the plus in "+02", which `from_chars` would refuse. The 1 is added
        // because scientific text has one digit before its point and this form has none.
        point = Parse<int>(text.substr(exponent + 1)) + 1;
    }

    void RoundTo(int decimals) {
        // The count of leading digits that survive. It is negative when the value starts more than
        // one place beyond the last decimal, and then nothing remains.
        const int kept = point + decimals;
        if (kept >= std::ssize(digits)) return;
        // Halves go away from zero, judged by the shortest digits: 1.005 to two decimals keeps
        // "100", sees the 5 and becomes 1.01.
        const bool up = kept >= 0 && digits[kept] >= '5';
        digits.resize(std::max(kept, 0));
        if (!up) return;
        while (digits.ends_with('9')) digits.pop_back();
        // Nines that carry are dropped, since `Plain` fills in zeros. If all were nines the number
        // gains a place: 9.96 to one decimal goes from "99" to "1" with `point` 2, which prints as
        // 10.0.
        if (digits.empty()) {
            digits = "1";
            ++point;
        } else {
            ++digits.back();
        }
    }

    std::string Plain(int decimals) const {
        const auto digitAt = [this](int i) { return i >= 0 && i < std::ssize(digits) ? digits[i] : '0'; };
        // A value that was rounded away has no digits left, so -0.001 to two decimals prints as
        // 0.00 without a minus.
        std::string text = negative && !digits.empty() ? "-" : "";
        // Starts one place early when `point` is 0 or less, which yields the single 0 before the
        // decimal point.
        for (int i = std::min(0, point - 1); i < point; ++i) text += digitAt(i);
        if (decimals > 0) text += '.';
        for (int i = 0; i < decimals; ++i) text += digitAt(point + i);
        return text;
    }

    std::string Scientific() const {
        return fmt::format("{}{}{}{}E{:+03}", negative ? "-" : "", digits.front(), digits.size() > 1 ? "." : "",
                           digits.substr(1), point - 1);
    }
};

std::string NotFiniteText(double value) {
    return std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
}

template <class T>
std::string Shortest(T value) {
    if (!std::isfinite(value)) return NotFiniteText(value);
    const Decimal decimal(value);
    // 0.0001 and numbers with up to 15 digits before the point stay plain; 0.00001 becomes 1E-05
    // and 1e15 becomes 1E+15.
    if (decimal.point < -3 || decimal.point > 15) return decimal.Scientific();
    // The count is negative for 1200, held as "12" with `point` 4; no decimals are printed then
    // and zeros fill the places.
    return decimal.Plain(static_cast<int>(decimal.digits.size()) - decimal.point);
}

template <class T>
std::string Fixed(T value, int decimals) {
    if (!std::isfinite(value)) return NotFiniteText(value);
    Decimal decimal(value);
    decimal.RoundTo(std::max(decimals, 0));
    return decimal.Plain(decimals);
}

std::string Tuple(std::initializer_list<float> values, int decimals) {
    std::vector<std::string> parts;
    for (float value : values) parts.push_back(ToFixed(value, decimals));
    return "(" + Join(parts, ", ") + ")";
}

}  // namespace

template <class T>
std::optional<T> TryParse(std::string_view text, [[maybe_unused]] TrailingSign trailingSign) {
    text = Trim(text);
    if constexpr (std::same_as<T, bool>) {
        if (EqualsIgnoreCase(text, "true")) return true;
        if (EqualsIgnoreCase(text, "false")) return false;
        return std::nullopt;
    } else {
        // Empty text or a lone sign leaves an empty magnitude, which gives no value.
        return ReadNumber<T>(SplitSign(text, trailingSign));
    }
}

template <class T>
T Parse(std::string_view text) {
    if (const std::optional<T> value = TryParse<T>(text)) return *value;
    const char* kind = std::same_as<T, bool> ? "true or false" : std::integral<T> ? "an integer in range" : "a number";
    throw FormatError(fmt::format("\"{}\" is not {}", text, kind));
}

// The templates are defined only in this source file, so a type needs its line below before other
// sources can link against it.
#define VOKRI_PARSERS_FOR(T)                                               \
    template std::optional<T> TryParse<T>(std::string_view, TrailingSign); \
    template T Parse<T>(std::string_view);

VOKRI_PARSERS_FOR(bool)
VOKRI_PARSERS_FOR(int8_t)
VOKRI_PARSERS_FOR(uint8_t)
VOKRI_PARSERS_FOR(int16_t)
VOKRI_PARSERS_FOR(uint16_t)
VOKRI_PARSERS_FOR(int32_t)
VOKRI_PARSERS_FOR(uint32_t)
VOKRI_PARSERS_FOR(int64_t)
VOKRI_PARSERS_FOR(uint64_t)
VOKRI_PARSERS_FOR(float)
VOKRI_PARSERS_FOR(double)

std::string ToText(float value) {
    // Kept apart from double so that 0.1f prints as 0.1; widened first, it would show the digits
    // of its rounding error.
    return Shortest(value);
}

std::string ToText(double value) {
    return Shortest(value);
}

std::string ToFixed(float value, int decimals) {
    return Fixed(value, decimals);
}

std::string ToFixed(double value, int decimals) {
    return Fixed(value, decimals);
}

std::string ToText(Vector2 value) {
    return Tuple({value.x, value.y}, 2);
}

std::string ToText(Vector3 value) {
    return Tuple({value.x, value.y, value.z}, 2);
}

std::string ToText(Vector4 value) {
    return Tuple({value.x, value.y, value.z, value.w}, 2);
}

std::string ToText(Quaternion value) {
    // Prints w last, although the constructor takes it first.
    return Tuple({value.x, value.y, value.z, value.w}, 5);
}

std::string ToText(Color value) {
    return "RGBA" + Tuple({value.r, value.g, value.b, value.a}, 3);
}

std::string ToText(const Rect& value) {
    return fmt::format("(x:{}, y:{}, width:{}, height:{})", ToFixed(value.x, 2), ToFixed(value.y, 2),
                       ToFixed(value.width, 2), ToFixed(value.height, 2));
}

std::string ToText(const Bounds& value) {
    return fmt::format("Center: {}, Extents: {}", ToText(value.center), ToText(value.extents));
}

}  // namespace vokri::engine
