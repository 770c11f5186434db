#include "scenekit/tools/VectorExtension.h"

#include <cmath>

namespace vokri::DudoDod::VectorExtension {
using namespace engine;

Vector2 Rotate(Vector2 v, float degrees) {
    const float sin = std::sin(degrees * kDegToRad);
    const float cos = std::cos(degrees * kDegToRad);
    return {v.x * cos - v.y * sin, v.x * sin + v.y * cos};
}

// Rounding can take a product of unit vectors past 1, where the inverse functions are not defined.

float VectorAngleByDot(Vector3 a, Vector3 b) {
    return std::acos(Clamp(glm::dot(Normalized(a), Normalized(b)), -1, 1)) * kRadToDeg;
}

float VectorAngleByCross(Vector3 a, Vector3 b) {
    return std::asin(Clamp01(glm::length(glm::cross(Normalized(a), Normalized(b))))) * kRadToDeg;
}

float VectorAngle(Vector3 a, Vector3 b, Vector3 up) {
    return Angle(a, b) * Sign(glm::dot(Normalized(glm::cross(a, b)), up));
}

}  // namespace vokri::DudoDod::VectorExtension
