/*
 * Converts between corners and center with extents, so that `Encapsulate` can widen the corners;
 * another box is taken in by its two opposite corners.
 */
#include "platform/base/Geometry.h"

#include <glm/common.hpp>

namespace vokri::engine {

Bounds Bounds::FromMinMax(Vector3 min, Vector3 max) {
    const Vector3 extents = (max - min) * 0.5f;
    return {min + extents, extents};
}

void Bounds::Encapsulate(Vector3 point) {
    *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    Encapsulate(other.Min());
    Encapsulate(other.Max());
}

}  // namespace vokri::engine
