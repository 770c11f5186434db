#pragma once

// Text is UTF-8. A length in characters means UTF-16 units. Nothing here throws for ill-formed text: a conversion
// puts U+FFFD in place of what it cannot read.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Bytes.h"

namespace vokri::engine {

inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

std::u16string ToUtf16(std::string_view text);
std::u32string ToUtf32(std::string_view text);
std::string ToUtf8(std::u16string_view text);
std::string ToUtf8(std::u32string_view text);
size_t Utf16Length(std::string_view text);

/// Bytes from outside as well-formed UTF-8. A byte-order mark is a character like any other.
std::string DecodeUtf8(ByteView bytes);
/// A text file's content: UTF-8, UTF-16 or UTF-32 as its byte-order mark says, else UTF-8. The mark is dropped.
std::string DecodeText(ByteView bytes);

/// Unicode white space: U+00A0 and U+3000 are, U+FEFF is not.
bool IsWhiteSpace(char32_t character);
constexpr bool IsDigit(char32_t character) {
    return character >= '0' && character <= '9';
}

// Each gives a view into its argument, without white space.
std::string_view Trim(std::string_view text);
std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);

/// Keeps empty fields, so there is always at least one.
std::vector<std::string> Split(std::string_view text, char separator);
std::vector<std::string> Split(std::string_view text, std::string_view separator);
/// CR LF, LF and a lone CR each end a line. No empty line follows the last line end.
std::vector<std::string> SplitLines(std::string_view text);
std::string Join(const std::vector<std::string>& parts, std::string_view separator);

constexpr bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

/// The same names, but with the one nearest to `name` first when it is close: its edit distance (a character changed,
/// added or left out, or two neighbours swapped, counts one; so does a change of case) is at most a third of `name`'s
/// characters, and at least one. Of two as near, the earlier wins. For messages that list what would have been right.
std::vector<std::string> NearestFirst(std::string_view name, std::vector<std::string> names);
/// Each name in double quotes, joined by ", "; past `shown` of them, "and N more".
std::string QuotedList(const std::vector<std::string>& names, size_t shown = 10);

/// Replaces every occurrence, left to right. An empty `from` changes nothing.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

// Only ASCII letters have a case here.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

enum class HexCase { Lower, Upper };

/// Two digits for each byte.
std::string ToHex(ByteView bytes, HexCase letters = HexCase::Lower);
/// Takes either case; nothing for an odd length or a bad digit.
std::optional<Bytes> FromHex(std::string_view text);
/// 0 to 15, or -1.
int HexDigitValue(char32_t character);

}  // namespace vokri::engine
