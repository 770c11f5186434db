// The scrollbars of a `ScrollWidget`: keeping them in step with the content, showing them and making room for them.

#include "platform/base/Log.h"
#include "platform/device/Application.h"
#include "platform/ui/controls/Scrollbar.h"
#include "uikit/scroll/ScrollWidget.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

namespace {

/// Content that exceeds the view by no more than this needs no scrollbar.
constexpr float kFitTolerance = 0.01f;

// Works on its own copy, so the caller's vector is untouched.
Vector2 With(Vector2 vector, int axis, float value) {
    vector[axis] = value;
    return vector;
}

}  // namespace

void ScrollWidget::setHorizontalScrollbarVisibility(ScrollbarVisibility visibility) {
    m_HorizontalScrollbarVisibility = visibility;
    SetDirtyCaching();
}

void ScrollWidget::setVerticalScrollbarVisibility(ScrollbarVisibility visibility) {
    m_VerticalScrollbarVisibility = visibility;
    SetDirtyCaching();
}

void ScrollWidget::setHorizontalScrollbarSpacing(float spacing) {
    m_HorizontalScrollbarSpacing = spacing;
    SetDirty();
}

void ScrollWidget::setVerticalScrollbarSpacing(float spacing) {
    m_VerticalScrollbarSpacing = spacing;
    SetDirty();
}

ScrollWidget::ScrollbarVisibility ScrollWidget::VisibilityOf(int axis) const {
    return axis == 0 ? m_HorizontalScrollbarVisibility : m_VerticalScrollbarVisibility;
}

// The old bar is let go before the field changes, because `IgnoreScrollbar` finds the bar through
// `BarOf`; in the other order the listener would stay on the replaced bar.
void ScrollWidget::ReplaceScrollbar(int axis, const Ref<Scrollbar>& bar) {
    IgnoreScrollbar(axis);
    BarOf(axis) = bar;
    ListenToScrollbar(axis);
    SetDirtyCaching();
}

void ScrollWidget::ListenToScrollbar(int axis) {
    IgnoreScrollbar(axis);
    if (!BarOf(axis)) return;
    m_BarListeners[axis] = BarOf(axis)->onValueChanged.Add([self = Ref<ScrollWidget>(this), axis](float value) {
        // In very long content the echo of our own value is off by more than the tolerance, and would end a fling.
        if (self && !self->m_UpdatingScrollbars) self->SetNormalizedPosition(value, axis);
    });
}

void ScrollWidget::IgnoreScrollbar(int axis) {
    if (BarOf(axis)) BarOf(axis)->onValueChanged.Remove(m_BarListeners[axis]);
}

void ScrollWidget::UpdateScrollbars(Vector2 offset) {
    for (const int axis : {0, 1}) {
        const Ref<Scrollbar> bar = BarOf(axis);
        if (!bar) continue;
        const float content = m_ContentBounds.Size()[axis];
        // Content pulled past its end shortens the handle: with a view of 100, content of 400 and
        // an offset of 20, the handle covers 80 / 400 = 0.2 of the bar instead of 0.25.
        const float shown = m_ViewBounds.Size()[axis] - std::abs(offset[axis]);
        // Empty content would divide by zero, and held content has nowhere to go; both get a
        // handle of full length.
        bar->SetHandleSize(content > 0 && !IsHeld(axis) ? shown / content : 1);

        // Raised just for this call, so that the listener from `ListenToScrollbar` skips a value
        // that comes from the content itself.
        m_UpdatingScrollbars = true;
        Guarded([&] { bar->SetValue(NormalizedAlong(axis)); });
        m_UpdatingScrollbars = false;
    }
}

bool ScrollWidget::IsScrollingNeeded(int axis) const {
    return !Application::Get().isPlaying || m_ContentBounds.Size()[axis] > m_ViewBounds.Size()[axis] + kFitTolerance;
}

void ScrollWidget::UpdateScrollbarVisibility() {
    for (const int axis : {1, 0}) {
        if (!BarOf(axis)) continue;
        const Ref<SceneObject> bar = BarOf(axis)->Object();
        const bool shown =
            VisibilityOf(axis) == ScrollbarVisibility::Permanent ? Axis() == axis : IsScrollingNeeded(axis);
        if (bar->IsActiveSelf() != shown) bar->SetActive(shown);
    }
}

void ScrollWidget::UpdateScrollbarCache() {
    m_HorizontalScrollbarRect = m_HorizontalScrollbar ? m_HorizontalScrollbar->GetRectTransform() : nullptr;
    m_VerticalScrollbarRect = m_VerticalScrollbar ? m_VerticalScrollbar->GetRectTransform() : nullptr;
    m_HSliderHeight = m_HorizontalScrollbarRect ? m_HorizontalScrollbarRect->Size().y : 0;
    m_VSliderWidth = m_VerticalScrollbarRect ? m_VerticalScrollbarRect->Size().x : 0;

    const auto isElsewhere = [this](const Ref<RectTransform>& rect) {
        return rect && rect->Parent() != GetTransform();
    };
    // Without a viewport, `viewRect()` is the widget's own rectangle, which is not its own child.
    // That turns expansion off, so the widget does not shrink itself.
    const bool allChildren =
        !isElsewhere(viewRect()) && !isElsewhere(m_HorizontalScrollbarRect) && !isElsewhere(m_VerticalScrollbarRect);
    constexpr auto kExpanding = ScrollbarVisibility::AutoHideAndExpandViewport;
    m_HSliderExpand = allChildren && m_HorizontalScrollbarRect && m_HorizontalScrollbarVisibility == kExpanding;
    m_VSliderExpand = allChildren && m_VerticalScrollbarRect && m_VerticalScrollbarVisibility == kExpanding;
    // The last fit was reckoned with the former bars; forgetting it forces `FitViewToScrollbars`
    // through a full pass.
    m_LastFit.reset();
}

float ScrollWidget::RoomFor(int barAxis) const {
    return barAxis == 0 ? m_HSliderHeight + m_HorizontalScrollbarSpacing : m_VSliderWidth + m_VerticalScrollbarSpacing;
}

ScrollWidget::ViewFit ScrollWidget::CurrentFit() const {
    return {rectTransform()->GetRect(), viewRect()->RectInParent(), m_Content ? m_Content->Size() : Vector2(0),
            Vector2(RoomFor(0), RoomFor(1))};
}

void ScrollWidget::FitViewToScrollbars() {
    if (!m_HSliderExpand && !m_VSliderExpand) return;
    const Ref<RectTransform> view = viewRect();
    Drive(view, DrivenValues::Anchors | DrivenValues::Size | DrivenValues::AnchoredPosition);
    // Trying sizes out marks the widget for another layout, which must end here, or the two would go on for ever.
    if (m_LastFit == CurrentFit()) return;

    // Starting from the full size gives back the room of a bar that is no longer needed.
    view->FillParent();
    RebuildLayoutNow(m_Content);
    // A narrower view can change the height of the content, so the vertical bar goes first. In a
    // view of 100 by 100 with bars that take 10, content of 120 by 95 needs no vertical bar yet;
    // the horizontal one then lowers the view to 90, and 95 calls for the vertical one too.
    const bool narrowed = MakeRoomFor(1);
    if (narrowed) RebuildLayoutNow(m_Content);
    // The horizontal bar may take just the room that makes the vertical one necessary.
    if (MakeRoomFor(0) && !narrowed) MakeRoomFor(1);
    // Taken after the resizing, so that the layout which this pass brings about finds an equal fit
    // and stops.
    m_LastFit = CurrentFit();
}

bool ScrollWidget::MakeRoomFor(int barAxis) {
    UpdateUnadjustedBounds();
    if (!Expands(barAxis) || !IsScrollingNeeded(barAxis)) return false;
    // A vertical bar costs width and a horizontal one height, hence `1 - barAxis`. The value is
    // set and not subtracted again, so a bar 10 wide with a spacing of 2 gives -12 on a repeated
    // call as well.
    viewRect()->SetSizeDelta(With(viewRect()->SizeDelta(), 1 - barAxis, -RoomFor(barAxis)));
    return true;
}

// Stretches the bar along its side of the widget, short of the corner that the other bar takes.
void ScrollWidget::LayOutScrollbar(int axis) {
    using enum DrivenValues;
    const int other = 1 - axis;
    const Ref<RectTransform> bar = axis == 0 ? m_HorizontalScrollbarRect : m_VerticalScrollbarRect;
    if (!bar || !Expands(other)) return;

    UpdateUnadjustedBounds();
    Drive(bar, axis == 0 ? AnchorsX | SizeX | AnchoredX : AnchorsY | SizeY | AnchoredY);
    bar->SetAnchors(With(bar->AnchorMin(), axis, 0), With(bar->AnchorMax(), axis, 1));
    bar->SetAnchoredPosition(With(bar->AnchoredPosition(), axis, 0));
    // With the anchors at both ends, 0 means the full length, and a negative value leaves the
    // corner to the other bar.
    bar->SetSizeDelta(With(bar->SizeDelta(), axis, IsScrollingNeeded(other) ? -RoomFor(other) : 0));
}

}  // namespace vokri::DudoDod::UIWidgetKit
