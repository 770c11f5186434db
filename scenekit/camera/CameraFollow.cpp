/*
 * Keeps a camera rig at an offset from a target and gives way to the inherited focus while one
 * runs. `DoUpdate` chooses between the two at each step, so following resumes from wherever a
 * focus left the rig. The overrides of the focus operations add the repair: `FocusFinish` may
 * start one more focus, aimed at the follow target, and `m_bRepairing` keeps that flight silent.
 * The `SetFollowTarget` forms store what the next steps aim for, and `FollowImmediate` goes there
 * in one jump.
 */
#include "scenekit/camera/CameraFollow.h"

#include "platform/scene/Transform.h"

namespace vokri::DudoDod {
using namespace engine;

void CameraFollow::Describe(Type<CameraFollow>& type) {
    type.Base<CameraFocus>()
        .Field("m_tranFollow", &CameraFollow::m_tranFollow)
        .Field("m_v3FollowDirection", &CameraFollow::m_v3FollowDirection)
        .Field("m_fFollowDistance", &CameraFollow::m_fFollowDistance)
        .Field("m_fMinDistance", &CameraFollow::m_fMinDistance)
        .Field("m_fMaxDistance", &CameraFollow::m_fMaxDistance)
        .Field("m_bLookAtTarget", &CameraFollow::m_bLookAtTarget)
        .Field("m_v3LookAtAngle", &CameraFollow::m_v3LookAtAngle)
        .Field("m_bUseQuaternion", &CameraFollow::m_bUseQuaternion)
        .Field("m_v3LookAtOffsetPosition", &CameraFollow::m_v3LookAtOffsetPosition)
        .Field("m_v3LookAtOffsetAngle", &CameraFollow::m_v3LookAtOffsetAngle)
        .Field("m_fFollowVelocity", &CameraFollow::m_fFollowVelocity)
        .Field("m_bSmoothDamp", &CameraFollow::m_bSmoothDamp)
        .Field("m_fFollowSmoothTime", &CameraFollow::m_fFollowSmoothTime)
        .Field("m_bRepairFocus", &CameraFollow::m_bRepairFocus)
        .Method("FollowImmediate", &CameraFollow::FollowImmediate);
}

void CameraFollow::DoUpdate(float deltaTime) {
    if (IsFocusing()) return CameraFocus::DoUpdate(deltaTime);
    const Ref<Transform> rig = cacheTransform();
    if (!rig || !m_tranFollow) return;

    const Vector3 end = GetFollowPosition();
    const float blend = m_fFollowVelocity * deltaTime;
    const bool damped = m_bSmoothDamp && updateMode() == UpdateMode::LateFrame;
    // `SmoothDamp` carries its speed from step to step in `m_v3CurrentVelocity`, which is why that
    // is a member.
    const Vector3 position = damped
                                 ? SmoothDamp(rig->Position(), end, m_v3CurrentVelocity, m_fFollowSmoothTime, deltaTime)
                                 : Lerp(rig->Position(), end, blend);
    JumpTo(position, Slerp(rig->Rotation(), GetFollowRotation(end), blend));
}

void CameraFollow::FocusImmediate() {
    m_bCanRepair = false;
    CameraFocus::FocusImmediate();
}

void CameraFollow::StopFocus(bool bSetPosition, bool bExcuteFinished) {
    // Comes before the check because a finished listener runs when the rig is already idle, and
    // its call still has to cancel the repair.
    m_bCanRepair = false;
    if (!IsFocusing()) return;
    CameraFocus::StopFocus(bSetPosition, bExcuteFinished && !m_bRepairing);
    // Cleared only now, so that arriving above stays silent during a repair. If the finish above
    // has just started a repair, this turns it into an ordinary focus.
    m_bRepairing = false;
}

void CameraFollow::FocusSuccess() {
    // A repair still holds for the wait time after arriving; just the event is left out.
    if (m_bRepairing)
        MarkArrived();
    else
        CameraFocus::FocusSuccess();
}

void CameraFollow::FocusFinish() {
    // A repair ends here without an event, and so does not lead to another repair.
    if (std::exchange(m_bRepairing, false)) return MarkIdle();

    // Set before the event, because a listener cancels the repair by clearing it.
    m_bCanRepair = m_bRepairFocus;
    CameraFocus::FocusFinish();
    // A focus that a listener has just started comes first.
    if (!m_bCanRepair || IsFocusing() || !m_tranFollow || !m_bLookAtTarget) return;
    m_bRepairing = true;
    // The rig is idle at this point, so `Redirect` finds no old focus to end and does not come
    // back into this method.
    SetFocusTarget(m_tranFollow, false, m_v3FollowDirection, m_fFollowDistance, focusWaitTime(),
                   m_v3LookAtOffsetPosition, m_v3LookAtOffsetAngle);
}

void CameraFollow::FollowImmediate() {
    if (IsFocusing()) StopFocus(true, true);
    // Read after the focus has ended, since its listeners may have changed the target or the
    // settings.
    const Vector3 end = GetFollowPosition();
    JumpTo(end, GetFollowRotation(end));
}

// With a target at (1, 0, 0), direction (0, 0, -2), distance 30 and a maximum of 20, the rig
// belongs at (1, 0, -20).
Vector3 CameraFollow::GetFollowPosition() const {
    return m_tranFollow ? m_tranFollow->Position() + followDirection() * followDistance() : Vector3(0);
}

Quaternion CameraFollow::GetFollowRotation(Vector3 v3EndPosition) const {
    if (!m_tranFollow) return Quaternion();
    if (!m_bLookAtTarget) return Euler(m_v3LookAtAngle);
    return LookAlong(m_tranFollow->Position() - v3EndPosition + m_v3LookAtOffsetPosition, m_v3LookAtOffsetAngle);
}

void CameraFollow::SetFollowTarget(Ref<Transform> target) {
    if (target) SetFollowTarget(target, false);
}

void CameraFollow::SetFollowTarget(Ref<Transform> target, bool bInstant) {
    // An empty target is stored too; once no focus is running, `DoUpdate` then leaves the rig
    // where it is.
    m_tranFollow = target;
    if (target && bInstant) FollowImmediate();
}

void CameraFollow::SetFollowTarget(Ref<Transform> target, bool bInstant, Vector3 v3Direction, float fDistance,
                                   Vector3 v3OffsetAngle) {
    if (target) {
        m_v3FollowDirection = v3Direction;
        m_fFollowDistance = fDistance;
        // Besides fixing the rotation, this rules out repairs, which `FocusFinish` starts only
        // when the rig looks at its target.
        m_bLookAtTarget = false;
        m_v3LookAtAngle = v3OffsetAngle;
    }
    CameraFollow::SetFollowTarget(target, bInstant);
}

void CameraFollow::SetFollowTarget(Ref<Transform> target, bool bInstant, Vector3 v3Direction, float fDistance,
                                   Vector3 v3LookAtOffsetPosition, Vector3 v3LookAtOffsetAngle) {
    if (target) {
        m_v3FollowDirection = v3Direction;
        m_fFollowDistance = fDistance;
        m_bLookAtTarget = m_bUseQuaternion = true;
        m_v3LookAtOffsetPosition = v3LookAtOffsetPosition;
        m_v3LookAtOffsetAngle = v3LookAtOffsetAngle;
    }
    // The qualified name bypasses virtual dispatch, so a subclass's override of the short form is
    // not called from here.
    CameraFollow::SetFollowTarget(target, bInstant);
}

}  // namespace vokri::DudoDod
