/*
 * Moves a content rectangle within a view and keeps scrollbars, velocity and listeners in step
 * with it. Each late frame measures both boxes, lets `Advance` move the content, and compares the
 * outcome with the state recorded last; only a difference updates the bars and raises the events.
 * Drags and the wheel move the content in between, and are noticed by that same comparison. Limits
 * are worked out from the stored boxes, so `UpdateBounds` has to run before they are read. Layout
 * comes in through `Arrange` and `Rebuild`, and `EnsureLayoutHasRebuilt` forces the first one
 * where sizes are needed earlier.
 */
#include "uikit/scroll/ScrollWidget.h"

#include "platform/scene/Time.h"
#include "platform/ui/canvas/RectUtility.h"
#include "platform/ui/controls/Scrollbar.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

namespace {

bool SameBox(const Bounds& a, const Bounds& b) {
    // An exact comparison would take rounding noise for movement and raise events for it.
    return Approximately(a.center, b.center) && Approximately(a.extents, b.extents);
}

}  // namespace

void ScrollWidget::Describe(Type<ScrollWidget>& type) {
    type.Base<UKBehaviour>()
        .Requires<RectTransform>()
        .Field("m_Viewport", &ScrollWidget::m_Viewport)
        .Field("m_Content", &ScrollWidget::m_Content)
        .Field("m_MovementType", &ScrollWidget::m_MovementType)
        .Field("m_Elasticity", &ScrollWidget::m_Elasticity)
        .Field("m_Inertia", &ScrollWidget::m_Inertia)
        .Field("m_DecelerationRate", &ScrollWidget::m_DecelerationRate)
        .Field("m_ScrollSensitivity", &ScrollWidget::m_ScrollSensitivity)
        .Field("m_OnValueChanged", &ScrollWidget::m_OnValueChanged)
        .Field("m_HorizontalScrollbar", &ScrollWidget::m_HorizontalScrollbar)
        .Field("m_VerticalScrollbar", &ScrollWidget::m_VerticalScrollbar)
        .Field("m_HorizontalScrollbarVisibility", &ScrollWidget::m_HorizontalScrollbarVisibility)
        .Field("m_VerticalScrollbarVisibility", &ScrollWidget::m_VerticalScrollbarVisibility)
        .Field("m_HorizontalScrollbarSpacing", &ScrollWidget::m_HorizontalScrollbarSpacing)
        .Field("m_VerticalScrollbarSpacing", &ScrollWidget::m_VerticalScrollbarSpacing)
        .Method("StopMovement", static_cast<void (ScrollWidget::*)()>(&ScrollWidget::StopMovement));
}

void ScrollWidget::setViewport(const Ref<RectTransform>& viewport) {
    m_Viewport = viewport;
    m_ViewRect = nullptr;  // Also while inactive, when the call below does nothing.
    SetDirtyCaching();
}

const Ref<RectTransform>& ScrollWidget::viewRect() const {
    // Looked up on first use and then kept; without a viewport the widget's own rectangle is the
    // view. `setViewport` and `SetDirtyCaching` empty the cache.
    if (!m_ViewRect) m_ViewRect = m_Viewport ? m_Viewport : cacheRectTransform();
    return m_ViewRect;
}

// The life cycle

void ScrollWidget::OnEnable() {
    for (const int axis : {0, 1}) ListenToScrollbar(axis);
    Rebuilds::QueueLayout(this);
    SetDirty();
}

void ScrollWidget::OnLateFrame() {
    if (!m_Content) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    const float deltaTime = Time::UnscaledDelta();
    const Vector2 offset = OffsetAfter({0, 0});
    Advance(deltaTime, offset);
    // While the content is dragged, its speed is taken from the way it went since the last record,
    // so that it can coast on after release. This must come before `RecordState`, which overwrites
    // that position.
    if (m_Dragging && m_Inertia)
        m_Velocity = TrackedVelocity(m_Velocity, m_Content->AnchoredPosition() - m_PrevPosition, deltaTime);

    if (HasChangedSinceRecord()) {
        UpdateScrollbars(offset);
        m_OnValueChanged(normalizedPosition());
        // Recorded after the event but before the hook: a move made by a listener of the event is
        // taken into the record, while one made in `OnValueChanged` is noticed in the next frame.
        RecordState();
        OnValueChanged();
    }
    UpdateScrollbarVisibility();
}

void ScrollWidget::OnDisable() {
    Rebuilds::Remove(this);
    for (const int axis : {0, 1}) IgnoreScrollbar(axis);
    // With the layout flag cleared, the first frame after enabling waits for a fresh layout again.
    m_Dragging = m_HasRebuiltLayout = false;
    m_Tracker.Clear();
    StopMovement();
    MarkForLayout(rectTransform());
}

void ScrollWidget::OnDestroy() {
    for (const int axis : {0, 1}) IgnoreScrollbar(axis);
    m_OnValueChanged.Clear();
}

// Boxes and positions

void ScrollWidget::UpdateUnadjustedBounds() const {
    const RectTransform& view = *viewRect();
    m_ViewBounds = ViewBounds(view.GetRect());
    // Both boxes are in the view's own space, so they can be compared side by side.
    m_ContentBounds = m_ContentUnadjustedBounds = m_Content ? RectUtility::BoundsIn(view, *m_Content) : Bounds{};
}

void ScrollWidget::UpdateBounds() const {
    UpdateUnadjustedBounds();
    // `m_ContentBounds` gets the widened box, which the scrolling limits use, while
    // `m_ContentUnadjustedBounds` keeps the measured one.
    if (m_Content) m_ContentBounds = WidenedToView(m_ContentUnadjustedBounds, m_ViewBounds, m_Content->Pivot());
}

bool ScrollWidget::HasChangedSinceRecord() const {
    // Needs content; `OnLateFrame` has returned before this when there is none.
    return !SameBox(m_ViewBounds, m_PrevViewBounds) || !SameBox(m_ContentBounds, m_PrevContentBounds) ||
           !Approximately(m_Content->AnchoredPosition(), m_PrevPosition);
}

void ScrollWidget::RecordState() {
    m_PrevPosition = m_Content ? m_Content->AnchoredPosition() : Vector2(0);
    m_PrevViewBounds = m_ViewBounds;
    m_PrevContentBounds = m_ContentBounds;
}

float ScrollWidget::HiddenLength(int axis) const {
    const float content = m_ContentBounds.Size()[axis], view = m_ViewBounds.Size()[axis];
    // A difference within rounding counts as none, so that `NormalizedAlong` does not divide by a
    // tiny length.
    return content <= view || Approximately(content, view) ? 0 : content - view;
}

float ScrollWidget::NormalizedAlong(int axis) const {
    const float passed = m_ViewBounds.Min()[axis] - m_ContentBounds.Min()[axis];
    // A view from 0 to 300 over content from -50 to 450 gives 50 / 200 = 0.25. Vertically this
    // counts from the bottom, so the top is 1.
    if (const float hidden = HiddenLength(axis); hidden > 0) return passed / hidden;
    // Content that fits and lies in place counts as being at the start: the left, or the top.
    return (axis == 0 ? passed > 0 : passed >= 0) ? 1 : 0;
}

Vector2 ScrollWidget::normalizedPosition() const {
    UpdateBounds();
    return {NormalizedAlong(0), NormalizedAlong(1)};
}

void ScrollWidget::setNormalizedPosition(Vector2 position) {
    for (const int axis : {0, 1}) SetNormalizedPosition(position[axis], axis);
}

void ScrollWidget::SetNormalizedPosition(float value, int axis) {
    if (axis != 0 && axis != 1) throw std::out_of_range("The axis of a normalized position is 0 or 1");
    if (!m_Content) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();

    Vector3 position = m_Content->LocalPosition();
    const float hidden = m_ContentBounds.Size()[axis] - m_ViewBounds.Size()[axis];
    // Moves the content by the gap between where its lower edge should be and where it is. With
    // the view's edge at 0, 200 hidden, a value of 0.25, the content's edge at -150 and a position
    // of 10, the target is 0 - 50 + 10 + 150 = 110, which brings the edge to -50.
    const float target = m_ViewBounds.Min()[axis] - hidden * value + position[axis] - m_ContentBounds.Min()[axis];
    // So small a move is skipped altogether, and the velocity then stays as it was.
    if (std::abs(position[axis] - target) <= m_PositionTolerance) return;
    position[axis] = target;
    m_Content->SetLocalPosition(position);
    // Otherwise inertia would carry the content away from the position just set.
    m_Velocity[axis] = 0;
    UpdateBounds();
}

void ScrollWidget::SetContentAnchoredPosition(Vector2 position) {
    if (!m_Content) return;
    const Vector2 current = m_Content->AnchoredPosition();
    // An axis that does not scroll keeps its place, whatever the caller worked out for it.
    if (!horizontal()) position.x = current.x;
    if (!vertical()) position.y = current.y;
    if (Approximately(position, current)) return;
    m_Content->SetAnchoredPosition(position);
    // Keeps the stored boxes true to the new position for whoever reads them next.
    UpdateBounds();
}

// Pointers

void ScrollWidget::StartDrag(const PointerEvent& event) {
    UpdateBounds();
    // A pointer that cannot be mapped into the view counts as pressed at the view's origin.
    m_PointerStartLocalCursor =
        RectUtility::ScreenToLocal(*viewRect(), event.position, event.pressCamera).value_or(Vector2(0));
    m_ContentStartPosition = m_Content->AnchoredPosition();
    m_Dragging = true;
}

// Returns whether the drag was followed: false without a running drag, or when the pointer cannot
// be mapped into the view, and the content then stays put.
bool ScrollWidget::FollowDrag(const PointerEvent& event) {
    if (!m_Dragging) return false;
    const std::optional<Vector2> cursor = RectUtility::ScreenToLocal(*viewRect(), event.position, event.pressCamera);
    if (!cursor) return false;
    UpdateBounds();

    // Measured from the press and not from the previous event, so small errors do not add up.
    // Pressed at 100 with the content at 40, a cursor at 130 gives 70.
    Vector2 position = m_ContentStartPosition + (*cursor - m_PointerStartLocalCursor);
    const Vector2 offset = OffsetAfter(position - m_Content->AnchoredPosition());
    // Puts the content fully back within its limits. Elastic movement then gives part of the
    // overshoot back, depending on the view's length, but not along a held axis.
    position += offset;
    if (m_MovementType == MovementType::Elastic)
        for (const int axis : {0, 1})
            if (!IsHeld(axis)) position[axis] -= RubberDelta(offset[axis], m_ViewBounds.Size()[axis]);
    SetContentAnchoredPosition(position);
    return true;
}

void ScrollWidget::FollowWheel(const PointerEvent& event) {
    EnsureLayoutHasRebuilt();
    UpdateBounds();

    const Vector2 current = m_Content->AnchoredPosition();
    Vector2 position = current + WheelMovement(event.scrollDelta, horizontal(), vertical()) * m_ScrollSensitivity;
    // Elastic content may be wheeled past its limit, unless one of its axes is held.
    if (m_MovementType == MovementType::Clamped || IsHeld(0) || IsHeld(1)) position += OffsetAfter(position - current);
    SetContentAnchoredPosition(position);
}

// Layout

void ScrollWidget::SetDirty() {
    if (IsActive()) MarkForLayout(rectTransform());
}

void ScrollWidget::SetDirtyCaching() {
    if (!IsActive()) return;
    Rebuilds::QueueLayout(this);
    MarkForLayout(rectTransform());
    // The next call of `viewRect` chooses the view anew.
    m_ViewRect = nullptr;
}

void ScrollWidget::EnsureLayoutHasRebuilt() {
    // Forces a layout only until the first one is done, and not from within a layout pass, which
    // would start itself again.
    if (!m_HasRebuiltLayout && !Rebuilds::IsRebuildingLayout()) Rebuilds::Flush();
}

void ScrollWidget::Rebuild(RebuildStage stage) {
    if (stage == RebuildStage::PreLayout) {
        UpdateScrollbarCache();
    } else if (stage == RebuildStage::PostLayout) {
        UpdateBounds();
        UpdateScrollbars({0, 0});
        // Recording here means that a change made by the layout alone does not raise the events in
        // the next late frame.
        RecordState();
        m_HasRebuiltLayout = true;
    }
}

void ScrollWidget::Arrange(int axis) {
    if (axis == 0) {
        // The horizontal pass must run first: it drops the old claims and fits the view, and the
        // vertical pass then lays out the bars and measures.
        m_Tracker.Clear();
        OnArrangeView();
        FitViewToScrollbars();
    } else {
        for (const int barAxis : {0, 1}) LayOutScrollbar(barAxis);
        UpdateUnadjustedBounds();
    }
}

}  // namespace vokri::DudoDod::UIWidgetKit
