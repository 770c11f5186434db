/*
 * Turns the dragging of a scroll content into a direction and reports it through a callback. The
 * scroll base moves the content first, then the drag handler pulls it back into the circle and
 * takes the direction from where it lies. Ending a drag or losing the application's focus centres
 * the content and reports without regard to the threshold.
 */
#include "uikit/input/UIStaticJoystick.h"

#include "uikit/input/JoystickAxes.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

void UIStaticJoystick::Describe(Type<UIStaticJoystick>& type) {
    type.Base<ScrollRect>().Field("m_fValidDistance", &UIStaticJoystick::m_fValidDistance);
}

Vector3 UIStaticJoystick::directionDrag() const {
    return content ? Normalized(content->LocalPosition()) : Vector3(0);
}

void UIStaticJoystick::OnCreate() {
    ScrollRect::OnCreate();
    // The circle in OnDrag is to be the knob's only limit, and the knob must not glide on after
    // release.
    movement = ScrollMovement::Unrestricted;
    inertia = false;
}

void UIStaticJoystick::OnFirstFrame() {
    ScrollRect::OnFirstFrame();
    m_fRadius = GetRectTransform()->SizeDelta().x / 2;
    ResetJoystick();
}

void UIStaticJoystick::OnAppFocus(bool focused) {
    if (!focused) ResetJoystick();
}

void UIStaticJoystick::OnBeginDrag(const PointerEvent& event) {
    ScrollRect::OnBeginDrag(event);
    m_bDragging = true;
}

void UIStaticJoystick::OnDrag(const PointerEvent& event) {
    ScrollRect::OnDrag(event);
    // With a radius of 50, a knob dragged to (60, 80) has length 100 and is put back to (30, 40).
    if (content && glm::length(content->AnchoredPosition()) > m_fRadius)
        SetContentPosition(Normalized(content->AnchoredPosition()) * m_fRadius);
    ExecuteOnMove(directionDrag(), false);
}

void UIStaticJoystick::OnEndDrag(const PointerEvent& event) {
    ScrollRect::OnEndDrag(event);
    ResetMove(true);
}

void UIStaticJoystick::ExecuteOnMove(Vector3 direction, bool bForce) {
    // The comparison is with the last reported direction, not the last event's, so a slow turn
    // adds up until it is reported.
    if (!bForce && glm::distance(m_v3DirectionLast, direction) < m_fValidDistance) return;
    m_v3DirectionLast = direction;
    onMove(OnUsedAxes(direction, horizontal, vertical));
}

void UIStaticJoystick::ResetJoystick() {
    ResetMove(true);
    ResetKey(true);
}

void UIStaticJoystick::ResetMove(bool /*bExecuteOnMove*/) {
    m_bDragging = false;
    m_v3DirectionLast = Vector3(0);
    if (content) SetContentPosition(Vector2(0));
    ExecuteOnMove(directionDrag(), true);
}

void UIStaticJoystick::ResetKey(bool bExecuteOnMove) {
    m_v3DirectionKey = Vector3(0);
    if (bExecuteOnMove) ExecuteOnMove(directionDrag(), true);
}

}  // namespace vokri::DudoDod::UIWidgetKit
