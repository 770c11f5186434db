#pragma once

#include <optional>
#include <string>

#include "platform/base/Geometry.h"

namespace vokri::engine {

enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

/// How the device is held. 1 to 4 are numbered as in `ScreenOrientation`.
enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

struct Resolution {
    int width = 0, height = 0;
    int refreshRate = 60;
};

/// The orientations that automatic rotation may choose.
struct AutoRotation {
    bool portrait = true;
    bool portraitUpsideDown = true;
    bool landscapeLeft = true;
    bool landscapeRight = true;
};

/// The surface that the app draws on, in pixels from the lower-left corner. It starts as 1280 x 720, landscape-left.
/// Main thread only.
namespace Screen {

int Width();
int Height();
Vector2 Size();
/// The display's mode; the size of the screen unless the device reported another.
Resolution CurrentResolution();
bool IsFullScreen();
/// The part free of notches and rounded corners.
Rect SafeArea();

/// Asks for another size. Sides below 1 are refused with an error in the log.
void SetResolution(int width, int height, bool fullScreen);

/// Never `AutoRotation`.
ScreenOrientation Orientation();
/// A fixed orientation turns the screen, swapping its sides where they do not fit. `AutoRotation` makes it follow
/// the device from now on.
void SetOrientation(ScreenOrientation orientation);
AutoRotation& AllowedRotations();
DeviceOrientation HeldOrientation();

// What the device, or a test, tells the app.

/// Changes the size alone; as on a phone, the orientation may lag behind.
void ReportSize(int width, int height);
/// Changes the orientation alone.
void ReportOrientation(ScreenOrientation orientation);
void ReportHeldOrientation(DeviceOrientation orientation);
void ReportResolution(std::optional<Resolution> resolution);
/// Nothing means the whole screen.
void ReportSafeArea(std::optional<Rect> area);

}  // namespace Screen
}  // namespace vokri::engine
