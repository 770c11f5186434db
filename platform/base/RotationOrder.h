#pragma once

#include "platform/base/Math.h"

namespace vokri::engine {

/// The axes in the order in which Euler angles turn about them. Where none is given, it is `OrderZXY`.
enum class RotationOrder : int32_t { OrderXYZ, OrderXZY, OrderYZX, OrderYXZ, OrderZXY, OrderZYX };

// Both throw `std::out_of_range` for an unknown order.

Quaternion Euler(Vector3 degrees, RotationOrder order);
/// Each angle lies in [0, 360). Where the first and the last axis coincide, the first angle reads 0.
Vector3 EulerAnglesOf(Quaternion rotation, RotationOrder order);

}  // namespace vokri::engine
