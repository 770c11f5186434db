/*
 * Answers how the screen is turned and which part of it is usable. Orientation checks the engine's
 * answer against the screen's proportions and writes a correction back to the engine, so the
 * queries built on it, GetSafeArea on Android among them, can turn the screen too. GetSafeArea
 * works from insets that the host reports as text, while SafeArea passes on the engine's
 * rectangle.
 */
#include "core/ui/ScreenUtility.h"

#include <fmt/core.h>

#include "core/diagnostics/DefineUtil.h"
#include "core/host/PlatformAPI.h"
#include "platform/base/EnumName.h"
#include "platform/base/Log.h"
#include "platform/base/Number.h"
#include "platform/device/Application.h"

namespace vokri::ScreenUtility {

using namespace engine;
using enum ScreenOrientation;

namespace {

/// A smaller inset is a rounded corner rather than a notch.
constexpr int kLeastNotch = 11;

bool IsLandscape(ScreenOrientation orientation) {
    return orientation == LandscapeLeft || orientation == LandscapeRight;
}

bool IsPortrait(ScreenOrientation orientation) {
    return orientation == Portrait || orientation == PortraitUpsideDown;
}

ScreenOrientation Correct(ScreenOrientation wrong, ScreenOrientation correct) {
    Screen::SetOrientation(correct);
    Log::Info(fmt::format(
        "ScreenUtility.Orientation => Screen.orientation is error. errorOrientation: {0}, correctOrientation: {1}",
        EnumName(wrong), EnumName(correct)));
    return correct;
}

int AskInset(std::string_view command) {
    // An answer that is not a number counts as no inset.
    return TryParse<int>(PlatformAPI::SdkCommand(command)).value_or(0);
}

void Balance(int notch, int& opposite) {
    // A notch of 44 facing an inset of 0 makes that inset 22, and one of 11 gives 5. An opposite
    // side that has a notch of its own keeps its value.
    if (notch >= kLeastNotch && opposite < kLeastNotch) opposite = notch / 2;
}

}  // namespace

ScreenOrientation Orientation() {
    const bool wide = Screen::Width() >= Screen::Height();
    if (DefineUtil::BUILD_EDITOR) return wide ? LandscapeLeft : Portrait;

    const ScreenOrientation reported = Screen::Orientation();
    // Without an area the proportions say nothing, and 0 by 0 would pass for wide, so the engine's
    // answer stands.
    if (Screen::Width() == 0 || Screen::Height() == 0) return reported;
    // A 1280 by 720 screen reported as Portrait becomes LandscapeLeft, unless the device is held
    // in LandscapeRight. Reported values that are neither portrait nor landscape pass through
    // unchanged.
    if (wide && IsPortrait(reported))
        return Correct(reported,
                       Screen::HeldOrientation() == DeviceOrientation::LandscapeRight ? LandscapeRight : LandscapeLeft);
    if (!wide && IsLandscape(reported)) return Correct(reported, Portrait);
    return reported;
}

bool IsLandscape() {
    return IsLandscape(Orientation());
}

bool IsPortrait() {
    return IsPortrait(Orientation());
}

Rect SafeArea() {
    return Screen::SafeArea();
}

Rect GetSafeArea() {
    if (DefineUtil::BUILD_EDITOR) return Rect::FromMinMax({0, 0}, Screen::Size());

    int left = AskInset("zel_notchinfo_left");
    int right = AskInset("zel_notchinfo_right");
    int top = AskInset("zel_notchinfo_top");
    int bottom = AskInset("zel_notchinfo_bottom");
    if (Application::Get().platform == PlatformKind::Android) {
        // The orientation tells which edge carries the notch, and the edge across from it is the
        // one to balance.
        switch (Orientation()) {
            case Portrait: Balance(top, bottom); break;
            case PortraitUpsideDown: Balance(bottom, top); break;
            case LandscapeLeft: Balance(left, right); break;
            case LandscapeRight: Balance(right, left); break;
            default: break;
        }
    }
    // On a 2400 by 1080 screen in LandscapeLeft on Android, a left inset of 80 sets the right one
    // to 40, so the area runs from x = 80 to x = 2360.
    return Rect::FromMinMax(Vector2(left, top), Screen::Size() - Vector2(right, bottom));
}

ScreenOrientation GetScreenOrientationByDeviceOrientation(DeviceOrientation deviceOrientation,
                                                          ScreenOrientation defaultScreenOrientation) {
    // The cast goes by number and so relies on both enums giving the four directions the same
    // values. A result outside those four yields the default.
    const auto same = static_cast<ScreenOrientation>(deviceOrientation);
    return IsPortrait(same) || IsLandscape(same) ? same : defaultScreenOrientation;
}

}  // namespace vokri::ScreenUtility
