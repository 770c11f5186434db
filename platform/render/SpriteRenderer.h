#pragma once

#include "platform/render/Renderer.h"

namespace vokri::engine {

/// A flat picture in the scene, tinted by a colour of its own rather than by its material's.
class SpriteRenderer : public Renderer {
public:
    static void Describe(Type<SpriteRenderer>& type) { type.Base<Renderer>().Field("color", &SpriteRenderer::color); }

    Color color = kWhite;
};

}  // namespace vokri::engine
