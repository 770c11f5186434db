#pragma once

#include "platform/render/Camera.h"

namespace vokri::engine {
class Material;
}  // namespace vokri::engine

namespace vokri {

/// Blurs a camera's whole picture by halving it several times and scaling it up again. While it is switched off or
/// lacks a material, the picture passes unchanged.
class PostProcessDualKawaseBlur : public engine::Component, public engine::ImageEffect {
public:
    static constexpr int kMaxLevels = 8;

    static void Describe(engine::Type<PostProcessDualKawaseBlur>& type);

    void OnImage(const Ref<engine::RenderTexture>& source, const Ref<engine::RenderTexture>& destination) override;

    Ref<engine::Material> _matPostDown;
    Ref<engine::Material> _matPostUp;
    float _blurRadius = 1;
    int _iteration = 2;        ///< The number of levels, from 1 to `kMaxLevels`.
    float _RTDownScaling = 2;  ///< The picture's size over that of the first level.
    bool _isRun = true;

protected:
    void OnDestroy() override;
};

/// Makes the bright parts of a camera's picture glow. Without a material the picture passes unchanged.
class BloomRenderer : public engine::Component, public engine::ImageEffect {
public:
    static constexpr int kMaxLevels = 16;

    static void Describe(engine::Type<BloomRenderer>& type);

    void OnImage(const Ref<engine::RenderTexture>& source, const Ref<engine::RenderTexture>& destination) override;

    int bloomSampleCount = 0;  ///< The most levels; there is always one.
    float threshold = 1;
    float softThreshold = 0.5f;  ///< The knee, as a fraction of `threshold`.
    float intensity = 1;         ///< In gamma space.
    Ref<engine::Material> bloomMat;
    bool debug = false;  ///< Shows the glow alone.

private:
    enum Pass { BoxDownPrefilterPass, BoxDownPass, BoxUpPass, ApplyBloomPass, DebugBloomPass };

    void SetFilter();
};

}  // namespace vokri
