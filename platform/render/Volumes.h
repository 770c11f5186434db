#pragma once

#include <array>
#include <span>

#include "platform/base/Geometry.h"

namespace vokri::engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;

    Vector3 PointAt(float distance) const { return origin + direction * distance; }
};

struct Sphere {
    Vector3 center;
    float radius = 0;
};

/// An empty box at the origin when there are no points.
Bounds BoundsAround(std::span<const Vector3> points);
/// The smallest axis-aligned box around a box that has been moved, turned and scaled.
Bounds TransformBounds(const Matrix4& matrix, const Bounds& bounds);

/// The six planes around what a camera sees. The tests are cautious: they pass whatever lies inside or crosses the
/// volume, and may pass something just outside one of its edges.
class Frustum {
public:
    explicit Frustum(const Matrix4& worldToClip);

    bool Intersects(const Bounds& box) const;
    bool Intersects(const Sphere& sphere) const;

private:
    std::array<Vector4, 6> m_planes;  ///< A unit normal that points inwards, and the offset along it.
};

}  // namespace vokri::engine
