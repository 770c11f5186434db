#pragma once

#include "platform/scene/Codec.h"
#include "platform/scene/Layers.h"

namespace vokri::engine {

/// A set of layers. In content it is a list of layer names, or the bits as a number (-1 for all).
struct LayerMask {
    uint32_t bits = 0;

    static constexpr LayerMask All() { return {~0u}; }
    static constexpr LayerMask Only(int layer) { return {Layers::Bit(layer)}; }

    constexpr bool Contains(int layer) const { return (bits & Layers::Bit(layer)) != 0; }
    bool operator==(const LayerMask&) const = default;
};

template <>
struct Codec<LayerMask> {
    static constexpr bool kPlainData = true;

    static void Read(LayerMask& mask, const Json& json, ContentReader& reader);
    static void Copy(LayerMask& mask, LayerMask original, const CloneMap&) { mask = original; }
};

}  // namespace vokri::engine
