/*
 * Implements the scalar, vector and rotation arithmetic on top of GLM. The float and vector
 * overloads share templates from the unnamed namespace, so both follow the same algorithm. The
 * rotation functions build on `Normalized`, `Angle` and `AngleAxis`, and degenerate input such as
 * a zero vector or a singular matrix gets a fixed answer instead of a division by zero. No state
 * is kept here; the velocity of a damped motion lives with the caller and must be passed back at
 * the next step.
 */
#include "platform/base/Math.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "platform/base/RotationOrder.h"

namespace vokri::engine {
namespace {

constexpr float kTinyLength = 1e-5f;

template <class Vector>
Vector UnitOrZero(Vector v) {
    // A NaN length fails the comparison below, so such a vector becomes zero too.
    const float length = glm::length(v);
    return length > kTinyLength ? v / length : Vector(0);
}

template <class Vector>
bool Near(Vector a, Vector b) {
    return glm::dot(a - b, a - b) < kTinyLength * kTinyLength;
}

/// Serves floats and vectors alike: GLM's `dot` and `length` take both.
template <class T>
T DampedStep(T current, T target, T& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    // The floor keeps `omega` finite when `smoothTime` is 0 or negative.
    smoothTime = std::max(smoothTime, 0.0001f);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x without calling `exp`: for x = 1 it gives 1 / 2.715 = 0.3683, where the
    // exact value is 0.3679.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);

    T change = current - target;
    T reachable = target;
    // Limits speed by pulling the goal closer. At distance 10 with `maxSpeed` 2 and `smoothTime` 1
    // the limit is 2, so the spring aims at a point 2 away. An infinite `maxSpeed` never enters
    // this branch.
    if (const float distance = glm::length(change), limit = maxSpeed * smoothTime; distance > limit) {
        change *= DivideOrZero(limit, distance);
        reachable = current - change;
    }

    const T drift = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * drift) * decay;
    const T result = reachable + (change + drift) * decay;
    // The dot product is positive when the step went past the real target. From 0 towards 1, a
    // result of 1.1 gives 1 * 0.1 > 0, so the motion ends on the target, at rest instead of
    // swinging back.
    if (glm::dot(target - current, result - target) > 0) {
        velocity = T(0);
        return target;
    }
    return result;
}

/// In [0, 360). An angle that rounding left a hair below 0 reads as 0, not as nearly 360.
float PositiveDegrees(double radians) {
    // Works in double: -90 becomes 270, while anything that gets 360 added is at most 359.9999,
    // which a float still holds below 360.
    const double degrees = glm::degrees(radians);
    if (degrees > 0) return static_cast<float>(degrees);
    return degrees > -1e-4 ? 0 : static_cast<float>(degrees + 360);
}

std::array<int, 3> AxesOf(RotationOrder order) {
    // Axis indices, 0 for x to 2 for z, the first turn first. The rows must follow the numeric
    // values of `RotationOrder`; a value beyond them makes `at` throw.
    static constexpr std::array<std::array<int, 3>, 6> kAxes{
        {{0, 1, 2}, {0, 2, 1}, {1, 2, 0}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}}};
    return kAxes.at(static_cast<size_t>(order));
}

/// The shortest turn that takes +z to a unit vector.
Quaternion TurnForwardTo(Vector3 direction) {
    // Opposite vectors have a zero cross product and so no axis of their own; up is perpendicular
    // to both and serves instead.
    if (Near(direction, -kForward)) return AngleAxis(180, kUp);
    return AngleAxis(Angle(kForward, direction), glm::cross(kForward, direction));
}

}  // namespace

int FloorToInt(float value) {
    return ToInt(std::floor(value));
}

int CeilToInt(float value) {
    return ToInt(std::ceil(value));
}

int RoundToInt(float value) {
    // 2.5 gives 2 and 3.5 gives 4 in the default rounding mode, which `nearbyint` follows.
    return ToInt(std::nearbyint(value));
}

float InverseLerp(float from, float to, float value) {
    // Also works downwards: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
    return Clamp01(DivideOrZero(value - from, to - from));
}

float Repeat(float value, float length) {
    // Flooring wraps negative values upwards: -1 with length 3 gives -1 + 3 = 2. The clamp catches
    // rounding at the ends and makes the result 0 for length 0.
    return Clamp(value - std::floor(DivideOrZero(value, length)) * length, 0, length);
}

float MoveTowards(float current, float target, float maxStep) {
    // A negative `maxStep` moves away from the target.
    return std::abs(target - current) <= maxStep ? target : current + Sign(target - current) * maxStep;
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxStep) {
    const float distance = glm::length(target - current);
    // The test for 0 matters when `maxStep` is negative, where the second test fails and the
    // division would be by zero.
    return distance == 0 || distance <= maxStep ? target : current + (target - current) / distance * maxStep;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    return DampedStep(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
    return DampedStep(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

bool Approximately(float a, float b) {
    // Equality is tested first because two zeros or two equal infinities fail the relative test.
    // Only 0 itself is close to 0.
    return a == b || std::abs(b - a) < 1e-6f * std::max(std::abs(a), std::abs(b));
}

bool Approximately(Vector2 a, Vector2 b) {
    return Near(a, b);
}

bool Approximately(Vector3 a, Vector3 b) {
    return Near(a, b);
}

bool Approximately(Quaternion a, Quaternion b) {
    // Both must have unit length for the dot product to measure the turn between them.
    return std::abs(glm::dot(a, b)) > 1 - 1e-6f;  // q and -q are the same rotation.
}

bool IsFinite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsFinite(Quaternion q) {
    return IsFinite(Vector3(q.x, q.y, q.z)) && std::isfinite(q.w);
}

Vector2 Normalized(Vector2 v) {
    return UnitOrZero(v);
}

Vector3 Normalized(Vector3 v) {
    return UnitOrZero(v);
}

float Angle(Vector3 from, Vector3 to) {
    const float lengths = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (lengths < 1e-15f) return 0;
    // Rounding can push the cosine slightly past 1, where `acos` gives NaN.
    return std::acos(Clamp(glm::dot(from, to) / lengths, -1, 1)) * kRadToDeg;
}

Quaternion Euler(Vector3 degrees) {
    return Euler(degrees, RotationOrder::OrderZXY);
}

Vector3 EulerAnglesOf(Quaternion rotation) {
    return EulerAnglesOf(rotation, RotationOrder::OrderZXY);
}

Quaternion Euler(Vector3 degrees, RotationOrder order) {
    const auto about = [&](int axis) {
        return glm::angleAxis(glm::radians<double>(degrees[axis]), glm::dmat3(1)[axis]);
    };
    const auto [first, second, third] = AxesOf(order);
    // The rightmost factor acts on a vector first, so the first axis stands last. The product is
    // formed in double and narrowed once.
    return Quaternion(about(third) * about(second) * about(first));
}

Vector3 EulerAnglesOf(Quaternion rotation, RotationOrder order) {
    // Normalising first lets a rotation that has drifted from unit length still give a proper
    // matrix.
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    const auto [i, j, k] = AxesOf(order);
    // 1 when the axes follow the cycle x, y, z, as in z, x, y; -1 otherwise. It flips the signs of
    // the sine terms below.
    const double parity = (i + 1) % 3 == j ? 1 : -1;
    const double sinSecond = -parity * m[i][k];
    // Column `i` is where the first axis ends up, which the first turn cannot change. The cosine
    // is taken as non-negative, so the second angle lies within 90 degrees of 0 before it is
    // wrapped.
    const double cosSecond = std::hypot(m[i][j], m[i][i]);

    Vector3 angles(0);
    // With the second angle at 90 or 270 the first and third turns share one line and only their
    // combination is known. The first stays 0 and the third takes it all.
    if (cosSecond < 1e-5) {
        angles[j] = sinSecond > 0 ? 90 : 270;
        angles[k] = PositiveDegrees(std::atan2(-parity * m[j][i], m[j][j]));
    } else {
        angles[i] = PositiveDegrees(std::atan2(parity * m[j][k], m[k][k]));
        angles[j] = PositiveDegrees(std::atan2(sinSecond, cosSecond));
        angles[k] = PositiveDegrees(std::atan2(parity * m[i][j], m[i][i]));
    }
    return angles;
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = Normalized(axis);
    return unit == Vector3(0) ? Quaternion() : glm::angleAxis(degrees * kDegToRad, unit);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 z = Normalized(forward);
    if (z == Vector3(0)) return {};
    const Vector3 x = Normalized(glm::cross(up, z));
    // `forward` is parallel to `up`, or `up` is zero, so `up` cannot settle the roll.
    if (x == Vector3(0)) return TurnForwardTo(z);
    // The columns are the turned axes. The second is computed afresh, so `up` need not be
    // perpendicular to `forward`.
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

Quaternion Inverse(Quaternion rotation) {
    // The conjugate is the inverse only for a rotation of unit length.
    return glm::conjugate(rotation);
}

Quaternion Slerp(Quaternion from, Quaternion to, float t) {
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

Matrix4 Trs(Vector3 translation, Quaternion rotation, Vector3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    // Scaling the columns applies the scale before the rotation.
    return {Vector4(axes[0] * scale.x, 0), Vector4(axes[1] * scale.y, 0), Vector4(axes[2] * scale.z, 0),
            Vector4(translation, 1)};
}

Matrix4 Inverse(const Matrix4& matrix) {
    // `isnormal` also turns away subnormal, infinite and NaN determinants. A uniform scale of
    // 1e-13 has determinant 1e-39, below the normal floats, and gives zeros.
    return std::isnormal(glm::determinant(matrix)) ? glm::inverse(matrix) : Matrix4(0);
}

Vector3 MultiplyPoint(const Matrix4& matrix, Vector3 point) {
    const Vector4 result = matrix * Vector4(point, 1);
    return result.w == 0 ? Vector3(0) : Vector3(result) / result.w;
}

Vector3 MultiplyVector(const Matrix4& matrix, Vector3 vector) {
    // The 3x3 part leaves out the translation, so directions are turned and scaled but not moved.
    return glm::mat3(matrix) * vector;
}

}  // namespace vokri::engine
