#pragma once

#include "platform/base/Math.h"

/// Vector arithmetic of the kits. Angles are in degrees.
namespace vokri::DudoDod::VectorExtension {

// Component by component, with no check for zero.
inline Vector2 Divide(Vector2 a, Vector2 b) {
    return a / b;
}
inline Vector3 Divide(Vector3 a, Vector3 b) {
    return a / b;
}

/// Counter-clockwise.
Vector2 Rotate(Vector2 v, float degrees);

/// 0..180.
float VectorAngleByDot(Vector3 a, Vector3 b);
/// 0..90: an obtuse angle reads as its supplement.
float VectorAngleByCross(Vector3 a, Vector3 b);
/// -180..180, negative when `a` x `b` points away from `up`.
float VectorAngle(Vector3 a, Vector3 b, Vector3 up);

}  // namespace vokri::DudoDod::VectorExtension
