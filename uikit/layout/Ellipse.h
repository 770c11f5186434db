#pragma once

// Angles on the UI plane count counterclockwise from the x axis.

#include <cmath>

#include "platform/base/Math.h"

namespace vokri::DudoDod::UIWidgetKit {

inline constexpr float kFullTurn = 2 * engine::kPi;

inline Vector2 UnitCircle(float radian) {
    return {std::cos(radian), std::sin(radian)};
}

/// The point at that angle on an ellipse about the origin. `size` is its full width and height.
inline Vector2 PointOnEllipse(Vector2 size, float radian) {
    return size * 0.5f * UnitCircle(radian);
}

}  // namespace vokri::DudoDod::UIWidgetKit
