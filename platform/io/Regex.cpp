/*
 * Compiles patterns with PCRE2 and runs them over UTF-16 text. The constructor builds a Program
 * that no later call changes, so copies of a Regex share it while each search makes match data of
 * its own. Matches walks the text by repeated Find calls, and Replace rebuilds the text around
 * those matches. Substitute leaves the work to the library, after StrictTemplate has rewritten the
 * replacement.
 */
#include "platform/io/Regex.h"

// Must stand before pcre2.h, which picks its 16-bit functions and types by it.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <fmt/core.h>
#include <pcre2.h>

#include "platform/base/Errors.h"
#include "platform/base/Text.h"

namespace vokri::engine {
namespace {

PCRE2_SPTR Units(std::u16string_view text) {
    // An empty view may hold a null pointer, so a literal takes its place.
    return reinterpret_cast<PCRE2_SPTR>(text.empty() ? u"" : text.data());
}

/// A replacement template as the library wants it: it knows no "$&", and refuses a "$" that starts no reference.
std::u16string StrictTemplate(std::string_view replacement) {
    static const Regex& dollars = *new Regex(R"(\$([$&\d]|\{\w+\})?)");
    return ToUtf16(dollars.Replace(replacement, [](const std::string& found) -> std::string {
        // A lone "$" is doubled to stay literal. "$&" gets braces so that a digit after it stays
        // text: "$&1" becomes "${0}1", where "$01" would name group 1.
        return found == "$" ? "$$" : found == "$&" ? "${0}" : found;
    }));
}

}  // namespace

struct Regex::Program {
    std::string pattern;
    std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> code{nullptr, pcre2_code_free};

    [[noreturn]] void Fail(int error) const {
        char16_t message[256] = {};
        pcre2_get_error_message(error, reinterpret_cast<PCRE2_UCHAR*>(message), std::size(message));
        throw FormatError(fmt::format("regular expression \"{}\": {}", pattern, ToUtf8(message)));
    }

    /// The first match at or after `start`.
    std::optional<Match> Find(std::u16string_view text, size_t start) const {
        const std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
            pcre2_match_data_create(1, nullptr), pcre2_match_data_free);
        // The whole text goes in with an offset, so a lookbehind sees what precedes `start`. With
        // room for one pair of bounds the result is 0 when groups matched too, so only negative
        // results are failures.
        const int result = pcre2_match(code.get(), Units(text), text.size(), start, 0, data.get(), nullptr);
        if (result == PCRE2_ERROR_NOMATCH) return std::nullopt;
        if (result < 0) Fail(result);
        const PCRE2_SIZE* bounds = pcre2_get_ovector_pointer(data.get());
        return Match{bounds[0], bounds[1] - bounds[0]};
    }
};

Regex::Regex(std::string_view pattern, Dot dot) {
    const auto program = std::make_shared<Program>(Program{std::string(pattern)});
    const std::u16string units = ToUtf16(pattern);
    // PCRE2_NEVER_UTF refuses a pattern that switches to code points with "(*UTF)".
    const uint32_t options = PCRE2_NEVER_UTF | PCRE2_UCP | PCRE2_ALT_BSUX | (dot == Dot::Anything ? PCRE2_DOTALL : 0);
    int error = 0;
    PCRE2_SIZE place = 0;
    program->code.reset(pcre2_compile(Units(units), units.size(), options, &error, &place, nullptr));
    if (!program->code) program->Fail(error);
    m_program = program;
}

bool Regex::IsMatch(std::u16string_view text) const {
    return m_program->Find(text, 0).has_value();
}

std::vector<Regex::Match> Regex::Matches(std::u16string_view text) const {
    std::vector<Match> matches;
    for (size_t start = 0; start <= text.size();) {
        const std::optional<Match> match = m_program->Find(text, start);
        if (!match) break;
        matches.push_back(*match);
        // An empty match still moves on by one unit, or the loop would not end. "a*" on "ba" gives
        // an empty match at 0, "a" at 1 and an empty match at 2; the next start, 3, is past the
        // end.
        start = match->index + std::max<size_t>(match->length, 1);
    }
    return matches;
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
    return Replace(text, [replacement](const std::string&) { return std::string(replacement); });
}

std::string Regex::Replace(std::string_view text, const std::function<std::string(const std::string&)>& replace) const {
    const std::u16string units = ToUtf16(text);
    std::u16string result;
    size_t copied = 0;
    for (const auto [index, length] : Matches(units)) {
        result.append(units, copied, index - copied);
        result += ToUtf16(replace(ToUtf8(units.substr(index, length))));
        copied = index + length;
    }
    return ToUtf8(result.append(units, copied));
}

std::string Regex::Substitute(std::string_view text, std::string_view replacement) const {
    constexpr uint32_t kOptions = PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH |
                                  PCRE2_SUBSTITUTE_UNKNOWN_UNSET | PCRE2_SUBSTITUTE_UNSET_EMPTY;
    const std::u16string units = ToUtf16(text);
    const std::u16string with = StrictTemplate(replacement);
    std::u16string result;
    // Room for a text that does not grow, and for the closing zero. Replacing "a" by "xyz" in "ab"
    // tries 3 units, learns that 5 are needed, and ends with a length of 4, which leaves out the
    // zero.
    PCRE2_SIZE length = units.size() + 1;
    const auto attempt = [&] {
        result.resize(length);
        return pcre2_substitute(m_program->code.get(), Units(units), units.size(), 0, kOptions, nullptr, nullptr,
                                Units(with), with.size(), reinterpret_cast<PCRE2_UCHAR*>(result.data()), &length);
    };
    int outcome = attempt();
    if (outcome == PCRE2_ERROR_NOMEMORY) outcome = attempt();  // The first one has left the length that is needed.
    if (outcome < 0) m_program->Fail(outcome);
    return ToUtf8(result.substr(0, length));
}

}  // namespace vokri::engine
