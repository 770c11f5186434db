#pragma once

#include <array>

#include "platform/base/Math.h"

/// Vector arithmetic on separate floats: `_x, _y, _z` go in and `x, y, z` come out.
namespace vokri::Vector3Ex {

Vector3 AxisToVector3(float _x, float _y, float _z, bool bNormalized);
/// The way back from a vector to floats.
void Spread(Vector3 vector, float& x, float& y, float& z);

/// Also answers in one shared array, which the next call overwrites. Main thread only.
const std::array<float, 3>& AxisNormalized(float _x, float _y, float _z, float& x, float& y, float& z);
/// Turns by `angle` degrees about the up axis.
void AxisRotate(float angle, float _x, float _y, float _z, float& x, float& y, float& z);

}  // namespace vokri::Vector3Ex
