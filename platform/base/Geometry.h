#pragma once

#include "platform/base/Math.h"

namespace vokri::engine {

/// An axis-aligned rectangle whose (x, y) is its minimum corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect FromMinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {XMax(), YMax()}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    /// Includes the minimum and excludes the maximum.
    bool Contains(Vector2 point) const { return point.x >= x && point.x < XMax() && point.y >= y && point.y < YMax(); }

    bool operator==(const Rect&) const = default;
};

/// An axis-aligned box.
struct Bounds {
    Vector3 center;
    Vector3 extents;  ///< Half the size.

    static Bounds FromCenterSize(Vector3 center, Vector3 size) { return {center, size * 0.5f}; }
    static Bounds FromMinMax(Vector3 min, Vector3 max);

    Vector3 Size() const { return extents * 2.0f; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);

    bool operator==(const Bounds&) const = default;
};

}  // namespace vokri::engine

namespace vokri {
using engine::Bounds;
using engine::Rect;
}  // namespace vokri
