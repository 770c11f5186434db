#pragma once

#include "platform/base/Bytes.h"

namespace vokri::engine {

// The unsigned number that up to eight bytes spell.

inline uint64_t BigEndian(ByteView bytes) {
    uint64_t value = 0;
    for (const uint8_t byte : bytes) value = value << 8 | byte;
    return value;
}

inline uint64_t LittleEndian(ByteView bytes) {
    uint64_t value = 0;
    for (size_t i = 0; i < bytes.size(); ++i) value |= uint64_t(bytes[i]) << 8 * i;
    return value;
}

}  // namespace vokri::engine
