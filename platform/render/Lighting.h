#pragma once

#include <vector>

#include "platform/scene/Ref.h"

namespace vokri::engine {

class Texture;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

/// The baked lighting of the scene.
struct Lighting {
    static Lighting& Get();

    bool directionalLightmaps = true;
    /// What `Renderer::lightmapIndex` points into.
    std::vector<Ref<Texture>> lightmaps;
};

}  // namespace vokri::engine
