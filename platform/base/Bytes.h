#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace vokri::engine {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

/// The same memory seen as bytes.
inline ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

/// The same memory seen as text; nothing is validated.
inline std::string_view AsText(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline Bytes ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

}  // namespace vokri::engine

namespace vokri {
using engine::Bytes;
using engine::ByteView;
}  // namespace vokri
