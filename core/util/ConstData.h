#pragma once

#include <string>

#include "platform/base/Math.h"

/// Constants and scratch values that the game logic shares. The scratch values belong to the main thread.
namespace vokri::ConstData {

inline constexpr Vector3 V_X_POINT_THREE{0.3f, 0, 0};
inline constexpr Vector3 V_HALF{0.5f, 0.5f, 0.5f};
inline constexpr Vector3 V_Z_180{0, 0, 180};
inline constexpr Vector3 V_Z_360{0, 0, 360};
inline constexpr Vector3 V_Z_POINT_FOUR{0, 0, 0.4f};
inline constexpr Vector3 V_Z_JX{1, 1, -1};
inline constexpr float TRACK_P = 10000;
inline constexpr int TRACK_DEGREE = 3;
/// Degrees per radian, despite its name.
inline constexpr double PI = 57.29577951308238;

extern Vector3 V3_TEMP;
extern Vector2 V2_TEMP;
extern std::string SB_TEMP;

// Each also leaves its result in the scratch vector.
Vector3 V3(float x, float y, float z);
Vector2 V2(float x, float y);

}  // namespace vokri::ConstData
