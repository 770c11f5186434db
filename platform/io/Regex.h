#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vokri::engine {

/// A compiled regular expression that matches UTF-16 units, not code points: "." takes one unit, and "\p{Cs}" matches
/// half a surrogate pair on its own. "\uXXXX" names a unit. Copies are cheap, and any thread may match.
class Regex {
public:
    enum class Dot { NotLineFeed, Anything };

    /// A stretch of the text, in UTF-16 units.
    struct Match {
        size_t index = 0;
        size_t length = 0;
    };

    /// Throws `FormatError` for a bad pattern. So does matching, when a pattern backtracks without end.
    explicit Regex(std::string_view pattern, Dot dot = Dot::NotLineFeed);

    bool IsMatch(std::u16string_view text) const;
    /// From left to right, without overlaps.
    std::vector<Match> Matches(std::u16string_view text) const;

    /// Replaces every match in a UTF-8 text. The replacement is taken literally.
    std::string Replace(std::string_view text, std::string_view replacement) const;
    std::string Replace(std::string_view text, const std::function<std::string(const std::string&)>& replace) const;
    /// The same with a template: "$1" and "${name}" stand for a group, "$0" and "$&" for the match, and "$$" for "$".
    std::string Substitute(std::string_view text, std::string_view replacement) const;

private:
    struct Program;
    std::shared_ptr<const Program> m_program;
};

}  // namespace vokri::engine
