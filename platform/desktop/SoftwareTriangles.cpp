#include "platform/desktop/SoftwareTriangles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/base/Math.h"

namespace vokri::engine {
namespace {

constexpr size_t kTriangle = 3, kQuad = 6;

bool Same(const auto& a, const auto& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

/// Whether `corner` lies above or below `first` and beside `second`, on the screen and in the texture.
bool IsCornerOf(const SDL_Vertex& corner, const SDL_Vertex& first, const SDL_Vertex& second) {
    return Same(
        corner,
        SDL_Vertex{{first.position.x, second.position.y}, first.color, {first.tex_coord.x, second.tex_coord.y}});
}

/// Quads come as the corners 0, 1, 2, 2, 3, 0.
bool StartsWithRectangle(std::span<const SDL_Vertex> v) {
    return v.size() >= kQuad && Same(v[0], v[5]) && Same(v[2], v[3]) && Same(v[0].color, v[2].color) &&
           IsCornerOf(v[1], v[0], v[2]) && IsCornerOf(v[4], v[2], v[0]);
}

/// The nearest pixel edge. Corners often lie on a whole or a half pixel but for a rounding error, and must still agree.
int16_t Snap(float value) {
    constexpr float kSlack = 1.0f / 128;
    return ToInt<int16_t>(std::floor(value + 0.5f + kSlack));
}

/// Rounding the edges, not the size, leaves no seam between neighbours.
SDL_Rect Between(SDL_FPoint a, SDL_FPoint b, int scaleX = 1, int scaleY = 1) {
    const int left = Snap(std::min(a.x, b.x) * scaleX), top = Snap(std::min(a.y, b.y) * scaleY);
    return {left, top, Snap(std::max(a.x, b.x) * scaleX) - left, Snap(std::max(a.y, b.y) * scaleY) - top};
}

SDL_Rect TexelsBetween(SDL_Texture& texture, SDL_FPoint a, SDL_FPoint b) {
    int width = 0, height = 0;
    SDL_QueryTexture(&texture, nullptr, nullptr, &width, &height);
    const SDL_Rect texels = Between(a, b, width, height);
    return {std::min(texels.x, width - 1), std::min(texels.y, height - 1), std::max(texels.w, 1),
            std::max(texels.h, 1)};
}

void DrawRectangle(SDL_Renderer& renderer, SDL_Texture* texture, const SDL_Vertex& a, const SDL_Vertex& b) {
    const SDL_Rect area = Between(a.position, b.position);
    const SDL_Color color = a.color;
    if (SDL_RectEmpty(&area)) return;
    if (!texture) {
        SDL_SetRenderDrawColor(&renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(&renderer, &area);
        return;
    }
    const SDL_Rect texels = TexelsBetween(*texture, a.tex_coord, b.tex_coord);
    int flip = SDL_FLIP_NONE;
    if ((b.position.x - a.position.x) * (b.tex_coord.x - a.tex_coord.x) < 0) flip |= SDL_FLIP_HORIZONTAL;
    if ((b.position.y - a.position.y) * (b.tex_coord.y - a.tex_coord.y) < 0) flip |= SDL_FLIP_VERTICAL;

    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopyEx(&renderer, texture, &texels, &area, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

/// Left to itself the renderer truncates the corners, which opens cracks between neighbours.
void DrawTriangle(SDL_Renderer& renderer, SDL_Texture* texture, std::array<SDL_Vertex, kTriangle> corners) {
    for (SDL_Vertex& corner : corners)
        for (float* coordinate : {&corner.position.x, &corner.position.y}) *coordinate = Snap(*coordinate);
    SDL_RenderGeometry(&renderer, texture, corners.data(), kTriangle, nullptr, 0);
}

}  // namespace

void DrawSoftwareTriangles(SDL_Renderer& renderer, SDL_Texture* texture, std::span<const SDL_Vertex> vertices) {
    while (vertices.size() >= kTriangle) {
        if (StartsWithRectangle(vertices)) {
            DrawRectangle(renderer, texture, vertices[0], vertices[2]);
            vertices = vertices.subspan(kQuad);
        } else {
            DrawTriangle(renderer, texture, {vertices[0], vertices[1], vertices[2]});
            vertices = vertices.subspan(kTriangle);
        }
    }
}

}  // namespace vokri::engine
