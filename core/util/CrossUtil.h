#pragma once

#include "platform/base/Math.h"

namespace vokri::CrossUtil {

/// Where the line through points 1 and 2 crosses the line through points 3 and 4. For parallel lines, or a pair of
/// equal points, `bIsCross` becomes false and the result is (0, 0).
Vector2 GetCrossPoint(Vector2 vecPoint1, Vector2 vecPoint2, Vector2 vecPoint3, Vector2 vecPoint4, bool& bIsCross);

}  // namespace vokri::CrossUtil
