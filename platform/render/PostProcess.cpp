/*
 * Registers the fields of three effects and of the profile that points to them. Each effect
 * describes its own numbers, and the profile only adds the pointers.
 */
#include "platform/render/PostProcess.h"

namespace vokri::engine {

void BloomSettings::Describe(Type<BloomSettings>& type) {
    type.Field("intensity", &BloomSettings::intensity).Field("threshold", &BloomSettings::threshold);
}

void ColorGradingSettings::Describe(Type<ColorGradingSettings>& type) {
    type.Field("exposure", &ColorGradingSettings::exposure)
        .Field("contrast", &ColorGradingSettings::contrast)
        .Field("saturation", &ColorGradingSettings::saturation);
}

void DepthOfFieldSettings::Describe(Type<DepthOfFieldSettings>& type) {
    type.Field("focusDistance", &DepthOfFieldSettings::focusDistance)
        .Field("aperture", &DepthOfFieldSettings::aperture);
}

void PostProcessProfile::Describe(Type<PostProcessProfile>& type) {
    // These names are the keys of a ".profile" file, so renaming one changes the file format.
    type.Field("bloom", &PostProcessProfile::bloom)
        .Field("colorGrading", &PostProcessProfile::colorGrading)
        .Field("depthOfField", &PostProcessProfile::depthOfField);
}

}  // namespace vokri::engine
