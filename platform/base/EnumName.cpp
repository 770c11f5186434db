#include "platform/base/EnumName.h"

#include <algorithm>
#include <vector>

namespace vokri::engine::detail {

// The spelling reads "... = {(E)-1, E::First, E::Second, (E)2, ...}]", and E's own name may hold brackets and commas.
std::span<const Enumerator> ReadSpelling(std::string_view spelling) {
    spelling.remove_prefix(spelling.find("= {") + 3);
    std::vector<Enumerator> found;
    int value = kFirstSpelled;
    int depth = 0;
    for (size_t start = 0, i = 0; i < spelling.size() && depth >= 0; ++i) {
        const char c = spelling[i];
        depth += (c == '(' || c == '<' || c == '{') - (c == ')' || c == '>' || c == '}');
        if (depth > 0 || (depth == 0 && c != ',')) continue;

        const std::string_view item = spelling.substr(start, i - start);
        if (!item.starts_with('(')) found.push_back({value, item.substr(item.rfind(':') + 1)});
        ++value;
        start = i + 2;
    }

    // Kept for the life of the process.
    auto* const kept = new Enumerator[found.size()];
    return {kept, std::ranges::copy(found, kept).out};
}

std::string NameAmong(std::span<const Enumerator> enumerators, int value) {
    const auto found = std::ranges::find(enumerators, value, &Enumerator::value);
    return found != enumerators.end() ? std::string(found->name) : std::to_string(value);
}

}  // namespace vokri::engine::detail
