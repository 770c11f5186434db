#pragma once

#include "platform/ui/graphics/ImageMesh.h"

namespace vokri::DudoDod::UIWidgetKit {

// What the kit's self-meshing graphics share. Slicing, tiling and filling themselves are the UI layer's.

using engine::ImageMesh::Quad;
using engine::ImageMesh::RadialCut;

inline void AddQuad(engine::MeshBuilder& mesh, Vector2 posMin, Vector2 posMax, Color32 color, Vector2 uvMin,
                    Vector2 uvMax) {
    mesh.AddQuad(engine::Box{posMin, posMax}, color, engine::Box{uvMin, uvMax});
}

inline void AddQuad(engine::MeshBuilder& mesh, const Quad& positions, Color32 color, const Quad& uvs) {
    mesh.AddQuad(positions, color, uvs);
}

/// The borders (left, bottom, right, top), with opposite ones that do not fit the rectangle shrunk until they meet.
inline Vector4 GetAdjustedBorders(Vector4 border, const Rect& adjustedRect) {
    return engine::ImageMesh::FitBorders(border, adjustedRect.Size());
}

/// `lengths` as fractions of `size`; 0 on an axis that has none.
inline Vector2 FractionOf(Vector2 lengths, Vector2 size) {
    return {engine::DivideOrZero(lengths.x, size.x), engine::DivideOrZero(lengths.y, size.y)};
}

/// The texture coordinate of a local point, for a texture of that size centred on the pivot.
inline Vector2 UvAboutPivot(Vector2 point, Vector2 size) {
    return FractionOf(point, size) + 0.5f;
}

}  // namespace vokri::DudoDod::UIWidgetKit
