#pragma once

#include "platform/base/Math.h"

namespace vokri::engine {

/// The nine places in a rectangle, row by row from the top.
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// The share of the spare room (0, 0.5 or 1) that lies left of the content and above it.
inline Vector2 SpareShare(Alignment alignment) {
    const int place = static_cast<int>(alignment);
    return Vector2(place % 3, place / 3) * 0.5f;
}

}  // namespace vokri::engine
