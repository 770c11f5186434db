#pragma once

#include "scenekit/camera/CameraFocus.h"

namespace vokri::DudoDod {

/// Stays at some direction and distance from a target whenever no focus is running.
///
/// With `repairFocus` and `lookAtTarget` on, the end of a focus starts a repair: a focus on the follow target that
/// flies the rig back and raises no events. It overwrites the stored focus settings. A flight back that `StopFocus`
/// causes is an ordinary focus, events included.
class CameraFollow : public CameraFocus {
public:
    static void Describe(engine::Type<CameraFollow>& type);

    virtual Ref<engine::Transform> tranFollow() const { return m_tranFollow; }
    virtual void setTranFollow(Ref<engine::Transform> target) { SetFollowTarget(target); }
    /// From the target to the camera, with length 1 or 0.
    virtual Vector3 followDirection() const { return engine::Normalized(m_v3FollowDirection); }
    virtual void setFollowDirection(Vector3 direction) { m_v3FollowDirection = direction; }
    /// Reads back within the two limits.
    float followDistance() const { return engine::Clamp(m_fFollowDistance, m_fMinDistance, m_fMaxDistance); }
    void setFollowDistance(float distance) { m_fFollowDistance = distance; }
    float minDistance() const { return m_fMinDistance; }
    void setMinDistance(float distance) { m_fMinDistance = distance; }
    float maxDistance() const { return m_fMaxDistance; }
    void setMaxDistance(float distance) { m_fMaxDistance = distance; }

    /// Otherwise the rig holds the rotation `loolAtAngle`.
    virtual bool lookAtTarget() const { return m_bLookAtTarget; }
    virtual void setLookAtTarget(bool look) { m_bLookAtTarget = look; }
    virtual Vector3 loolAtAngle() const { return m_v3LookAtAngle; }
    virtual void setLoolAtAngle(Vector3 degrees) { m_v3LookAtAngle = degrees; }
    /// Kept for the game logic; the motion does not read it.
    virtual bool useQuaternion() const { return m_bUseQuaternion; }
    virtual void setUseQuaternion(bool use) { m_bUseQuaternion = use; }
    virtual Vector3 lookAtOffsetPosition() const { return m_v3LookAtOffsetPosition; }
    virtual void setLookAtOffsetPosition(Vector3 offset) { m_v3LookAtOffsetPosition = offset; }
    virtual Vector3 lookAtOffsetAngle() const { return m_v3LookAtOffsetAngle; }
    virtual void setLookAtOffsetAngle(Vector3 degrees) { m_v3LookAtOffsetAngle = degrees; }

    /// The blend rate of the rotation, and of the position unless that is damped.
    virtual float followVelocity() const { return m_fFollowVelocity; }
    virtual void setFollowVelocity(float velocity) { m_fFollowVelocity = velocity; }
    /// Counts only in `UpdateMode::LateFrame`.
    virtual bool smoothDamp() const { return m_bSmoothDamp; }
    virtual void setSmoothDamp(bool damp) { m_bSmoothDamp = damp; }
    virtual float followSmoothTime() const { return m_fFollowSmoothTime; }
    virtual void setFollowSmoothTime(float seconds) { m_fFollowSmoothTime = seconds; }
    virtual bool repairFocus() const { return m_bRepairFocus; }
    virtual void setRepairFocus(bool repair) { m_bRepairFocus = repair; }

    void DoUpdate(float deltaTime) override;
    // Called from a finished listener, either of these two calls the repair off.
    void FocusImmediate() override;
    void StopFocus(bool bSetPosition, bool bExcuteFinished) override;
    void FocusSuccess() override;
    void FocusFinish() override;

    /// Completes a running focus and jumps to the follow pose, which is the origin without a target.
    virtual void FollowImmediate();
    virtual Vector3 GetFollowPosition() const;
    virtual Quaternion GetFollowRotation(Vector3 v3EndPosition) const;

    /// Ignores an empty target. The other forms store it and do nothing more.
    virtual void SetFollowTarget(Ref<engine::Transform> target);
    virtual void SetFollowTarget(Ref<engine::Transform> target, bool bInstant);
    /// Follows with a fixed rotation.
    virtual void SetFollowTarget(Ref<engine::Transform> target, bool bInstant, Vector3 v3Direction, float fDistance,
                                 Vector3 v3OffsetAngle);
    /// Follows looking at the target.
    virtual void SetFollowTarget(Ref<engine::Transform> target, bool bInstant, Vector3 v3Direction, float fDistance,
                                 Vector3 v3LookAtOffsetPosition, Vector3 v3LookAtOffsetAngle);

private:
    Ref<engine::Transform> m_tranFollow;
    Vector3 m_v3FollowDirection{0};
    float m_fFollowDistance = 22.5f;
    float m_fMinDistance = 0;
    float m_fMaxDistance = engine::kInfinity;
    bool m_bLookAtTarget = false;
    Vector3 m_v3LookAtAngle{0};
    bool m_bUseQuaternion = false;
    Vector3 m_v3LookAtOffsetPosition{0};
    Vector3 m_v3LookAtOffsetAngle{0};
    float m_fFollowVelocity = 10;
    bool m_bSmoothDamp = true;
    float m_fFollowSmoothTime = 0;
    bool m_bRepairFocus = false;

    Vector3 m_v3CurrentVelocity{0};
    bool m_bRepairing = false;
    bool m_bCanRepair = false;  ///< Set around the finished event, so that a listener can clear it.
};

}  // namespace vokri::DudoDod
