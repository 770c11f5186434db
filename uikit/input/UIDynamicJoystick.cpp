/*
 * Polls the touches each frame and turns the drag of one finger into a direction of length 1 or 0.
 * Accepted fingers wait in `m_dicTouchInfos` until one has travelled the trigger distance; that
 * one becomes `m_iMyFingerId` and drives the press, the start of the drag and the drag itself.
 * `OnDrag` keeps the raw vector from the centre, moves the knob and reports through
 * `ExecuteOnMove`, which drops small changes. `m_bPressed` and `m_bTweaking` hold the stage of the
 * gesture, and `ResetMove` clears both. The radius and the resting position are measured in the
 * first frame, before anything is placed.
 */
#include "uikit/input/UIDynamicJoystick.h"

#include <fmt/core.h>

#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/RectUtility.h"
#include "platform/ui/events/EventSystem.h"
#include "uikit/input/JoystickAxes.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

void UIDynamicJoystick::Describe(Type<UIDynamicJoystick>& type) {
    using Self = UIDynamicJoystick;
    type.Base<UKBehaviour>()
        .Requires<RectTransform>()
        .Field("m_transBase", &Self::m_transBase)
        .Field("m_transContent", &Self::m_transContent)
        .Field("m_transVane", &Self::m_transVane)
        .Field("m_iTriggerDistance", &Self::m_iTriggerDistance)
        .Field("m_fValidDistance", &Self::m_fValidDistance)
        .Field("m_bHorizontal", &Self::m_bHorizontal)
        .Field("m_bVertical", &Self::m_bVertical)
        .Field("m_bValidateInput", &Self::m_bValidateInput)
        .Field("m_bAllowMoving", &Self::m_bAllowMoving)
        .Field("m_bStatic", &Self::m_bStatic)
        .Field("m_bDisplay", &Self::m_bDisplay)
        .Field("m_bDisappear", &Self::m_bDisappear)
        .Field("m_fOnMoveDuration", &Self::m_fOnMoveDuration);
}

// Canvases and cameras

Ref<Canvas> UIDynamicJoystick::FindRootCanvas(const Ref<Transform>& transform) {
    const Ref<Canvas> nearest = transform ? transform->GetComponentInParent<Canvas>(Inactive::Include) : nullptr;
    return nearest ? nearest->Root() : nullptr;
}

Ref<Camera> UIDynamicJoystick::FindCameraForLayer(int layer) {
    if (const Ref<Camera> main = Camera::Main(); main && main->cullingMask.Contains(layer)) return main;
    for (const Ref<Camera>& camera : Camera::All())
        if (camera->cullingMask.Contains(layer)) return camera;
    return nullptr;
}

Ref<Canvas> UIDynamicJoystick::canvas() {
    if (!m_canvas) m_canvas = Canvas::Above(GetTransform());
    return m_canvas;
}

Ref<Canvas> UIDynamicJoystick::rootCanvas() {
    if (!m_rootCanvas && canvas()) m_rootCanvas = m_canvas->Root();
    return m_rootCanvas;
}

Ref<Camera> UIDynamicJoystick::worldCamera() {
    if (!m_worldCamera && rootCanvas()) m_worldCamera = m_rootCanvas->EventCamera();
    return m_worldCamera;
}

Vector3 UIDynamicJoystick::ScreenPointToLocalPoint(Vector2 screenPoint) {
    // When the conversion gives no point, the local origin stands in for it.
    return {RectUtility::ScreenToLocal(*cacheRectTransform(), screenPoint, worldCamera()).value_or(Vector2(0)), 0};
}

// Life cycle

void UIDynamicJoystick::OnCreate() {
    m_goBase = m_transBase->Object();
    m_goContent = m_transContent->Object();
    m_goVane = m_transVane->Object();
}

void UIDynamicJoystick::OnFirstFrame() {
    m_rectValidArea = cacheRectTransform()->GetRect();
    // Must be read before `ResetJoystick`, which moves the base through `SetPosition`.
    m_v3InitPosition = m_transBase->LocalPosition();
    m_fRadius = m_transBase->SizeDelta().x / 2;
    ResetJoystick();
    m_bStarted = true;
}

void UIDynamicJoystick::OnFrame() {
    OnTouchInput();
    if (IsDestroyed() || !m_bPressed || m_fOnMoveDuration <= 0 || directionDrag() == Vector3(0)) return;
    // `ExecuteOnMove` sets the timer back to 0, so any report restarts the wait. With a duration
    // of 0.5 and frames of 0.2 seconds, a held direction is repeated in the third frame, at 0.6.
    m_fCurExecuteMoveTime += Time::Delta();
    if (m_fCurExecuteMoveTime > m_fOnMoveDuration) ExecuteOnMove(directionDrag(), true);
}

void UIDynamicJoystick::OnAppFocus(bool focused) {
    if (!focused) ResetJoystick();
}

void UIDynamicJoystick::ResetJoystick() {
    // The drag is cleared without a report, then `ResetKey` reports once. In the other order the
    // report would still carry the old drag direction.
    ResetMove(false);
    ResetKey(true);
}

void UIDynamicJoystick::ResetMove(bool bExecuteOnMove) {
    // Before the press is forgotten, so that a floating joystick stays where it was last used.
    SetPosition();
    m_bPressed = m_bTweaking = false;
    // `m_dicTouchInfos` is left alone, so an accepted finger that is still down can start a new
    // drag, measured from where it first landed.
    m_iMyFingerId = kNoFinger;
    m_v3DirectionDrag = m_v3DirectionLast = Vector3(0);
    m_v3PressPosition = m_v3InitPosition;
    // Has to follow the clearing of `m_bTweaking`, on which a disappearing joystick is hidden.
    SetDisplay();
    if (bExecuteOnMove) ExecuteOnMove(directionDrag(), true);
}

void UIDynamicJoystick::ResetKey(bool bExecuteOnMove) {
    m_v3DirectionKey = Vector3(0);
    if (bExecuteOnMove) ExecuteOnMove(directionDrag(), true);
}

// Pointers

void UIDynamicJoystick::OnTouchInput() {
    const std::vector<Touch>& touches = Input::Touches();
    // A finger id left in the map would make `AcceptTouch` ignore the next press that has the same
    // id.
    if (touches.empty()) return m_dicTouchInfos.clear();

    // Any of these steps may reach a callback that destroys the joystick.
    for (const Touch& touch : touches) {
        if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled)
            AcceptTouch(touch, touches.size() == 1);
        else if (EndTouch(touch.fingerId))
            return;
        if (IsDestroyed()) return;
    }
    // A second pass, so that presses and releases are settled before any finger is followed. A
    // finger that ended above has left the map and is skipped here, while one that has just landed
    // is already followed.
    for (const Touch& touch : touches)
        if (!IsDestroyed()) FollowTouch(touch);
}

std::optional<Vector3> UIDynamicJoystick::Admit(Vector2 screenPoint) {
    const Vector3 point = ScreenPointToLocalPoint(screenPoint);
    // The rectangle is tested first, so the callback is asked only about points inside it.
    if (!IsValidInput(point) || !ExecuteOnValidateInput(screenPoint)) return std::nullopt;
    return point;
}

void UIDynamicJoystick::AcceptTouch(const Touch& touch, bool isAlone) {
    // A finger that is already accepted keeps its first press position, from which the trigger
    // distance is measured.
    if ((touch.phase != TouchPhase::Began && !m_bAllowMoving) || m_dicTouchInfos.contains(touch.fingerId)) return;
    const std::optional<Vector3> point = Admit(touch.position);
    if (!point) return;
    m_dicTouchInfos.emplace(touch.fingerId, TouchInfo{touch.fingerId, *point});
    // A lone touch presses at once. With other touches on the screen, accepted or not, the finger
    // is only recorded, and `FollowTouch` presses for it once it has travelled far enough.
    if (!isAlone) return;
    m_iMyFingerId = touch.fingerId;
    OnPress(*point);
}

bool UIDynamicJoystick::EndTouch(int fingerId) {
    m_dicTouchInfos.erase(fingerId);
    const bool noneLeft = m_dicTouchInfos.empty();
    // Say fingers 1 and 2 are accepted and 1 is dragging. Lifting 2 changes nothing but the map.
    // Lifting 1 ends the drag but returns false, so the second pass still runs and 2 may take
    // over.
    if (!noneLeft && fingerId != m_iMyFingerId) return false;
    if (m_bTweaking)
        OnEndDrag(true);
    else if (m_bPressed)
        ResetMove(false);
    else
        return false;
    return noneLeft;
}

void UIDynamicJoystick::FollowTouch(const Touch& touch) {
    const auto accepted = m_dicTouchInfos.find(touch.fingerId);
    if (accepted == m_dicTouchInfos.end()) return;
    const TouchInfo info = accepted->second;
    const Vector3 point = ScreenPointToLocalPoint(touch.position);
    if (m_bTweaking) {
        if (info.fingerId == m_iMyFingerId) OnDrag(point);
    } else if (HasTriggered(info.pressPosition, point)) {
        m_iMyFingerId = info.fingerId;
        // Pressed anew where this finger landed, since until now the joystick may have been
        // pressed by another finger or by none.
        OnPress(info.pressPosition);
        OnBeginDrag(point);
    }
}

void UIDynamicJoystick::OnMouseInput() {
    // Unlike the touch pass, this raises `onEndMove` even for a press that never became a drag.
    if (Input::MouseWentUp()) return m_bPressed ? OnEndDrag(m_bTweaking) : ResetMove(m_bTweaking);

    if (m_bPressed && Input::IsMouseHeld()) {
        const Vector3 point = ScreenPointToLocalPoint(Input::MousePosition());
        if (m_bTweaking)
            OnDrag(point);
        else if (HasTriggered(m_v3PressPosition, point))
            OnBeginDrag(point);
    } else if (Input::MouseWentDown() || (m_bAllowMoving && Input::IsMouseHeld())) {
        if (const std::optional<Vector3> point = Admit(Input::MousePosition())) OnPress(*point);
    }
}

bool UIDynamicJoystick::HasTriggered(Vector3 pressPosition, Vector3 point) const {
    // The limit itself counts: at 30, a move from (0, 0) to (18, 24) is exactly 30 long and starts
    // the drag.
    return glm::distance(pressPosition, point) >= static_cast<float>(m_iTriggerDistance);
}

// Pressing and dragging

void UIDynamicJoystick::OnPress(Vector3 point) {
    // Set before `SetPosition`, because `Center` returns this point unless the joystick is static.
    m_v3PressPosition = point;
    m_bPressed = true;
    m_bTweaking = false;
    SetPosition();
}

void UIDynamicJoystick::OnBeginDrag(Vector3 point) {
    // Set before `SetDisplay`, so that a disappearing joystick becomes visible for the drag.
    m_bTweaking = true;
    SetDisplay();
    OnDrag(point);
    ExecuteOnBeginMove(point);
}

void UIDynamicJoystick::OnDrag(Vector3 point) {
    m_v3DirectionDrag = point - Center();
    const Vector2 onOneAxis = OnUsedAxes(m_v3DirectionDrag, m_bHorizontal, m_bVertical);
    const float travel = m_bHorizontal && m_bVertical ? glm::length(m_v3DirectionDrag) : glm::length(onOneAxis);
    // The knob follows the finger up to the radius and then stays on the rim. With both axes, a
    // radius of 100 and the centre at (0, 0), a finger at (30, 40) gives 0.5 of the radius and the
    // knob lands on (30, 40); a finger at (300, 400) is capped at 1 and gives (60, 80). A radius
    // of 0 leaves the knob in the centre.
    SetContentLocalPosition(Center() + directionDrag() * m_fRadius * std::min(DivideOrZero(travel, m_fRadius), 1.0f));
    SetVaneLocalEulerAngles(angle());
    ExecuteOnMove(directionDrag(), false);
}

void UIDynamicJoystick::OnEndDrag(bool bExecuteOnMove) {
    ResetMove(bExecuteOnMove);
    ExecuteOnEndMove();
}

Vector3 UIDynamicJoystick::directionDrag() const {
    // The axes are applied on reading, so a change of `m_bHorizontal` or `m_bVertical` takes
    // effect on a drag that is already running.
    return Normalized(OnUsedAxes(m_v3DirectionDrag, m_bHorizontal, m_bVertical));
}

float UIDynamicJoystick::angle() const {
    const Vector3 drag = directionDrag();
    return Angle(drag, kUp) * Sign(drag.x);
}

// Callbacks

void UIDynamicJoystick::RegisterOnValidateInput(OnValidateInput callback) {
    onValidateInput = std::move(callback);
    m_bValidateInput = true;
}

bool UIDynamicJoystick::ExecuteOnValidateInput(Vector2 screenPoint) {
    if (!m_bValidateInput) return true;
    const Ref<EventSystem> events = EventSystem::Current();
    if (!events) return false;
    const std::vector<Ref<SceneObject>> hits = events->RaycastAll(screenPoint);
    try {
        return onValidateInput(hits.empty() ? nullptr : hits.front());
    } catch (const std::exception& error) {
        Log::Error(fmt::format("UIDynamicJoystick.ExecuteOnValidateInput: {}", error.what()));
        return false;
    }
}

void UIDynamicJoystick::ExecuteOnMove(Vector3 direction, bool bForce) {
    // Directions are compared, not distances: moving from (30, 40) to (60, 80) off the centre
    // keeps (0.6, 0.8) and reports nothing. The comparison is with the last reported direction, so
    // a slow turn adds up until it passes the limit.
    if (!bForce && glm::distance(m_v3DirectionLast, direction) < m_fValidDistance) return;
    // The timer and the last direction are settled before the callback, which may destroy the
    // joystick.
    m_fCurExecuteMoveTime = 0;
    m_v3DirectionLast = direction;
    onMove(OnUsedAxes(direction, m_bHorizontal, m_bVertical));
}

void UIDynamicJoystick::Repair() {
    if (m_bPressed && m_bTweaking) ExecuteOnMove(directionDrag(), true);
}

// Graphics. One that has been destroyed is passed over, so that a drag can still end.

void UIDynamicJoystick::Change(bool& setting, bool value) {
    setting = value;
    SetDirty();
}

void UIDynamicJoystick::SetDirty() {
    m_rectValidArea = cacheRectTransform()->GetRect();
    SetDisplay();
    // Before the first frame this would move the base away from the place that `OnFirstFrame` has
    // yet to record.
    if (m_bStarted) SetPosition();
}

// Puts the knob back in the centre too, so during a drag it stays there until the next `OnDrag`
// moves it out again.
void UIDynamicJoystick::SetPosition() {
    for (const Ref<RectTransform>& part : {m_transBase, m_transContent, m_transVane})
        if (part) part->SetLocalPosition(Center());
}

void UIDynamicJoystick::SetDisplay() {
    const bool visible = m_bDisplay && (!m_bDisappear || m_bTweaking);
    for (const Ref<SceneObject>& part : {m_goBase, m_goContent, m_goVane})
        if (part) part->SetActive(visible);
}

void UIDynamicJoystick::SetBaseLocalPosition(Vector3 point) {
    if (m_bDisplay && m_transBase && point != m_transBase->LocalPosition()) m_transBase->SetLocalPosition(point);
}

void UIDynamicJoystick::SetContentLocalPosition(Vector3 point) {
    if (!m_bDisplay || !m_transContent) return;
    const Vector3 now = m_transContent->LocalPosition();
    // An axis that is not in use keeps the knob's present coordinate.
    const Vector3 next = OnUsedAxes(point, m_bHorizontal, m_bVertical, now);
    if (next != now) m_transContent->SetLocalPosition(next);
}

void UIDynamicJoystick::SetVaneLocalEulerAngles(float angle) {
    // A drag to the right has angle 90 and gives 270 about z, the same as -90; one to the left has
    // -90 and gives 450, the same as 90.
    if (m_bDisplay && m_transVane) m_transVane->SetLocalEulerAngles({0, 0, 360 - angle});
}

}  // namespace vokri::DudoDod::UIWidgetKit
