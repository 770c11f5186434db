#pragma once

#include <cstddef>

namespace vokri::engine {

/// What a processor core fetches and owns at a time. What one thread writes often must not share a line with what
/// another thread uses, or each write takes the line away from the other core.
inline constexpr size_t kCacheLine = 64;

}  // namespace vokri::engine
