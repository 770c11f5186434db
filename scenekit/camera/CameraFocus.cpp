/*
 * Flies a camera rig to a pose derived from a target or a fixed point, as a state machine that is
 * idle, flying or holding. The setters go through `Redirect`, which ends a running focus and
 * begins the next. `DoUpdate` then blends the rig towards the end pose, reports the arrival,
 * counts the wait down and reports the finish. `FocusImmediate` and `StopFocus` take the same
 * transitions early.
 */
#include "scenekit/camera/CameraFocus.h"

#include "platform/scene/Transform.h"

namespace vokri::DudoDod {
using namespace engine;

namespace {

// Each step covers a share of the remaining way, so the rig nears the end without quite reaching
// it. At velocity 10 and steps of 0.02 s the share is 0.2: a flight of 22.5 units shrinks to 18,
// then 14.4, and counts as arrived after 22 steps.
constexpr float kArrivalDistance = 0.2f;

}  // namespace

void CameraFocus::Describe(Type<CameraFocus>& type) {
    type.Base<CameraVariant>()
        .Field("m_focusType", &CameraFocus::m_focusType)
        .Field("m_tranFocus", &CameraFocus::m_tranFocus)
        .Field("m_v3FocusPosition", &CameraFocus::m_v3FocusPosition)
        .Field("m_v3FocusDirection", &CameraFocus::m_v3FocusDirection)
        .Field("m_fFocusDistance", &CameraFocus::m_fFocusDistance)
        .Field("m_v3FocusOffsetPosition", &CameraFocus::m_v3FocusOffsetPosition)
        .Field("m_v3FocusOffsetAngle", &CameraFocus::m_v3FocusOffsetAngle)
        .Field("m_fFocusVelocity", &CameraFocus::m_fFocusVelocity)
        .Field("m_fFocusWaitTime", &CameraFocus::m_fFocusWaitTime)
        .Field("m_onFocusSucceed", &CameraFocus::m_onFocusSucceed)
        .Field("m_onFocusFinished", &CameraFocus::m_onFocusFinished)
        .Method("FocusBegin", &CameraFocus::FocusBegin)
        .Method("FocusImmediate", &CameraFocus::FocusImmediate);
}

void CameraFocus::DoUpdate(float deltaTime) {
    const Ref<Transform> rig = cacheTransform();
    if (!rig || m_focusType == FocusType::None || !m_bFocusing) return;

    const Vector3 end = GetFocusPosition();
    const float blend = m_fFocusVelocity * deltaTime;
    // Blending goes on during the hold, so the rig closes the last bit and keeps up with a moving
    // target.
    JumpTo(Lerp(rig->Position(), end, blend), Slerp(rig->Rotation(), GetFocusRotation(end), blend));

    if (m_bFocusSucceed)
        Hold(deltaTime);
    else if (glm::distance(rig->Position(), end) <= kArrivalDistance)
        FocusSuccess();
}

// Runs from the step after the arrival. A wait of 2 with steps of 0.5 finishes on the fourth call,
// and a wait of 0 on the first. Setting the wait to 0 during the hold ends it at the next step.
void CameraFocus::Hold(float deltaTime) {
    if (m_fFocusWaitTime > 0) {
        if (m_fCurrFocusWaitTime <= 0) return;  // The wait was raised from 0 after the arrival: hold until stopped.
        m_fCurrFocusWaitTime -= deltaTime;
        if (m_fCurrFocusWaitTime > 0) return;
    }
    FocusFinish();
}

void CameraFocus::FocusImmediate() {
    if (!m_bFocusing) return;
    const Vector3 end = GetFocusPosition();
    JumpTo(end, GetFocusRotation(end));
    FocusSuccess();
}

void CameraFocus::StopFocus(bool bSetPosition, bool bExcuteFinished) {
    if (!m_bFocusing) return;
    // Arriving raises the succeed event, so with both flags set the listeners hear of the success
    // before the finish.
    if (bSetPosition) FocusImmediate();
    if (bExcuteFinished)
        FocusFinish();
    else
        MarkIdle();
}

void CameraFocus::FocusBegin() {
    m_bFocusing = true;
    m_bFocusSucceed = false;
}

void CameraFocus::FocusSuccess() {
    // The state changes before the event, here and in `FocusFinish`; the other way round, it would
    // overwrite a focus that a listener has just started.
    MarkArrived();
    m_onFocusSucceed();
}

void CameraFocus::FocusFinish() {
    MarkIdle();
    m_onFocusFinished();
}

void CameraFocus::MarkArrived() {
    m_bFocusSucceed = true;
    m_fCurrFocusWaitTime = m_fFocusWaitTime;
}

void CameraFocus::MarkIdle() {
    m_bFocusing = m_bFocusSucceed = false;
    m_fCurrFocusWaitTime = 0;
}

std::optional<Vector3> CameraFocus::LookPoint() const {
    if (m_focusType == FocusType::FocusTarget && m_tranFocus) return m_tranFocus->Position();
    if (m_focusType == FocusType::FocusPosition) return m_v3FocusPosition;
    return std::nullopt;
}

// Looking at (0, 1, 0) from direction (0, 3, 4) at distance 10, the direction is normalized to (0,
// 0.6, 0.8) and the rig ends at (0, 7, 8). A zero direction puts it on the point itself.
Vector3 CameraFocus::GetFocusPosition() const {
    const std::optional<Vector3> point = LookPoint();
    return point ? *point + focusDirection() * focusDistance() : Vector3(0);
}

// Looks from the end of the flight and not from where the rig is now, so the rig turns steadily
// into its final view.
Quaternion CameraFocus::GetFocusRotation(Vector3 v3EndPosition) const {
    const std::optional<Vector3> point = LookPoint();
    return point ? LookAlong(*point - v3EndPosition + m_v3FocusOffsetPosition, m_v3FocusOffsetAngle) : Quaternion();
}

void CameraFocus::SetFocusTarget(Ref<Transform> target) {
    if (target) SetFocusTarget(target, false);
}

void CameraFocus::SetFocusTarget(Ref<Transform> target, bool bInstant) {
    if (!target) return;
    SetFocusTarget(target, bInstant, m_v3FocusDirection, m_fFocusDistance, m_fFocusWaitTime, m_v3FocusOffsetPosition,
                   m_v3FocusOffsetAngle);
}

void CameraFocus::SetFocusTarget(Ref<Transform> target, bool bInstant, Vector3 v3Direction, float fDistance,
                                 float fWaitTime, Vector3 v3FocusOffsetPosition, Vector3 v3FocusOffsetAngle) {
    const auto aim = [&] {
        m_tranFocus = target;
        m_focusType = FocusType::FocusTarget;
    };
    // Stores even an empty target, and lets listeners that `Redirect` sets off see the new one.
    aim();
    if (!target) return;
    Redirect(v3Direction, fDistance, fWaitTime, v3FocusOffsetPosition, v3FocusOffsetAngle);
    aim();  // The end of the old focus may have aimed the rig elsewhere.
    if (bInstant) FocusImmediate();
}

void CameraFocus::SetFocusPosition(Vector3 pos) {
    SetFocusPosition(pos, false);
}

void CameraFocus::SetFocusPosition(Vector3 pos, bool bInstant) {
    SetFocusPosition(pos, bInstant, m_v3FocusDirection, m_fFocusDistance, m_fFocusWaitTime, m_v3FocusOffsetPosition,
                     m_v3FocusOffsetAngle);
}

void CameraFocus::SetFocusPosition(Vector3 pos, bool bInstant, Vector3 v3Direction, float fDistance, float fWaitTime,
                                   Vector3 v3FocusOffsetPosition, Vector3 v3FocusOffsetAngle) {
    // Unlike a target, the position is stored only after this, so listeners to the old focus's end
    // still see the old aim.
    Redirect(v3Direction, fDistance, fWaitTime, v3FocusOffsetPosition, v3FocusOffsetAngle);
    m_v3FocusPosition = pos;
    m_focusType = FocusType::FocusPosition;
    if (bInstant) FocusImmediate();
}

void CameraFocus::Redirect(Vector3 direction, float distance, float waitTime, Vector3 offsetPosition,
                           Vector3 offsetAngle) {
    // Has to precede the assignments: listeners see the old settings, and whatever they store
    // gives way to the new ones.
    if (m_bFocusing) StopFocus(false, true);
    FocusBegin();
    m_v3FocusDirection = direction;
    m_fFocusDistance = distance;
    m_fFocusWaitTime = waitTime;
    m_v3FocusOffsetPosition = offsetPosition;
    m_v3FocusOffsetAngle = offsetAngle;
}

void CameraFocus::OnDestroy() {
    // Neither event is raised here, so a focus cut short by destruction is not reported as
    // finished.
    m_onFocusSucceed.Clear();
    m_onFocusFinished.Clear();
}

}  // namespace vokri::DudoDod
