/*
 * Maps GLM's signed Perlin noise to 0..1, clamping any overshoot; coordinates that are not finite
 * give 0.5.
 */
#include "platform/base/Noise.h"

#include <glm/gtc/noise.hpp>

#include "platform/base/Math.h"

namespace vokri::engine {

float PerlinNoise(float x, float y) {
    const Vector2 point(x, y);
    return IsFinite(point) ? Clamp01(0.5f + 0.5f * glm::perlin(point)) : 0.5f;
}

}  // namespace vokri::engine
