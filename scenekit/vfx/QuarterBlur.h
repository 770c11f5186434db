#pragma once

#include "platform/scene/Ref.h"

namespace vokri::engine {
class Material;
class RenderTexture;
}  // namespace vokri::engine

namespace vokri {

/// Draws `source` through the material down to a quarter of its size, `count + 1` times at that size, and up into
/// `destination`. `offset` goes into the material's property of that name.
void BlurAtQuarterSize(const Ref<engine::RenderTexture>& source, const Ref<engine::RenderTexture>& destination,
                       const Ref<engine::Material>& material, float offset, int count);

}  // namespace vokri
