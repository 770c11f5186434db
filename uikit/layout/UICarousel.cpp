/*
 * Keeps the turning angle of a carousel, moves it by dragging, scrolling and inertia, and maps a
 * distance along the ring to an angle and a scale. Pointer handlers set the angle and lay out at
 * once. The late frame then either glides on or, during a drag, measures the speed that the glide
 * will start from. Both scrolling and the late frame first make sure that a pending layout rebuild
 * has run.
 */
#include "uikit/layout/UICarousel.h"

#include "platform/scene/Time.h"
#include "platform/ui/canvas/RectUtility.h"
#include "platform/ui/controls/ScrollMath.h"
#include "scenekit/tools/VectorExtension.h"
#include "uikit/layout/Ellipse.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

namespace {

// In radians per second. Coast treats anything slower as standing still.
constexpr float kRestingSpeed = 0.1f;

/// In radians, positive counterclockwise. Seen from the viewer's side the sign is the reverse, hence the order.
float TurnBetween(Vector2 from, Vector2 to) {
    return VectorExtension::VectorAngle({to, 0}, {from, 0}, -kForward) * kDegToRad;
}

}  // namespace

void UICarousel::Describe(Type<UICarousel>& type) {
    type.Base<Component>()
        .Requires<RectTransform>()
        .Field("m_startDiversion", &UICarousel::m_startDiversion)
        .Field("m_fEulerAngleOffset", &UICarousel::m_fEulerAngleOffset)
        .Field("m_fClamp", &UICarousel::m_fClamp)
        .Field("m_bSymmetryClamp", &UICarousel::m_bSymmetryClamp)
        .Field("m_curveScale", &UICarousel::m_curveScale)
        .Field("m_bSymmetryScale", &UICarousel::m_bSymmetryScale)
        .Field("m_bIgnoreTimeScale", &UICarousel::m_bIgnoreTimeScale)
        .Field("m_bInertia", &UICarousel::m_bInertia)
        .Field("m_fDecelerationRate", &UICarousel::m_fDecelerationRate)
        .Field("m_fDragSensitivity", &UICarousel::m_fDragSensitivity)
        .Field("m_fScrollSensitivity", &UICarousel::m_fScrollSensitivity);
}

void UICarousel::setAngle(float value) {
    m_fAngle = value;
    // Otherwise a glide under way would carry on from the new angle.
    m_fVelocity = m_fPrevRadian = 0;
    SetRadian(value * kDegToRad);
    LayOut(true);
}

// Geometry

Vector3 UICarousel::GetPointByRadian(float fWidth, float fHeight, float fRadian) const {
    // Rotating after the ellipse is applied tilts the whole ring, axes included, instead of
    // sliding the point along it.
    return {VectorExtension::Rotate(PointOnEllipse({fWidth, fHeight}, fRadian), -m_fEulerAngleOffset), 0};
}

Bounds UICarousel::GetBounds() const {
    return ViewBounds(rectTransform()->GetRect());
}

float UICarousel::Directed(float radian) const {
    // The sign passed in is dropped: clockwise, both 0.5 and -0.5 give -0.5.
    return IsClockwise() ? -std::abs(radian) : std::abs(radian);
}

UICarousel::Pose UICarousel::PoseOf(float distance, float turn) const {
    // Only the distance is compressed. The turn is added whole, so compressed items still turn at
    // full speed.
    const float along = Compressed(std::abs(distance));
    const float radian = IsClockwise() ? turn - along : turn + along;
    // fmod keeps the sign, hence the step after it: -7 becomes -0.72 and then 5.57. An exact full
    // turn stays one.
    float wrapped = std::abs(radian) > kFullTurn ? std::fmod(radian, kFullTurn) : radian;
    if (wrapped < 0) wrapped += kFullTurn;

    // The shorter way back to angle 0. At three quarters of a turn the symmetric curve is read at
    // 0.5, the other at 0.75.
    const float fromFirst = wrapped < PI ? wrapped : kFullTurn - wrapped;
    return {radian, wrapped, m_curveScale.Evaluate(m_bSymmetryScale ? fromFirst / PI : wrapped / kFullTurn)};
}

float UICarousel::Compressed(float distance) const {
    if (m_fClamp == 0) return distance;
    const float kept = 1 - std::abs(m_fClamp);
    // A clamp of 0.25 takes half a turn to 0.375 of a turn; -0.25 counts back from the full turn
    // and gives 0.625.
    if (!m_bSymmetryClamp) return m_fClamp > 0 ? distance * kept : kFullTurn - distance * kept;
    // The symmetric clamp draws towards the nearer end of the ring, or towards its middle when
    // negative. For three quarters of a turn, 0.5 gives 0.875 of a turn and -0.5 gives 0.625.
    const float focus = m_fClamp < 0 ? PI : distance < PI ? 0 : kFullTurn;
    return LerpUnclamped(focus, distance, kept);
}

// Life cycle and rebuilds

void UICarousel::OnEnable() {
    Rebuilds::QueueLayout(this);
    SetDirty();
}

void UICarousel::OnLateFrame() {
    EnsureLayoutHasRebuilt();
    const float seconds = m_bIgnoreTimeScale ? Time::UnscaledDelta() : Time::Delta();
    if (!m_bDragging)
        Glide(seconds);
    else if (m_bInertia)
        m_fVelocity = TrackedVelocity(m_fVelocity, m_fCurrRadian - m_fPrevRadian, seconds);
    // Has to follow the tracking above, which needs the angle of the previous frame.
    UpdatePrevData();
    m_bScrolling = false;
}

float UICarousel::Coast(float seconds) {
    m_fVelocity = m_bInertia ? Decelerated(m_fVelocity, m_fDecelerationRate, seconds) : 0;
    if (std::abs(m_fVelocity) < kRestingSpeed) m_fVelocity = 0;
    return m_fVelocity * seconds;
}

void UICarousel::OnDisable() {
    Rebuilds::Remove(this);
    m_fVelocity = 0;
    // Clearing the rebuilt flag makes the carousel wait for a fresh layout once it is enabled
    // again.
    m_bDragging = m_bScrolling = m_bHasRebuiltLayout = false;
}

void UICarousel::OnRectResized() {
    UpdateBounds();
    SetDirty();
}

void UICarousel::Rebuild(RebuildStage stage) {
    if (stage == RebuildStage::PreLayout) UpdateCachedData();
    if (stage != RebuildStage::PostLayout) return;
    UpdateBounds();
    UpdatePrevData();
    m_bHasRebuiltLayout = true;
}

void UICarousel::SetDirty() {
    if (!IsActive()) return;
    MarkForLayout(rectTransform());
    LayOut(false);
}

void UICarousel::SetDirtyCaching() {
    // SetDirty marks only the transform. Queueing the component itself brings the Rebuild that
    // refreshes the cached data.
    if (IsActive()) Rebuilds::QueueLayout(this);
    SetDirty();
}

void UICarousel::EnsureLayoutHasRebuilt() {
    // A flush from within a rebuild would enter it a second time.
    if (!m_bHasRebuiltLayout && !Rebuilds::IsRebuildingLayout()) Rebuilds::Flush();
}

// Pointers

void UICarousel::OnPotentialDrag(const PointerEvent& event) {
    if (event.IsPrimary()) m_fVelocity = 0;
}

void UICarousel::OnBeginDrag(const PointerEvent& event) {
    if (!event.IsPrimary() || !IsActive()) return;
    m_v2PointerStartLocalCursor = LocalPointOf(event, event.pressCamera).value_or(Vector2(0, 0));
    m_fPointerStartRadian = m_fCurrRadian;
    m_bDragging = true;
}

void UICarousel::OnDrag(const PointerEvent& event) {
    if (!event.IsPrimary() || !m_bDragging || !IsActive()) return;
    const std::optional<Vector2> point = LocalPointOf(event, event.pressCamera);
    if (!point) return;
    // Measured from the start of the drag, not from the last event, so rounding does not pile up.
    // From 0.5, a turn of 0.2 at sensitivity 2 leads to 0.9.
    const float turn = TurnBetween(m_v2PointerStartLocalCursor - DragCenter(), *point - DragCenter());
    const float radian = m_fPointerStartRadian + turn * m_fDragSensitivity;
    // The stop is asked about the step from the current angle, although the target counts from the
    // drag's start.
    SetRadian(radian + HardStopOffset(radian - m_fCurrRadian));
    LayOut(false);
}

void UICarousel::OnEndDrag(const PointerEvent& event) {
    // The velocity stays, so that the next late frame can glide on with it.
    if (event.IsPrimary()) m_bDragging = false;
}

void UICarousel::OnScroll(const PointerEvent& event) {
    if (!IsActive()) return;
    EnsureLayoutHasRebuilt();
    const std::optional<Vector2> point = LocalPointOf(event, event.camera);
    if (!point) return;
    if (event.scrollDelta != Vector2(0, 0)) m_bScrolling = true;
    // The scroll counts as a small pointer movement seen from the local origin, so it turns more
    // the nearer the pointer is: a delta of (0, 10) gives about 0.1 at (100, 0) and 0.2 at (50,
    // 0).
    const float delta = TurnBetween(*point, *point + event.scrollDelta) * m_fScrollSensitivity;
    AddRadian(delta + HardStopOffset(delta));
    LayOut(false);
}

std::optional<Vector2> UICarousel::LocalPointOf(const PointerEvent& event, const Ref<Camera>& camera) const {
    return RectUtility::ScreenToLocal(*rectTransform(), event.position, camera);
}

}  // namespace vokri::DudoDod::UIWidgetKit
