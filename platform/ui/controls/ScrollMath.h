#pragma once

// The arithmetic of everything that scrolls. Boxes are in the local space of the view rectangle.

#include "platform/base/Geometry.h"

namespace vokri::engine {

/// What happens when the content is moved past its ends.
enum class ScrollMovement { Unrestricted, Elastic, Clamped };

/// The box of the view's own local rectangle.
Bounds ViewBounds(const Rect& view);

/// Content that is smaller than the view counts as filling it, growing around the content's pivot.
Bounds WidenedToView(const Bounds& content, const Bounds& view, Vector2 contentPivot);

/// How much further the content must go, after moving by `delta`, to leave no gap in the view. The left and top edges
/// take precedence, and a gap of up to `tolerance` is left alone.
Vector2 OffsetIntoView(const Bounds& content, const Bounds& view, Vector2 delta, float tolerance);

/// How far the content follows a pull of `overshoot` past its end: ever less, and never a whole view.
float RubberDelta(float overshoot, float viewSize);

/// What is left of a velocity after coasting. `decelerationRate` is the fraction that survives one second.
float Decelerated(float velocity, float decelerationRate, float seconds);

/// Smooths the speed of a drag, for the fling that follows it. A frame of no length changes nothing.
float TrackedVelocity(float velocity, float moved, float seconds);
Vector2 TrackedVelocity(Vector2 velocity, Vector2 moved, float seconds);

/// The direction in which a turn of the wheel moves the content. With one free axis, either wheel drives it.
Vector2 WheelMovement(Vector2 scrollDelta, bool horizontal, bool vertical);

}  // namespace vokri::engine
