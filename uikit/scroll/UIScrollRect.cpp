/*
 * Scrolls content along one configured axis by drag, wheel, spring, coasting or tween. The pointer
 * handlers filter events, hand them to the steps of the base class and then notify listeners;
 * `Advance` moves the content when no drag is under way; the `ScrollTo` methods leave it to a
 * tween on the content object. The velocity, `m_Dragging` and `m_Scrolling` tie these together: a
 * press or a new tween clears the velocity, and a drag or a turning wheel keeps a new tween from
 * starting. Scroll positions pass through `Oriented` on their way to and from the normalized
 * position of the base class.
 */
#include "uikit/scroll/UIScrollRect.h"

#include "platform/base/EnumName.h"
#include "uikit/tweens/UITweenAnchorPosition.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

namespace {

/// Springing back is this much slower in a frame in which the wheel turned, so as not to fight it.
constexpr float kWheelSoftening = 3;

}  // namespace

// The casts to `Jump` pick the overloads without parameters, as the bare names would be ambiguous.
void UIScrollRect::Describe(Type<UIScrollRect>& type) {
    using Jump = void (UIScrollRect::*)();
    type.Base<ScrollWidget>()
        .Field("m_MovementAxis", &UIScrollRect::m_MovementAxis)
        .Field("m_ElasticityClamped", &UIScrollRect::m_ElasticityClamped)
        .Field("m_ClampAmount", &UIScrollRect::m_ClampAmount)
        .Field("m_bDebug", &UIScrollRect::m_bDebug)
        .Field("m_bLog", &UIScrollRect::m_bLog)
        .Method("ScrollToStart", static_cast<Jump>(&UIScrollRect::ScrollToStart))
        .Method("ScrollToEnd", static_cast<Jump>(&UIScrollRect::ScrollToEnd));
}

// Any other setting gives `kNoAxis`, which makes `IsActive` false and the scroll position methods
// return early.
int UIScrollRect::Axis() const {
    return m_MovementAxis == MovementAxis::Horizontal ? 0 : m_MovementAxis == MovementAxis::Vertical ? 1 : kNoAxis;
}

// The life cycle and the layout

void UIScrollRect::OnEnable() {
    Trace("OnEnable");
    ScrollWidget::OnEnable();
}

void UIScrollRect::OnLateFrame() {
    // The base class goes first, so that its late step still sees whether the wheel turned in this
    // frame.
    ScrollWidget::OnLateFrame();
    m_Scrolling = false;
}

void UIScrollRect::OnDisable() {
    Trace("OnDisable");
    m_Scrolling = false;
    ScrollWidget::OnDisable();
}

void UIScrollRect::OnDestroy() {
    Trace("OnDestroy");
    ScrollWidget::OnDestroy();
    m_OnBeginDrag = m_OnDrag = m_OnEndDrag = m_OnScroll = nullptr;
    m_OnMotionless = nullptr;
}

void UIScrollRect::OnRectResized() {
    Trace("OnRectResized");
    ScrollWidget::OnRectResized();
}

void UIScrollRect::SetDirty() {
    // The check limits the trace only; the base class is called either way.
    if (IsActive()) Trace("SetDirty");
    ScrollWidget::SetDirty();
}

void UIScrollRect::SetDirtyCaching() {
    if (IsActive()) Trace("SetDirtyCaching");
    ScrollWidget::SetDirtyCaching();
}

void UIScrollRect::Rebuild(RebuildStage stage) {
    // Checked here so that the name of the stage is not looked up while logging is off.
    if (log()) Trace("Rebuild => executing: {}", EnumName(stage));
    ScrollWidget::Rebuild(stage);
}

void UIScrollRect::OnArrangeView() {
    Drive(viewRect(), DrivenValues::Pivot);
    // With the pivot in the top left corner, a view that shrinks for the scrollbars gives up room
    // on the right and at the bottom.
    viewRect()->SetPivot({0, 1});
}

// The ends

bool UIScrollRect::isOpenClamped() const {
    return movementType() == MovementType::Clamped || (movementType() == MovementType::Elastic && m_ElasticityClamped);
}

// Compares with the unadjusted bounds, because `m_ContentBounds` is widened to the view and would
// never be smaller.
bool UIScrollRect::IsHeld(int axis) const {
    return isOpenClamped() && m_ViewBounds.Size()[axis] > m_ContentUnadjustedBounds.Size()[axis];
}

Vector2 UIScrollRect::OffsetAfter(Vector2 delta) const {
    if (movementType() == MovementType::Unrestricted) return {0, 0};
    return isAnyAxisClamped() ? CalculateClampedOffset(delta) : CalculateOffset(delta);
}

Vector2 UIScrollRect::CalculateOffset(Vector2 delta) const {
    return OffsetIntoView(m_ContentBounds, m_ViewBounds, delta, c_PositionPrecision);
}

Vector2 UIScrollRect::CalculateClampedOffset(Vector2 delta) const {
    // Content that fills the view has ordinary ends, so the clamp amount plays no part.
    if (Axis() == kNoAxis || !IsHeld(Axis())) return OnAxisOnly(CalculateOffset(delta));

    // Held content has to fill not the view, but a part of it that is just its own size.
    const Vector3 free = m_ViewBounds.Size() - m_ContentUnadjustedBounds.Size();
    // In a view from 0 to 100, content of 40 leaves 60 free. An x amount of 0.25 puts 15 before it
    // and 45 after it, so its place is 15 to 55. The y amount is turned round and counts from the
    // top: 0 gives 60 to 100.
    const Vector3 shareBelow(Clamp01(m_ClampAmount.x), 1 - Clamp01(m_ClampAmount.y), 0);
    const Bounds place =
        Bounds::FromMinMax(m_ViewBounds.Min() + free * shareBelow, m_ViewBounds.Max() - free * (1.0f - shareBelow));
    return OnAxisOnly(OffsetIntoView(m_ContentUnadjustedBounds, place, delta, c_PositionPrecision));
}

// Moving by itself

void UIScrollRect::Advance(float deltaTime, Vector2 offset) {
    if (m_Dragging || (Approximately(offset, Vector2(0)) && Approximately(m_Velocity, Vector2(0)))) return;

    Vector2 position = content()->AnchoredPosition();
    for (const int axis : {0, 1}) {
        const bool stretched = movementType() == MovementType::Elastic && offset[axis] != 0;
        if (stretched && IsHeld(axis)) {
            position[axis] += offset[axis];
            // Held content snaps back at once, and setting the velocity directly keeps this from
            // being reported as coming to rest.
            m_Velocity[axis] = 0;
        } else if (stretched) {
            position[axis] = CalculateElasticPosition(deltaTime, axis, position, offset);
        } else if (inertia()) {
            position[axis] = CalculateInertiaPosition(deltaTime, axis, position);
        } else {
            ChangeVelocity(axis, 0, MotionlessType::None);
        }
    }
    // Takes back whatever went past the end: a step of 8 with 5 left gets an offset of -3 and
    // stops at the edge.
    if (movementType() == MovementType::Clamped) position += OffsetAfter(position - content()->AnchoredPosition());
    SetContentAnchoredPosition(position);
}

float UIScrollRect::CalculateElasticPosition(float deltaTime, int axis, Vector2 position, Vector2 offset) {
    float speed = 0;
    // Stands when the offset is within `c_PositionPrecision`: the content lands exactly on its end
    // with no speed left, instead of creeping towards it.
    float result = position[axis] + offset[axis];
    if (std::abs(offset[axis]) > c_PositionPrecision) {
        const float current = content()->AnchoredPosition()[axis];
        const float smoothTime = m_Scrolling ? elasticity() * kWheelSoftening : elasticity();
        speed = m_Velocity[axis];
        // `SmoothDamp` also updates `speed`, which has to be stored below for the next frame to
        // carry on smoothly.
        result = SmoothDamp(current, current + offset[axis], speed, smoothTime, deltaTime);
    }
    ChangeVelocity(axis, speed, MotionlessType::Elastic);
    return result;
}

float UIScrollRect::CalculateInertiaPosition(float deltaTime, int axis, Vector2 position) {
    // Stored first: only a speed that is cut off is reported, not one that a rate of 0 has already ended.
    m_Velocity[axis] = Decelerated(m_Velocity[axis], decelerationRate(), deltaTime);
    ChangeVelocity(axis, m_Velocity[axis], MotionlessType::Inertia);
    // Uses the speed after the cut-off, so one below `c_VelocityPrecision` no longer moves the
    // content.
    return position[axis] + m_Velocity[axis] * deltaTime;
}

// Reports only the change from moving to rest, and only on the axis of movement; setting 0 again
// stays silent.
void UIScrollRect::ChangeVelocity(int axis, float speed, MotionlessType cause) {
    if (std::abs(speed) < c_VelocityPrecision) speed = 0;
    const bool wasMoving = std::exchange(m_Velocity[axis], speed) != 0;
    if (wasMoving && speed == 0 && axis == Axis()) InvokeOnMotionless(cause);
}

// Pointers

void UIScrollRect::OnPotentialDrag(const PointerEvent& event) {
    if (!event.IsPrimary()) return;
    // This clears the velocity without a report, so the next line raises one itself, whether or
    // not the content was moving.
    StopMovement();
    InvokeOnMotionless(MotionlessType::Pointer);
}

void UIScrollRect::OnBeginDrag(const PointerEvent& event) {
    if (!event.IsPrimary() || !IsActive()) return;
    // Ends a running tween first, which would otherwise pull the content against the pointer.
    StopMovement();
    StartDrag(event);
    InvokeOnBeginDrag(event);
}

void UIScrollRect::OnDrag(const PointerEvent& event) {
    if (event.IsPrimary() && IsActive() && FollowDrag(event)) InvokeOnDrag(event);
}

void UIScrollRect::OnEndDrag(const PointerEvent& event) {
    if (!event.IsPrimary()) return;
    // Cleared even when the widget is inactive, since a flag left standing would block `Advance`
    // and `ScrollToPosition`.
    m_Dragging = false;
    InvokeOnEndDrag(event);
}

void UIScrollRect::OnScroll(const PointerEvent& event) {
    if (!IsActive()) return;
    // Stays up until the end of the late step; meanwhile springing back is softer and
    // `ScrollToPosition` does nothing.
    if (event.scrollDelta != Vector2(0)) m_Scrolling = true;
    FollowWheel(event);
    InvokeOnScroll(event);
}

// The scroll position

float UIScrollRect::scrollNormalizedPosition() const {
    return Axis() == kNoAxis ? 0 : Oriented(normalizedPosition()[Axis()]);
}

float UIScrollRect::scrollPosition() const {
    if (Axis() == kNoAxis) return 0;
    UpdateBounds();
    const float hidden = HiddenLength(Axis());
    if (hidden == 0) return 0;
    const float distance = Oriented(NormalizedAlong(Axis())) * hidden;
    // With 300 hidden and an oriented position of 0.5, this is -150 horizontally and 150
    // vertically. Subtracting from 0 avoids a negative zero at the start.
    return horizontal() ? 0 - distance : distance;
}

void UIScrollRect::SetScrollPosition(float value, bool bForce) {
    if (Axis() == kNoAxis || (!bForce && scrollPosition() == value)) return;
    SetNormalizedPosition(Oriented(UIScrollRect::ScrollPositionToNormalizedPosition(value)), Axis());
}

void UIScrollRect::SetScrollNormalizedPosition(float value, bool /*bForce*/) {
    if (Axis() == kNoAxis) return;
    UpdateBounds();
    // With nothing hidden there is nowhere to scroll, so the present position is asked for and the
    // content stays put.
    SetNormalizedPosition(HiddenLength(Axis()) == 0 ? NormalizedAlong(Axis()) : Oriented(value), Axis());
}

float UIScrollRect::ScrollPositionToNormalizedPosition(float sourceScrollPosition) const {
    if (Axis() == kNoAxis) return 0;
    UpdateBounds();
    const float hidden = HiddenLength(Axis());
    if (hidden == 0) return Oriented(NormalizedAlong(Axis()));
    // Undoes the sign of `scrollPosition`: a horizontal -150 with 300 hidden gives 0.5. The early
    // return above keeps `hidden` from being a zero divisor.
    return (horizontal() ? -sourceScrollPosition : sourceScrollPosition) / hidden;
}

float UIScrollRect::ScrollNormalizedPositionToPosition(float sourceScrollNormalizedPosition) const {
    if (Axis() == kNoAxis) return 0;
    UpdateBounds();
    const float distance = HiddenLength(Axis()) * sourceScrollNormalizedPosition;
    return horizontal() ? 0 - distance : distance;
}

// Scrolling to a position

void UIScrollRect::StopMovement() {
    StopScrollTo();
    m_Velocity = {0, 0};
}

void UIScrollRect::ScrollToStart(bool instant, float duration, ScrollComplete scrollComplete) {
    ScrollToNormalizedPosition(0, instant, duration, std::move(scrollComplete));
}

void UIScrollRect::ScrollToEnd(bool instant, float duration, ScrollComplete scrollComplete) {
    ScrollToNormalizedPosition(1, instant, duration, std::move(scrollComplete));
}

void UIScrollRect::ScrollToNormalizedPosition(float targetScrollNormalizedPosition, bool instant, float duration,
                                              ScrollComplete scrollComplete) {
    // An instant jump does not use the duration or call `scrollComplete`.
    if (instant) return setScrollNormalizedPosition(targetScrollNormalizedPosition);
    ScrollToPosition(ScrollNormalizedPositionToPosition(targetScrollNormalizedPosition), false, duration,
                     std::move(scrollComplete));
}

void UIScrollRect::ScrollToPosition(float targetScrollPosition, bool instant, float duration,
                                    ScrollComplete scrollComplete) {
    // A refused request is dropped, not queued, and its `scrollComplete` is not called.
    if (m_Dragging || m_Scrolling) return;
    // Two tweens must not drive the same content, and leftover velocity would have `Advance` move
    // it as well.
    StopMovement();
    if (instant) return setScrollPosition(targetScrollPosition);
    if (Axis() == kNoAxis || !content()) return;

    if (horizontal())
        m_UITweener = UITweenAnchorPositionX::Begin(content()->Object(), {targetScrollPosition, 0}, duration);
    else
        m_UITweener = UITweenAnchorPositionY::Begin(content()->Object(), {0, targetScrollPosition}, duration);

    // The tween sits on the content object, so the widget is checked before use; `scrollComplete`
    // is called in either case.
    const auto complete = [self = Ref<UIScrollRect>(this), scrollComplete](const Ref<SceneObject>& /*content*/) {
        if (self) self->OnScrollComplete();
        scrollComplete();
    };
    // A tween of no length has ended inside `Begin`, before anyone could listen.
    if (duration == 0)
        complete(content()->Object());
    else
        m_UITweener->onFinished.Add(complete);
}

void UIScrollRect::StopScrollTo() {
    // A tween that has already ended is left alone, and `m_UITweener` goes on referring to it
    // until the next one begins.
    if (!m_UITweener || !m_UITweener->active()) return;
    m_UITweener->Stop();
    m_UITweener = nullptr;
}

void UIScrollRect::OnScrollComplete() {
    if (m_UITweener) m_UITweener->onFinished.Clear();
}

}  // namespace vokri::DudoDod::UIWidgetKit
