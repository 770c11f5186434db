/*
 * Stateless arithmetic for placing and moving scrolled content: callers pass in the boxes, speeds
 * and frame times and apply the results themselves. Where small content should rest by its pivot,
 * WidenedToView has to come before OffsetIntoView, which would otherwise pull it to the left and
 * top edges.
 */
#include "platform/ui/controls/ScrollMath.h"

#include <cmath>
#include <initializer_list>

namespace vokri::engine {

Bounds ViewBounds(const Rect& view) {
    return Bounds::FromCenterSize({view.Center(), 0}, {view.Size(), 0});
}

Bounds WidenedToView(const Bounds& content, const Bounds& view, Vector2 contentPivot) {
    Vector3 center = content.center;
    Vector3 size = content.Size();
    for (const int axis : {0, 1}) {
        const float excess = view.Size()[axis] - size[axis];
        if (excess <= 0) continue;
        // Content 60 wide in a view of 100, with its pivot at 0, has its centre moved by 20, so
        // the left edge stays.
        center[axis] -= excess * (contentPivot[axis] - 0.5f);
        size[axis] = view.Size()[axis];
    }
    return Bounds::FromCenterSize(center, size);
}

Vector2 OffsetIntoView(const Bounds& content, const Bounds& view, Vector2 delta, float tolerance) {
    const Vector2 toMin = Vector2(view.Min()) - (Vector2(content.Min()) + delta);
    const Vector2 toMax = Vector2(view.Max()) - (Vector2(content.Max()) + delta);
    Vector2 offset;
    // A negative toMin is a gap on the left: a view from 0 and content from 10 give -10.
    if (toMin.x < -tolerance)
        offset.x = toMin.x;
    else if (toMax.x > tolerance)
        offset.x = toMax.x;
    if (toMax.y > tolerance)
        offset.y = toMax.y;
    else if (toMin.y < -tolerance)
        offset.y = toMin.y;
    return offset;
}

float RubberDelta(float overshoot, float viewSize) {
    // In a view of 100, a pull of 100 moves the content by about 35.
    return (1 - 1 / (DivideOrZero(std::abs(overshoot) * 0.55f, viewSize) + 1)) * viewSize * Sign(overshoot);
}

float Decelerated(float velocity, float decelerationRate, float seconds) {
    // The power gives the same result however the time is cut into frames.
    return velocity * std::pow(decelerationRate, seconds);
}

float TrackedVelocity(float velocity, float moved, float seconds) {
    return seconds > 0 ? Lerp(velocity, moved / seconds, seconds * 10) : velocity;
}

Vector2 TrackedVelocity(Vector2 velocity, Vector2 moved, float seconds) {
    return {TrackedVelocity(velocity.x, moved.x, seconds), TrackedVelocity(velocity.y, moved.y, seconds)};
}

Vector2 WheelMovement(Vector2 scrollDelta, bool horizontal, bool vertical) {
    const Vector2 move{scrollDelta.x, -scrollDelta.y};
    // The larger movement wins, so a delta of (3, -1) gives 3 on the vertical axis.
    if (vertical && !horizontal) return {0, std::abs(move.x) > std::abs(move.y) ? move.x : move.y};
    if (horizontal && !vertical) return {std::abs(move.y) > std::abs(move.x) ? move.y : move.x, 0};
    return move;
}

}  // namespace vokri::engine
