#pragma once

// Space is left-handed, y up, z forward: a positive turn about y takes +z to +x. Angles are in degrees.
// The types are GLM's, so `==` is exact and `glm::dot`, `cross`, `length` and `distance` apply.

#include <cstdint>
#include <limits>

#include <glm/ext/matrix_float4x4.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/ext/vector_float2.hpp>
#include <glm/geometric.hpp>

namespace vokri::engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  ///< Constructed as (w, x, y, z).
using Matrix4 = glm::mat4;     ///< Indexed as [column][row].

inline constexpr float kPi = 3.14159274f;
inline constexpr float kDegToRad = 0.017453292f;
inline constexpr float kRadToDeg = 57.29578f;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

inline constexpr Vector3 kRight{1, 0, 0};
inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kForward{0, 0, 1};

/// Unlike `std::clamp` it is defined for `low > high`, and NaN passes through.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    return value < low ? low : value > high ? high : value;
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0, 1);
}

/// 1 for zero and above, else -1.
constexpr float Sign(float value) {
    return value >= 0 ? 1.0f : -1.0f;
}

template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// The one way from a float to an integer: towards zero, saturating, and 0 for NaN.
template <class Integer = int>
constexpr Integer ToInt(double value) {
    using Limits = std::numeric_limits<Integer>;
    if (value != value) return 0;
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    return static_cast<Integer>(value);
}

int FloorToInt(float value);
int CeilToInt(float value);
int RoundToInt(float value);  ///< Halves go to the even neighbour.

/// `dividend / divisor`, or 0 when the divisor is 0.
constexpr float DivideOrZero(float dividend, float divisor) {
    return divisor == 0 ? 0 : dividend / divisor;
}

/// Where `value` lies between `from` and `to`, limited to 0..1; 0 when they are equal.
float InverseLerp(float from, float to, float value);
/// `value` wrapped into 0..length.
float Repeat(float value, float length);
float MoveTowards(float current, float target, float maxStep);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxStep);

/// One step of a critically damped spring. Survives a `smoothTime` or `deltaTime` of 0.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = kInfinity);

/// Equal but for rounding: floats within a millionth of their size, vectors within a distance of 1e-5.
bool Approximately(float a, float b);
bool Approximately(Vector2 a, Vector2 b);
bool Approximately(Vector3 a, Vector3 b);
bool Approximately(Quaternion a, Quaternion b);

bool IsFinite(Vector2 v);
bool IsFinite(Vector3 v);
bool IsFinite(Quaternion q);

/// Length 1, or zero for a vector shorter than 1e-5.
Vector2 Normalized(Vector2 v);
Vector3 Normalized(Vector3 v);
/// The unsigned angle, 0..180; 0 when a vector has no length.
float Angle(Vector3 from, Vector3 to);

/// Turns about z, then x, then y.
Quaternion Euler(Vector3 degrees);
/// The inverse of `Euler`, each angle in [0, 360). Looking straight up or down reads as z = 0.
Vector3 EulerAnglesOf(Quaternion rotation);
Quaternion AngleAxis(float degrees, Vector3 axis);
/// Takes +z to `forward` with +y towards `up`; the identity for a zero `forward`.
Quaternion LookRotation(Vector3 forward, Vector3 up = kUp);
Quaternion Inverse(Quaternion rotation);
/// Along the shorter arc, with `t` limited to 0..1.
Quaternion Slerp(Quaternion from, Quaternion to, float t);

/// Scales, then rotates, then translates.
Matrix4 Trs(Vector3 translation, Quaternion rotation, Vector3 scale);
/// All zeros for a matrix that has no inverse.
Matrix4 Inverse(const Matrix4& matrix);
/// With the perspective division.
Vector3 MultiplyPoint(const Matrix4& matrix, Vector3 point);
Vector3 MultiplyVector(const Matrix4& matrix, Vector3 vector);

}  // namespace vokri::engine

namespace vokri {
using engine::Matrix4;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
}  // namespace vokri
