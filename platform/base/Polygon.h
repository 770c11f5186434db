#pragma once

#include <span>

#include "platform/base/Math.h"

namespace vokri::engine {

/// Whether the point lies inside the outline, which need not be convex. Of the outline itself, only the lower and left
/// sides count as inside, as for a `Rect`.
bool PolygonContains(std::span<const Vector2> corners, Vector2 point);

}  // namespace vokri::engine
