#pragma once

#include "platform/render/Camera.h"

namespace vokri::engine {
class Material;
}

namespace vokri::GameBase::GameTools {

/// Draws the finished picture of its object's camera through a material, or passes it on unchanged without one.
class PostProcessWithMaterial : public engine::Component, public engine::ImageEffect {
public:
    static void Describe(engine::Type<PostProcessWithMaterial>& type);

    void OnImage(const Ref<engine::RenderTexture>& source, const Ref<engine::RenderTexture>& destination) override;

    Ref<engine::Material> _matPostProcess;
};

/// The same for the picture of the opaque geometry alone.
class PostProcessOpaqueWithMaterial : public PostProcessWithMaterial {
public:
    bool RunsAfterOpaque() const override { return true; }
};

}  // namespace vokri::GameBase::GameTools
