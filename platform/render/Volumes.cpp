/*
 * Builds axis-aligned boxes and tests boxes and spheres against the planes of a camera's view.
 */
#include "platform/render/Volumes.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/matrix.hpp>

namespace vokri::engine {

Bounds BoundsAround(std::span<const Vector3> points) {
    if (points.empty()) return {};
    // Starting from a real point rather than from zero keeps the origin out of a box that does not
    // reach it.
    Vector3 min = points.front(), max = min;
    for (const Vector3& point : points) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return Bounds::FromMinMax(min, max);
}

Bounds TransformBounds(const Matrix4& matrix, const Bounds& bounds) {
    Vector3 extents;
    // A turned axis may point backwards, so its share is added without sign: the column (-1, 0, 0)
    // with extent 2 adds 2 to x, not -2.
    for (int axis = 0; axis < 3; ++axis) extents += glm::abs(Vector3(matrix[axis]) * bounds.extents[axis]);
    return {MultiplyPoint(matrix, bounds.center), extents};
}

Frustum::Frustum(const Matrix4& worldToClip) {
    // A point is inside where -w <= x, y, z <= w in clip space; each inequality is one plane.
    const Matrix4 rows = glm::transpose(worldToClip);
    for (int axis = 0; axis < 3; ++axis) {
        // The inequality -w <= x is w + x >= 0, and x <= w is w - x >= 0.
        m_planes[2 * axis] = rows[3] + rows[axis];
        m_planes[2 * axis + 1] = rows[3] - rows[axis];
    }
    // With unit normals the dot products below are distances, comparable with a radius.
    for (Vector4& plane : m_planes) plane *= DivideOrZero(1, glm::length(Vector3(plane)));
}

bool Frustum::Intersects(const Bounds& box) const {
    return std::ranges::all_of(m_planes, [&](const Vector4& plane) {
        // How far the box extends along the normal: (0.6, 0.8, 0) with extents (1, 2, 3) gives
        // 2.2, so a centre 2 behind the plane still passes.
        const float reach = glm::dot(glm::abs(Vector3(plane)), glm::abs(box.extents));
        return glm::dot(plane, Vector4(box.center, 1)) >= -reach;
    });
}

bool Frustum::Intersects(const Sphere& sphere) const {
    return std::ranges::all_of(
        m_planes, [&](const Vector4& plane) { return glm::dot(plane, Vector4(sphere.center, 1)) >= -sphere.radius; });
}

}  // namespace vokri::engine
