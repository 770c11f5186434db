#pragma once

/// The build switches, as values that the game logic can test.
namespace vokri::DefineUtil {

// The framework is built for Android; the desktop player stands in for a phone.
inline constexpr bool BUILD_ANDROID = true;
inline constexpr bool BUILD_ANDROID_ALONE = false;
inline constexpr bool BUILD_EDITOR = false;
inline constexpr bool BUILD_EDITOR_WIN = false;
inline constexpr bool BUILD_STANDALONE = false;
inline constexpr bool BUILD_STANDALONE_WIN = false;
inline constexpr bool BUILD_IOS = false;
inline constexpr bool BUILD_IPHONE = false;
inline constexpr bool BUILD_IPHONE_ALONE = false;

/// Callers test it before each call to `CodeProfiler`.
extern bool ENABLED_CODE_PROFILER;

/// Runs before the first scene: starts the profiler if the test-environment override asks for it.
void OnLoad();

}  // namespace vokri::DefineUtil
