#pragma once

#include <cstdint>
#include <string_view>

/// The 32 layers that objects are sorted into for cameras and ray casts.
namespace vokri::engine::Layers {

/// -1 for an unknown name.
int FromName(std::string_view name);

/// The layer's bit in a mask. Only the low five bits of `layer` count.
constexpr uint32_t Bit(int layer) {
    return 1u << (layer & 31);
}

}  // namespace vokri::engine::Layers
