/*
 * Converts text between UTF-8, UTF-16, UTF-32 and hex, and also trims, splits, joins and compares
 * it. The Unicode conversions do not refuse ill-formed input: `TakeCharacter` reads UTF-8 one
 * character at a time, `Append` writes it, and both put U+FFFD in place of what is not valid.
 * Changes of case affect ASCII letters alone, so the bytes of other characters pass through
 * unchanged.
 */
#include "platform/base/Text.h"

#include <utf8.h>

#include <algorithm>
#include <bit>

#include "platform/base/ByteOrder.h"

namespace vokri::engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

bool IsContinuation(char byte) {
    return (byte & 0xC0) == 0x80;
}

/// Takes the first character off a text that is not empty. A sequence that is cut short gives one replacement.
char32_t TakeCharacter(std::string_view& text) {
    const auto lead = static_cast<uint8_t>(text.front());
    if (lead < 0x80) {
        text.remove_prefix(1);
        return lead;
    }
    // The leading one bits of the first byte tell the length: 0xE2 announces 3 bytes. The loop
    // stops early at a byte that does not continue the sequence, so E2 82 41 gives one replacement
    // and then "A".
    const size_t announced = std::min<size_t>(std::countl_one(lead), text.size());
    size_t length = 1;
    while (length < announced && IsContinuation(text[length])) ++length;
    const char* start = text.data();
    text.remove_prefix(length);
    // The check also turns down stray continuation bytes, overlong forms and encoded surrogates,
    // which the unchecked read would let through.
    return utf8::is_valid(start, start + length) ? utf8::unchecked::peek_next(start) : kReplacement;
}

void Append(std::string& text, char32_t character) {
    // Must come first, as the unchecked append would encode such a value without complaint.
    if (character > 0x10FFFF || IsSurrogate(character)) character = kReplacement;
    utf8::unchecked::append(character, std::back_inserter(text));
}

template <class Unit>
std::string DecodeUnits(ByteView bytes, std::endian order) {
    std::basic_string<Unit> units;
    for (; bytes.size() >= sizeof(Unit); bytes = bytes.subspan(sizeof(Unit))) {
        const ByteView unit = bytes.first(sizeof(Unit));
        units.push_back(static_cast<Unit>(order == std::endian::big ? BigEndian(unit) : LittleEndian(unit)));
    }
    // Bytes left over that do not fill a unit become one replacement.
    if (!bytes.empty()) units.push_back(kReplacement);
    return ToUtf8(units);
}

char LowerOf(char c) {
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

char UpperOf(char c) {
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

/// Edits that turn one text into the other, swaps of neighbours included, counted by characters.
size_t EditDistance(const std::u32string& a, const std::u32string& b) {
    // Three rows of the table: the one before last, the last, and the one being filled.
    std::vector<size_t> before(b.size() + 1), last(b.size() + 1), row(b.size() + 1);
    // From an empty text, the first j characters of `b` take j insertions.
    for (size_t j = 0; j <= b.size(); ++j) last[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + (a[i - 1] != b[j - 1])});
            // Two neighbours in exchanged order cost one edit instead of two, so "form" and "from"
            // are 1 apart.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                row[j] = std::min(row[j], before[j - 2] + 1);
        }
        // After both swaps `before` and `last` have moved on by one row, and `row` holds the
        // oldest, which the next round overwrites.
        std::swap(before, last);
        std::swap(last, row);
    }
    return last[b.size()];
}

}  // namespace

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    // The text is repaired first, because the unchecked conversion relies on valid UTF-8.
    const std::string valid = DecodeUtf8(AsBytes(text));
    utf8::unchecked::utf8to16(valid.begin(), valid.end(), std::back_inserter(units));
    return units;
}

std::u32string ToUtf32(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) characters.push_back(TakeCharacter(text));
    return characters;
}

std::string ToUtf8(std::u16string_view text) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        // A high surrogate counts only with a low one right after it: D83D DE00 becomes the single
        // character U+1F600, while either half alone goes to `Append` and becomes U+FFFD.
        const bool pair = (text[i] & 0xFC00) == 0xD800 && i + 1 < text.size() && (text[i + 1] & 0xFC00) == 0xDC00;
        if (pair) {
            utf8::unchecked::utf16to8(text.begin() + i, text.begin() + i + 2, std::back_inserter(result));
            ++i;
        } else {
            Append(result, text[i]);
        }
    }
    return result;
}

std::string ToUtf8(std::u32string_view text) {
    std::string result;
    for (char32_t character : text) Append(result, character);
    return result;
}

// Agrees with the length of what `ToUtf16` returns, ill-formed text included, as each replacement
// is one unit.
size_t Utf16Length(std::string_view text) {
    size_t length = 0;
    while (!text.empty()) length += TakeCharacter(text) > 0xFFFF ? 2 : 1;
    return length;
}

std::string DecodeUtf8(ByteView bytes) {
    const std::string_view text = AsText(bytes);
    return utf8::is_valid(text.begin(), text.end()) ? std::string(text) : ToUtf8(ToUtf32(text));
}

std::string DecodeText(ByteView bytes) {
    using namespace std::string_view_literals;
    const auto skipMark = [&bytes](std::string_view mark) {
        const bool found = AsText(bytes).starts_with(mark);
        if (found) bytes = bytes.subspan(mark.size());
        return found;
    };
    // The four-byte marks are tried first, since FF FE 00 00 also begins with the UTF-16 mark FF
    // FE. The `sv` suffix keeps the zero bytes; without it the mark would end at the first of
    // them.
    if (skipMark("\xFF\xFE\0\0"sv)) return DecodeUnits<char32_t>(bytes, std::endian::little);
    if (skipMark("\0\0\xFE\xFF"sv)) return DecodeUnits<char32_t>(bytes, std::endian::big);
    if (skipMark("\xFF\xFE")) return DecodeUnits<char16_t>(bytes, std::endian::little);
    if (skipMark("\xFE\xFF")) return DecodeUnits<char16_t>(bytes, std::endian::big);
    skipMark(kUtf8Mark);
    return DecodeUtf8(bytes);
}

bool IsWhiteSpace(char32_t c) {
    if (c < 0x80) return c == ' ' || (c >= '\t' && c <= '\r');
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string_view Trim(std::string_view text) {
    return TrimEnd(TrimStart(text));
}

std::string_view TrimStart(std::string_view text) {
    // `rest` runs one character ahead, and `text` catches up only when that character was white
    // space, so the first other character is kept.
    for (std::string_view rest = text; !rest.empty() && IsWhiteSpace(TakeCharacter(rest));) text = rest;
    return text;
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty()) {
        size_t start = text.size() - 1;
        while (start > 0 && IsContinuation(text[start])) --start;
        std::string_view last = text.substr(start);
        // Bytes that remain after the character are stray continuation bytes, so the text does not
        // really end in white space and the trimming stops.
        if (!IsWhiteSpace(TakeCharacter(last)) || !last.empty()) break;
        text = text.substr(0, start);
    }
    return text;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    return Split(text, std::string_view(&separator, 1));
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> fields;
    // An empty separator splits nothing and gives the whole text as one field. Empty fields are
    // kept: "a,,b" gives three, and an empty text gives one.
    for (size_t at; !separator.empty() && (at = text.find(separator)) != text.npos;) {
        fields.emplace_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
    fields.emplace_back(text);
    return fields;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    // Unlike `Split`, an empty text gives no line, and a final line break adds no empty one: "a\n"
    // is one line.
    while (!text.empty()) {
        const auto end = std::ranges::find_if(text, [](char c) { return c == '\r' || c == '\n'; });
        lines.emplace_back(text.begin(), end);
        text = {end, text.end()};
        if (!text.empty()) text.remove_prefix(text.starts_with("\r\n") ? 2 : 1);
    }
    return lines;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) text.append(i > 0 ? separator : "").append(parts[i]);
    return text;
}

std::vector<std::string> NearestFirst(std::string_view name, std::vector<std::string> names) {
    const std::u32string wanted = ToUtf32(name);
    // Up to a third of the wanted characters may differ, but at least one: a name of 9 characters
    // allows 3 edits.
    const size_t close = std::max<size_t>(1, wanted.size() / 3);
    auto nearest = names.end();
    // One more than allowed, so that the strict comparison admits a distance of exactly `close`.
    // Among equals the earliest name wins.
    size_t best = close + 1;
    for (auto candidate = names.begin(); candidate != names.end(); ++candidate)
        if (const size_t distance = EditDistance(wanted, ToUtf32(*candidate)); distance < best) {
            best = distance;
            nearest = candidate;
        }
    // Moves the nearest name to the front while the others keep their order. With none close
    // enough, the list stays as it was.
    if (nearest != names.end()) std::rotate(names.begin(), nearest, nearest + 1);
    return names;
}

std::string QuotedList(const std::vector<std::string>& names, size_t shown) {
    std::string list;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) list += ", ";
        // Five names with `shown` at 2 give two quoted names and then "and 3 more"; a list of
        // exactly `shown` names gets no such ending.
        if (i == shown) return list + "and " + std::to_string(names.size() - shown) + " more";
        list += '"' + names[i] + '"';
    }
    return list;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    // Inserted text is not searched again, so `to` may contain `from`. An empty `from` leaves the
    // text unchanged.
    return Join(Split(text, from), to);
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), LowerOf);
    return result;
}

std::string ToUpper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), UpperOf);
    return result;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, LowerOf, LowerOf);
}

std::string ToHex(ByteView bytes, HexCase letters) {
    const char* digits = letters == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text(bytes.size() * 2, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The high half of the byte comes first, so 0x1F reads "1F".
        text[2 * i] = digits[bytes[i] >> 4];
        text[2 * i + 1] = digits[bytes[i] & 15];
    }
    return text;
}

std::optional<Bytes> FromHex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    Bytes bytes(text.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const int high = HexDigitValue(text[2 * i]);
        const int low = HexDigitValue(text[2 * i + 1]);
        // One bad digit refuses the whole text, with no partial result; an empty text gives an
        // empty array.
        if (high < 0 || low < 0) return std::nullopt;
        bytes[i] = static_cast<uint8_t>(high << 4 | low);
    }
    return bytes;
}

int HexDigitValue(char32_t c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace vokri::engine
