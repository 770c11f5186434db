#pragma once

#include "platform/render/Camera.h"

namespace vokri::engine {
class Material;
}

namespace vokri::DudoDod::Effect {

/// Blurs its camera's picture outwards from a point. Without a material the picture passes unchanged.
class RadiaBlur : public engine::Component, public engine::ImageEffect {
public:
    static void Describe(engine::Type<RadiaBlur>& type);

    void OnImage(const Ref<engine::RenderTexture>& source, const Ref<engine::RenderTexture>& destination) override;

    Ref<engine::Material> blurMat;
    float Level = 10;  ///< The strength, meant to lie in 1..100. The other three are meant to lie in 0..1.
    float BufferRadius = 0.5f;
    float CenterX = 0.5f;
    float CenterY = 0.5f;
};

/// Shows its camera's picture as through a broken screen. Without a material the picture passes unchanged.
class ScreenBroken : public engine::Component, public engine::ImageEffect {
public:
    static void Describe(engine::Type<ScreenBroken>& type);

    void OnImage(const Ref<engine::RenderTexture>& source, const Ref<engine::RenderTexture>& destination) override;

    Ref<engine::Material> brokenMat;
};

}  // namespace vokri::DudoDod::Effect
