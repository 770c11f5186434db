#pragma once

#include <string_view>

namespace vokri::test {

/// The smallest PNG that once kept a decoder reading for ever: a 1 x 1 header and a whole text chunk, and then the
/// file ends, with no image data and no end chunk. As hexadecimal digits.
inline constexpr std::string_view kPngEndingAfterText =
    "89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c48900000003744558746b0076cb04f390";

}  // namespace vokri::test
