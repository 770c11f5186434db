#pragma once

#include <span>

#include "platform/desktop/Sdl.h"

namespace vokri::engine {

/// Draws a list of triangles with the software renderer. Its own triangles are unfiltered and lose a texel at their far
/// edges, which ruins text and nine-slice borders, so each pair that forms an upright rectangle is copied instead.
/// `texture` may be null.
void DrawSoftwareTriangles(SDL_Renderer& renderer, SDL_Texture* texture, std::span<const SDL_Vertex> vertices);

}  // namespace vokri::engine
