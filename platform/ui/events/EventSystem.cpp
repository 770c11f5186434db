/*
 * In each frame the first enabled system sends key events to the selected object, then feeds the
 * touches, or the mouse when there are none, to its pointers. A pointer is moved before anything
 * else, because hover, press and release work from the hit that MoveTo found. The enabled systems
 * stand in one shared list in the order of enabling, and OnFrame returns at once for those behind
 * the front. Handlers run in the middle of all this and may change the selection or disable the
 * system, so the code checks both again.
 */
#include "platform/ui/events/EventSystem.h"

#include <fmt/core.h>

#include <algorithm>
#include <set>

#include "platform/device/Input.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/Rebuilds.h"
#include "platform/ui/events/Dispatch.h"
#include "platform/ui/graphics/DrawList.h"
#include "platform/ui/graphics/Graphic.h"

namespace vokri::engine {
namespace {

constexpr std::array kMouseButtons{MouseButton::Left, MouseButton::Right, MouseButton::Middle};

std::vector<EventSystem*>& EnabledSystems() {
    // Never freed, so a system that is disabled during the program's exit still finds the list to
    // remove itself from.
    static auto* const systems = new std::vector<EventSystem*>;
    return *systems;
}

/// The first raycast target at or below a root canvas, if any.
Ref<Graphic> FirstRaycastTarget(const Canvas& canvas) {
    for (const Ref<Graphic>& graphic : canvas.GetComponentsInChildren<Graphic>())
        if (graphic->IsRaycastTarget() && graphic->IsActiveAndEnabled()) return graphic;
    return nullptr;
}

void WarnOfCanvasesWithoutEventSystem() {
    static auto* const warned = new std::set<EntityId>;
    if (EventSystem::Current()) return;
    for (const Canvas* canvas : Canvas::All()) {
        if (!canvas->IsRoot() || warned->contains(canvas->Id())) continue;
        const Ref<Graphic> target = FirstRaycastTarget(*canvas);
        // A canvas without a target is not recorded, so it is looked at again next time and can
        // still get its warning later.
        if (!target) continue;
        warned->insert(canvas->Id());
        Log::Warning(
            fmt::format("The canvas \"{}\" has raycast targets such as \"{}\", but no EventSystem is enabled, "
                        "so nothing on it can be clicked: add an object with an EventSystem to the scene",
                        canvas->Object()->Path(), target->Object()->Path()));
    }
}

void Navigate(const Ref<SceneObject>& selected, Vector2 direction) {
    NavigationEvent event;
    event.direction = direction;
    SendUiEvent(selected, &SelectionHandler::OnNavigate, event);
}

}  // namespace

void EventSystem::Describe(Type<EventSystem>& type) {
    type.Base<Component>().Field("dragThreshold", &EventSystem::dragThreshold);
}

Ref<EventSystem> EventSystem::Current() {
    return EnabledSystems().empty() ? nullptr : EnabledSystems().front();
}

void EventSystem::WarnOfUnservedCanvases() {
    // A static is initialised on the first call only, so repeated calls add no second listener.
    static const ListenerToken watch = Rebuilds::BeforeDraw().Add(WarnOfCanvasesWithoutEventSystem);
    (void)watch;
}

std::vector<Ref<SceneObject>> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<Ref<SceneObject>> objects;
    for (const Ref<Graphic>& graphic : GraphicsAt(screenPoint)) objects.push_back(graphic->Object());
    return objects;
}

void EventSystem::Select(const Ref<SceneObject>& object) {
    // The handlers below could change what the reference points at, so a copy is held.
    const Ref<SceneObject> next = object;
    if (next == m_selected) return;
    // Emptied before the handlers run, so that a nested Select shows as a selection that is set
    // again.
    SendUiEvent(std::exchange(m_selected, nullptr), &SelectionHandler::OnDeselected, {});
    // A handler that passed the selection on has the last word.
    if (m_selected) return;
    m_selected = next;
    SendUiEvent(next, &SelectionHandler::OnSelected, {});
}

void EventSystem::OnEnable() {
    EnabledSystems().push_back(this);
}

void EventSystem::OnDisable() {
    // Off the list first, so that Current no longer names this system while the handlers below
    // run.
    std::erase(EnabledSystems(), this);
    DropPointers();
    Select(nullptr);
}

void EventSystem::OnFrame() {
    if (Current() != this) return;
    ProcessKeys();
    if (Input::Touches().empty())
        ProcessMouse();
    else
        ProcessTouches();
    // A handler has switched the system off, and the rest of this frame's input still went out.
    if (!IsActiveAndEnabled()) DropPointers();
}

void EventSystem::ProcessKeys() {
    if (m_selected && !m_selected->IsActiveInHierarchy()) m_selected = nullptr;
    const Ref<SceneObject> selected = m_selected;
    SendUiEvent(selected, &SelectionHandler::OnSelectedFrame, {});
    for (const Keystroke& stroke : Input::Keystrokes()) {
        // Enter may have moved the selection; an arrow key after it in the same frame then reaches
        // neither object.
        if (selected != m_selected) return;
        switch (stroke.key) {
            case Key::Enter: SendUiEvent(selected, &SelectionHandler::OnSubmit, {}); break;
            case Key::Escape: SendUiEvent(selected, &SelectionHandler::OnCancel, {}); break;
            case Key::Left: Navigate(selected, {-1, 0}); break;
            case Key::Right: Navigate(selected, {1, 0}); break;
            case Key::Up: Navigate(selected, {0, 1}); break;
            case Key::Down: Navigate(selected, {0, -1}); break;
            default: break;
        }
    }
}

void EventSystem::ProcessTouches() {
    if (std::exchange(m_mouseInUse, false))
        for (Pointer& button : m_mouse) button.Leave();

    for (const Touch& touch : Input::Touches()) {
        const auto isThisFinger = [&](const auto& finger) { return finger->State().pointerId == touch.fingerId; };
        if (touch.phase == TouchPhase::Began && std::ranges::none_of(m_fingers, isThisFinger))
            m_fingers.push_back(std::make_shared<Pointer>(touch.fingerId, PointerButton::Primary));
        const auto known = std::ranges::find_if(m_fingers, isThisFinger);
        // Its beginning was not seen, or a handler has had the pointers dropped since.
        if (known == m_fingers.end()) continue;

        const std::shared_ptr<Pointer> finger = *known;
        finger->MoveTo(touch.position);
        finger->UpdateHover();
        if (touch.phase == TouchPhase::Began) Press(*finger);
        if (touch.phase != TouchPhase::Canceled) finger->Drag(dragThreshold);
        // An ended finger is released while its hit stands, so it can click or drop; a cancelled
        // one goes straight to Leave.
        if (touch.phase == TouchPhase::Ended) finger->Release();
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            finger->Leave();
            std::erase(m_fingers, finger);
        }
    }
}

void EventSystem::ProcessMouse() {
    // Stays set until touches come, so a mouse at rest still hovers once it has been used.
    m_mouseInUse = m_mouseInUse || Input::MouseDelta() != Vector2() || Input::Wheel() != Vector2() ||
                   std::ranges::any_of(kMouseButtons, [](MouseButton button) { return Input::MouseWentDown(button); });
    if (!m_mouseInUse) return;

    Pointer& primary = m_mouse.front();
    primary.MoveTo(Input::MousePosition());
    primary.UpdateHover();
    for (size_t i = 0; i < m_mouse.size(); ++i) {
        Pointer& button = m_mouse[i];
        const bool wentDown = Input::MouseWentDown(kMouseButtons[i]);
        if (!wentDown && !button.IsPressed()) continue;
        // The delta since its last use may be large, but Press clears it.
        if (&button != &primary) button.MoveTo(Input::MousePosition());
        if (wentDown) Press(button);
        button.Drag(dragThreshold);
        // Asking whether the button is held lets a click that begins and ends within one frame get
        // both its halves.
        if (!Input::IsMouseHeld(kMouseButtons[i])) button.Release();
    }
    primary.Scroll(Input::Wheel());
}

void EventSystem::Press(Pointer& pointer) {
    // Selected first, so that OnPointerDown handlers already find the new selection.
    if (pointer.State().IsPrimary()) Select(FindUiHandler<SelectionHandler>(pointer.State().hit));
    pointer.Press();
}

void EventSystem::DropPointers() {
    for (const std::shared_ptr<Pointer>& finger : std::exchange(m_fingers, {})) finger->Leave();
    for (Pointer& button : m_mouse) button.Leave();
}

}  // namespace vokri::engine
