#pragma once

#include "platform/ui/graphics/MeshBuilder.h"

namespace vokri::DudoDod::UIWidgetKit {

// For the effects that work on a mesh as three vertices to each triangle.

/// What one quad, such as a character, takes up in a triangle list.
inline constexpr int kQuadVertices = 6;

using Triangle = std::span<engine::UiVertex, 3>;

/// Vertices at the end that complete no triangle are left out.
template <class Visit>
void ForEachTriangle(std::span<engine::UiVertex> list, Visit&& visit) {
    for (; list.size() >= 3; list = list.subspan(3)) visit(list.first<3>());
}

inline engine::Box BoxAround(Vector2 a, Vector2 b, Vector2 c) {
    return {glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c))};
}

/// The middle of the box around the triangle, which both halves of an upright quad share.
inline Vector2 CenterOf(Triangle triangle) {
    const engine::Box box = BoxAround(triangle[0].position, triangle[1].position, triangle[2].position);
    return (box.min + box.max) * 0.5f;
}

}  // namespace vokri::DudoDod::UIWidgetKit
