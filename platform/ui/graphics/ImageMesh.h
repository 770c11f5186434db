#pragma once

#include "platform/scene/Ref.h"
#include "platform/ui/graphics/MeshBuilder.h"

namespace vokri::engine {

class Sprite;

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

/// How much of a picture shows, and from where.
struct Fill {
    FillMethod method = FillMethod::Radial360;
    float amount = 1;
    bool clockwise = true;
    /// Counted from 0: left, right (horizontal); bottom, top (vertical); the corners clockwise from the lower left
    /// (90 degrees); bottom, left, top, right (180); bottom, right, top, left (360).
    int origin = 0;
};

/// A sprite's measures in canvas units. Edges are listed as left, bottom, right, top.
struct SpriteMetrics {
    /// All zero without a sprite.
    static SpriteMetrics Of(const Ref<Sprite>& sprite, float pixelsPerUnit);

    bool HasBorder() const { return border != Vector4(0); }

    Vector2 size;
    Vector4 border;
    Vector4 margins;
    Box outerUv;
    Box innerUv;
    bool textureRepeats = false;  ///< It has a repeating texture to itself, so one quad can tile it.
};

/// The meshes of stretched, tiled and partly filled pictures. Each adds its quads to what the builder holds.
namespace ImageMesh {

inline constexpr int kMaxVertices = 65000;

/// Shrinks opposite borders that do not fit, so that they just meet.
Vector4 FitBorders(Vector4 border, Vector2 size);

/// Up to nine quads, column by column from the lower left.
void AddSliced(MeshBuilder& mesh, const Rect& rect, const SpriteMetrics& sprite, Color32 color, bool fillCenter);

/// The centre row by row, then the sides, the bottom and top, and the corners. False when tiles of their natural size
/// would have passed `kMaxVertices` and were made larger.
bool AddTiled(MeshBuilder& mesh, const Rect& rect, const SpriteMetrics& sprite, Color32 color, bool fillCenter);

void AddFilled(MeshBuilder& mesh, Box area, Box uv, Color32 color, const Fill& fill);

using Quad = std::array<Vector2, 4>;

/// Cuts a quad and its UVs down to the part that a ray from `corner` sweeps in `amount` of a quarter turn.
/// False when nothing is left.
bool RadialCut(Quad& positions, Quad& uvs, float amount, bool clockwise, int corner);

}  // namespace ImageMesh
}  // namespace vokri::engine
