#pragma once

// Angles on the UI plane count counterclockwise from the x axis.

#include <cmath>

#include "platform/base/Math.h"

namespace vokri::DudoDod::UIWidgetKit {

inline constexpr float kFullTurn = 2 * engine::kPi;

/// The point at that angle on an ellipse about the origin. `size` is its full width and height.
inline Vector2 PointOnEllipse(Vector2 size, float radian) {
    return size * 0.5f * Vector2(std::cos(radian), std::sin(radian));
}

}  // namespace vokri::DudoDod::UIWidgetKit
