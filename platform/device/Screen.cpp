/*
 * Holds the screen's state in one global that both sides change: the app through its setters, the
 * device through the `Report` functions. Nothing is queued, so the next query sees a change at
 * once. Size and orientation are separate values, and `Turn` is the one place that brings them
 * into line.
 */
#include "platform/device/Screen.h"

#include <fmt/core.h>

#include "platform/base/Log.h"

namespace vokri::engine {
namespace {

struct State {
    int width = 1280, height = 720;
    bool fullScreen = false;
    std::optional<Resolution> resolution;
    std::optional<Rect> safeArea;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    DeviceOrientation held = DeviceOrientation::Unknown;
    bool followsDevice = false;
    AutoRotation allowed;
};

// Initialized at compile time, so static initializers in other files can already use it.
constinit State g_screen;

// Takes one of the four fixed orientations. Going from 1280 x 720 to portrait swaps the sides to
// 720 x 1280; a half turn within landscape or portrait finds them fitting and keeps them.
void Turn(ScreenOrientation orientation) {
    const bool landscape =
        orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight;
    if (landscape != (g_screen.width >= g_screen.height)) std::swap(g_screen.width, g_screen.height);
    g_screen.orientation = orientation;
}

bool MayRotateTo(DeviceOrientation held) {
    switch (held) {
        case DeviceOrientation::Portrait: return g_screen.allowed.portrait;
        case DeviceOrientation::PortraitUpsideDown: return g_screen.allowed.portraitUpsideDown;
        case DeviceOrientation::LandscapeLeft: return g_screen.allowed.landscapeLeft;
        case DeviceOrientation::LandscapeRight: return g_screen.allowed.landscapeRight;
        // Lying flat or unknown says nothing about which side is up, so the screen stays as it is.
        default: return false;
    }
}

}  // namespace

namespace Screen {

int Width() {
    return g_screen.width;
}

int Height() {
    return g_screen.height;
}

Vector2 Size() {
    return Vector2(g_screen.width, g_screen.height);
}

Resolution CurrentResolution() {
    return g_screen.resolution.value_or(Resolution{g_screen.width, g_screen.height});
}

bool IsFullScreen() {
    return g_screen.fullScreen;
}

Rect SafeArea() {
    return g_screen.safeArea.value_or(Rect::FromMinMax({}, Size()));
}

void SetResolution(int width, int height, bool fullScreen) {
    if (width < 1 || height < 1) return Log::Error(fmt::format("A screen cannot be {} x {}", width, height));
    ReportSize(width, height);
    g_screen.fullScreen = fullScreen;
}

ScreenOrientation Orientation() {
    return g_screen.orientation;
}

void SetOrientation(ScreenOrientation orientation) {
    if (orientation == ScreenOrientation::Unknown) return;
    // Automatic rotation does not turn the screen yet; that waits for the next report of how the
    // device is held.
    g_screen.followsDevice = orientation == ScreenOrientation::AutoRotation;
    if (!g_screen.followsDevice) Turn(orientation);
}

AutoRotation& AllowedRotations() {
    return g_screen.allowed;
}

DeviceOrientation HeldOrientation() {
    return g_screen.held;
}

void ReportSize(int width, int height) {
    g_screen.width = width;
    g_screen.height = height;
}

void ReportOrientation(ScreenOrientation orientation) {
    g_screen.orientation = orientation;
}

void ReportHeldOrientation(DeviceOrientation orientation) {
    g_screen.held = orientation;
    // The check must come before the cast: the two enums agree only from 1 to 4, and `FaceUp`
    // would become `AutoRotation`.
    if (g_screen.followsDevice && MayRotateTo(orientation)) Turn(static_cast<ScreenOrientation>(orientation));
}

void ReportResolution(std::optional<Resolution> resolution) {
    g_screen.resolution = resolution;
}

void ReportSafeArea(std::optional<Rect> area) {
    g_screen.safeArea = area;
}

}  // namespace Screen
}  // namespace vokri::engine
