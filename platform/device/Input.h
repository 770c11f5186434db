#pragma once

#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace vokri::engine {

enum class MouseButton { Left, Right, Middle };
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger. It is listed from the frame in which it lands to the frame in which it leaves.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 delta;  ///< Since the last frame.
};

enum class Key { None, Backspace, Delete, Enter, Escape, Tab, Left, Right, Up, Down, Home, End };

/// An editing key, or typed text when `key` is `None`.
struct Keystroke {
    Key key = Key::None;
    std::string text;
};

/// What the user does, in screen pixels from the lower-left corner. Main thread only.
///
/// What is injected shows from the very start of the next frame, and the answers hold still for that whole frame.
/// Once a button or finger has gone down or up, its further changes wait a frame, so even the quickest tap is seen as
/// a press and then a release, each at its own place.
///
/// As on a phone, a finger that lands on an empty screen also moves the mouse and holds its left button. Code that
/// handles both should ignore the mouse in a frame that has touches.
namespace Input {

Vector2 MousePosition();
Vector2 MouseDelta();
/// The movement in the unit that sensitivity settings assume: a tenth for each pixel.
Vector2 MouseAxes();
bool IsMouseHeld(MouseButton button = MouseButton::Left);
bool MouseWentDown(MouseButton button = MouseButton::Left);
bool MouseWentUp(MouseButton button = MouseButton::Left);
/// Notches turned in this frame; y is positive away from the user.
Vector2 Wheel();

/// In the order they landed.
const std::vector<Touch>& Touches();
/// This frame's, in order.
const std::vector<Keystroke>& Keystrokes();

/// An input field shows the keyboard while it is being edited.
bool IsKeyboardVisible();
void SetKeyboardVisible(bool visible);

bool IsGyroscopeEnabled();
void SetGyroscopeEnabled(bool enabled);
/// Radians per second about each axis, without the sensor's bias. Zero while the gyroscope is off.
Vector3 RotationRate();

// What the device, a script or a test feeds in.

void InjectMouseMove(Vector2 position);
void InjectMouseButton(MouseButton button, bool down);
void InjectWheel(Vector2 notches);
/// Anything but `Began` is ignored for a finger that is not down.
void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
void InjectKey(Key key);
void InjectText(std::string text);
/// Holds until the next reading.
void InjectRotationRate(Vector3 rate);

}  // namespace Input
}  // namespace vokri::engine
