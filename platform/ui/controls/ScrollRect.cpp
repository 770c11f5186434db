/*
 * Turns drags, wheel steps and leftover speed into positions for the content. During a drag the
 * pointer sets the position while OnLateFrame measures the speed; once the pointer is released,
 * OnLateFrame calls Glide instead, which coasts or springs back. Drag, wheel and glide all ask
 * OffsetAt how far a position is out of bounds, and move the content with SetContentPosition.
 * m_lastPosition is renewed at the end of each late frame that has content, because the next speed
 * is measured from it.
 */
#include "platform/ui/controls/ScrollRect.h"

#include <cmath>

#include "platform/scene/Time.h"
#include "platform/ui/canvas/RectUtility.h"

namespace vokri::engine {
namespace {

constexpr float kPositionTolerance = 0.001f;
constexpr float kRestingSpeed = 1;

}  // namespace

void ScrollRect::Describe(Type<ScrollRect>& type) {
    type.Base<Component>()
        .Requires<RectTransform>()
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movement", &ScrollRect::movement)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("wheelStep", &ScrollRect::wheelStep);
}

void ScrollRect::OnPotentialDrag(const PointerEvent& event) {
    // The press alone stops coasting content, even if no drag follows.
    if (event.IsPrimary()) m_velocity = {};
}

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
    if (!event.IsPrimary() || !IsActive()) return;
    const std::optional<Vector2> point = RectUtility::ScreenToLocal(View(), event.position, event.pressCamera);
    if (!point) return;
    m_dragPointer = event.pointerId;
    // Starts the speed measurement here, so that movement before the drag does not count.
    m_lastPosition = content->AnchoredPosition();
    m_dragAnchor = m_lastPosition - *point;
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    if (m_dragPointer != event.pointerId || !IsActive()) return;
    const std::optional<Vector2> point = RectUtility::ScreenToLocal(View(), event.position, event.pressCamera);
    if (!point) return;

    Vector2 position = m_dragAnchor + *point;
    const Vector2 offset = OffsetAt(position);
    // Adding the offset puts the content at its limit, and the elastic case then gives back part
    // of the pull. The offset points inwards, hence the subtraction below: an offset of -100 in a
    // view of 100 leaves the content about 35 past its limit.
    position += offset;
    if (movement == ScrollMovement::Elastic)
        for (const int axis : {0, 1}) position[axis] -= RubberDelta(offset[axis], View().Size()[axis]);
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEvent& event) {
    if (m_dragPointer == event.pointerId) m_dragPointer.reset();
}

void ScrollRect::OnScroll(const PointerEvent& event) {
    if (!IsActive()) return;
    m_velocity = {};
    const Vector2 move = WheelMovement(event.scrollDelta, horizontal, vertical) * wheelStep;
    const Vector2 position = content->AnchoredPosition() + move;
    // The wheel stops at the ends in elastic movement too.
    SetContentPosition(position + OffsetAt(position));
}

void ScrollRect::OnLateFrame() {
    if (!content) return;
    const float seconds = Time::UnscaledDelta();
    if (!m_dragPointer)
        Glide(seconds);
    else if (inertia)
        m_velocity = TrackedVelocity(m_velocity, content->AnchoredPosition() - m_lastPosition, seconds);
    m_lastPosition = content->AnchoredPosition();
}

void ScrollRect::OnDisable() {
    m_dragPointer.reset();
    m_velocity = {};
}

void ScrollRect::SetContentPosition(Vector2 anchoredPosition) {
    const Vector2 now = content->AnchoredPosition();
    content->SetAnchoredPosition({horizontal ? anchoredPosition.x : now.x, vertical ? anchoredPosition.y : now.y});
}

Vector2 ScrollRect::OffsetAt(Vector2 position) const {
    if (movement == ScrollMovement::Unrestricted) return {};
    const Bounds view = ViewBounds(View().GetRect());
    const Bounds filled = WidenedToView(RectUtility::BoundsIn(View(), *content), view, content->Pivot());
    // The box is measured where the content lies now, so the position in question goes in as a
    // difference from it.
    const Vector2 offset = OffsetIntoView(filled, view, position - content->AnchoredPosition(), kPositionTolerance);
    return {horizontal ? offset.x : 0, vertical ? offset.y : 0};
}

void ScrollRect::Glide(float seconds) {
    Vector2 position = content->AnchoredPosition();
    const Vector2 offset = OffsetAt(position);
    if (offset == Vector2() && m_velocity == Vector2()) return;

    for (const int axis : {0, 1}) {
        float& speed = m_velocity[axis];
        if (movement == ScrollMovement::Elastic && offset[axis] != 0) {
            // The spring takes over the speed of the fling instead of starting from rest.
            position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, seconds);
        } else {
            speed = inertia ? Decelerated(speed, decelerationRate, seconds) : 0;
            position[axis] += speed * seconds;
        }
        // Decay only approaches zero; without this cut the early return above would be put off
        // long after the content seems still.
        if (std::abs(speed) < kRestingSpeed) speed = 0;
    }
    // The step just taken may have carried the content past its end.
    if (movement == ScrollMovement::Clamped) position += OffsetAt(position);
    SetContentPosition(position);
}

}  // namespace vokri::engine
