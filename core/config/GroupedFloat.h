#pragma once

#include <algorithm>

#include "platform/base/Number.h"
#include "platform/base/Text.h"

namespace vokri {

/// A float as a spreadsheet exports it: commas may group the digits before the point, as in "1,000.5".
inline std::optional<float> TryParseGroupedFloat(std::string_view text) {
    const size_t start = std::min(text.find_first_of("0123456789."), text.size());
    const size_t end = std::min(text.find_first_not_of("0123456789,", start), text.size());
    std::string plain(text);
    return engine::TryParse<float>(
        plain.replace(start, end - start, engine::Replace(text.substr(start, end - start), ",", "")));
}

}  // namespace vokri
