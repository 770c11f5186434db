#pragma once

#include "platform/device/Screen.h"

/// Which way the screen is turned, and how much of it is free of notches. Main thread only.
namespace vokri::ScreenUtility {

/// The engine's orientation. One that contradicts the screen's proportions is first corrected, in the engine too.
/// A square screen counts as landscape.
engine::ScreenOrientation Orientation();
bool IsLandscape();
bool IsPortrait();

/// The engine's own safe area.
Rect SafeArea();
/// The screen less the notch insets that the host reports. The host's "top" moves the lower edge, as it counts y
/// downwards. On Android a notch on one side is balanced by half as much on the other.
Rect GetSafeArea();

engine::ScreenOrientation GetScreenOrientationByDeviceOrientation(engine::DeviceOrientation deviceOrientation,
                                                                  engine::ScreenOrientation defaultScreenOrientation);

}  // namespace vokri::ScreenUtility
