/*
 * Turns the positions and presses of one pointer into events for the objects under it. MoveTo only
 * refreshes the hit, and the other steps send from it, so it has to come first in a frame. The
 * pressed and the dragged object are kept apart because they may differ, as with a button inside a
 * scrolling list. EndPress and EndDrag clear their member before sending, so neither end is sent
 * twice.
 */
#include "platform/ui/events/Pointer.h"

#include <algorithm>

#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/events/Dispatch.h"
#include "platform/ui/graphics/DrawList.h"
#include "platform/ui/graphics/Graphic.h"

namespace vokri::engine {

Pointer::Pointer(int id, PointerButton button) {
    m_event.pointerId = id;
    m_event.button = button;
}

void Pointer::MoveTo(Vector2 position) {
    // The first position has nothing to be measured from, so its delta is zero.
    m_event.delta = std::exchange(m_placed, true) ? position - m_event.position : Vector2();
    m_event.position = position;

    const std::vector<Ref<Graphic>> hits = GraphicsAt(position);
    m_event.hit = hits.empty() ? nullptr : hits.front()->Object();
    m_event.camera = hits.empty() ? nullptr : hits.front()->GetCanvas()->EventCamera();
}

void Pointer::UpdateHover() {
    if (m_hovered.empty() ? !m_event.hit : m_hovered.front() == m_event.hit) return;

    std::vector<Ref<SceneObject>> now;
    for (Ref<Transform> at = m_event.hit ? m_event.hit->GetTransform() : nullptr; at; at = at->Parent())
        now.push_back(at->Object());
    const std::vector<Ref<SceneObject>> before = std::exchange(m_hovered, now);

    // Objects in both chains hear nothing: from button A to button B on the same panel, A gets the
    // exit, B the enter, and the panel neither.
    for (const Ref<SceneObject>& object : before)
        if (std::ranges::count(now, object) == 0) SendUiEvent(object, &HoverHandler::OnPointerExit, m_event);
    for (const Ref<SceneObject>& object : now)
        if (std::ranges::count(before, object) == 0) SendUiEvent(object, &HoverHandler::OnPointerEnter, m_event);
}

void Pointer::Press() {
    // A release can get lost, as when the window loses the focus.
    EndPress();
    EndDrag();

    m_down = true;
    // Movement up to the press does not count, so a Drag in the same frame does nothing.
    m_event.delta = {};
    m_event.pressPosition = m_event.position;
    m_event.pressHit = m_event.hit;
    m_event.pressCamera = m_event.camera;

    m_pressed = FindUiHandler<PressHandler>(m_event.hit);
    SendUiEvent(m_pressed, &PressHandler::OnPointerDown, m_event);
    m_dragged = FindUiHandler<DragHandler>(m_event.hit);
    SendUiEvent(m_dragged, &DragHandler::OnPotentialDrag, m_event);
}

void Pointer::Drag(float threshold) {
    if (!m_dragged || m_event.delta == Vector2()) return;
    if (!m_event.dragging) {
        // Measured from the press point: at a threshold of 10, steps of 3 pixels in a straight
        // line begin the drag with the fourth.
        if (glm::distance(m_event.position, m_event.pressPosition) < threshold) return;
        m_event.dragging = true;
        SendUiEvent(m_dragged, &DragHandler::OnBeginDrag, m_event);
        // Scrolling a list must not click the row that the finger happened to land on.
        if (m_pressed != m_dragged) EndPress();
    }
    SendUiEvent(m_dragged, &DragHandler::OnDrag, m_event);
}

void Pointer::Release() {
    m_down = false;
    // Kept for the click test, as EndPress clears the member. It is already empty if a drag took
    // the press over, which rules out the click.
    const Ref<SceneObject> pressed = m_pressed;
    EndPress();
    if (pressed && pressed == FindUiHandler<PressHandler>(m_event.hit))
        SendUiEvent(pressed, &PressHandler::OnPointerClick, m_event);
    if (m_event.dragging) SendUiEvent(FindUiHandler<DropHandler>(m_event.hit), &DropHandler::OnDrop, m_event);
    EndDrag();
}

void Pointer::Scroll(Vector2 notches) {
    if (notches == Vector2()) return;
    m_event.scrollDelta = notches;
    SendUiEvent(FindUiHandler<ScrollHandler>(m_event.hit), &ScrollHandler::OnScroll, m_event);
    m_event.scrollDelta = {};
}

void Pointer::Leave() {
    m_event.hit = nullptr;
    Release();
    UpdateHover();
}

void Pointer::EndPress() {
    SendUiEvent(std::exchange(m_pressed, nullptr), &PressHandler::OnPointerUp, m_event);
}

void Pointer::EndDrag() {
    const Ref<SceneObject> dragged = std::exchange(m_dragged, nullptr);
    if (std::exchange(m_event.dragging, false)) SendUiEvent(dragged, &DragHandler::OnEndDrag, m_event);
}

}  // namespace vokri::engine
