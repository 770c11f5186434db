#pragma once

namespace vokri::engine {

/// Smooth gradient noise from 0 to 1, the same on every run. It is 0.5 at whole coordinates, which may be negative.
float PerlinNoise(float x, float y);

}  // namespace vokri::engine
