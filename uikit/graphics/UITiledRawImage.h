#pragma once

#include "platform/ui/graphics/RawImage.h"

namespace vokri::DudoDod::UIWidgetKit {

/// A raw image that repeats its texture at one texel to a screen pixel instead of stretching it.
class UITiledRawImage : public engine::RawImage {
public:
    static void Describe(engine::Type<UITiledRawImage>& type);

    /// Fits the UV rectangle to the size delta; enabling and each resize do this. It needs a canvas and a texture.
    void SetUVRect();

protected:
    void OnEnable() override;
    void OnRectResized() override;
};

}  // namespace vokri::DudoDod::UIWidgetKit
