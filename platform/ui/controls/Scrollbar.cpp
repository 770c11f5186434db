/*
 * Converts between the value, the handle's place and the pointer's place, the last two as shares
 * of the track from its left or bottom. A press stores in m_grip where the handle was seized, and
 * drags subtract it, so OnDrag relies on OnPointerDown having run. Both code and pointer change
 * the value through SetValue, which moves the handle before listeners hear of it.
 */
#include "platform/ui/controls/Scrollbar.h"

#include "platform/ui/canvas/RectUtility.h"

namespace vokri::engine {

void Scrollbar::Describe(Type<Scrollbar>& type) {
    type.Base<Selectable>()
        .Field("handle", &Scrollbar::m_handle)
        .Field("direction", &Scrollbar::m_direction)
        .Field("value", &Scrollbar::m_value)
        .Field("handleSize", &Scrollbar::m_handleSize)
        .Field("onValueChanged", &Scrollbar::onValueChanged);
}

void Scrollbar::SetValue(float value) {
    if (value == m_value) return;
    m_value = value;
    PlaceHandle();
    onValueChanged(value);
}

void Scrollbar::SetHandleSize(float size) {
    m_handleSize = Clamp01(size);
    PlaceHandle();
}

void Scrollbar::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    const std::optional<float> place = PlaceOnTrack(event);
    if (!place) return;
    m_grip = *place - HandleStart();
    if (m_grip >= 0 && m_grip <= m_handleSize) return;
    // Centres the handle on the pointer: rightward, with size 0.2 and value 0, a press at 0.5 asks
    // for a start of 0.4, which is value 0.5.
    m_grip = m_handleSize / 2;
    MoveHandleTo(*place - m_grip);
}

void Scrollbar::OnDrag(const PointerEvent& event) {
    if (const std::optional<float> place = PlaceOnTrack(event)) MoveHandleTo(*place - m_grip);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    SetHandleSize(m_handleSize);
}

float Scrollbar::Oriented(float share) const {
    return m_direction == Direction::Leftward || m_direction == Direction::Downward ? 1 - share : share;
}

float Scrollbar::HandleStart() const {
    // The handle travels only over what it leaves free: with size 0.2, value 0.5 starts it at 0.4.
    // A downward bar at value 0 starts it at 0.8, which is the top.
    return Oriented(Clamp01(m_value)) * (1 - m_handleSize);
}

std::optional<float> Scrollbar::PlaceOnTrack(const PointerEvent& event) const {
    const Ref<RectTransform> track = m_handle ? m_handle->Parent().As<RectTransform>() : nullptr;
    if (!track || !Accepts(event)) return std::nullopt;
    const std::optional<Vector2> point = RectUtility::ScreenToLocal(*track, event.position, event.pressCamera);
    if (!point) return std::nullopt;
    return DivideOrZero((*point - track->GetRect().Min())[Axis()], track->Size()[Axis()]);
}

void Scrollbar::MoveHandleTo(float start) {
    // A handle that fills the track has no travel, and the divisor would be zero.
    if (m_handleSize < 1) SetValue(Oriented(Clamp01(start / (1 - m_handleSize))));
}

void Scrollbar::PlaceHandle() {
    if (!m_handle) return;
    Vector2 min{0, 0}, max{1, 1};
    min[Axis()] = HandleStart();
    max[Axis()] = HandleStart() + m_handleSize;
    m_handle->SetAnchors(min, max);
}

}  // namespace vokri::engine
