#pragma once

#include "platform/scene/Asset.h"

namespace vokri::engine {

struct BloomSettings {
    static void Describe(Type<BloomSettings>& type);

    float intensity = 0;
    float threshold = 1;
};

struct ColorGradingSettings {
    static void Describe(Type<ColorGradingSettings>& type);

    float exposure = 0;
    float contrast = 0;
    float saturation = 0;
};

struct DepthOfFieldSettings {
    static void Describe(Type<DepthOfFieldSettings>& type);

    float focusDistance = 10;
    float aperture = 5.6f;
};

/// The post-processing of a scene, for game logic to adjust. An effect that the profile lacks is null.
///
/// A ".profile" file: {"bloom": {"intensity": 2}, "colorGrading": {...}, "depthOfField": {...}}
class PostProcessProfile : public Asset {
public:
    static void Describe(Type<PostProcessProfile>& type);

    std::shared_ptr<BloomSettings> bloom;
    std::shared_ptr<ColorGradingSettings> colorGrading;
    std::shared_ptr<DepthOfFieldSettings> depthOfField;
};

}  // namespace vokri::engine
