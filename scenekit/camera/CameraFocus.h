#pragma once

#include "scenekit/camera/CameraVariant.h"

namespace vokri::DudoDod {

/// Flies to a point at some direction and distance from a target or a position, looks at it, holds for a while and
/// ends. A focus whose target is lost flies on to the origin.
///
/// Listeners run inside the rig's steps and may start or stop focuses. That is why the operations that start one take
/// everything by value: the caller may be passing fields that a listener is about to overwrite.
class CameraFocus : public CameraVariant {
public:
    enum class FocusType : int32_t { None, FocusTarget, FocusPosition };
    using OnFocusSucceedEvent = Event<>;
    using OnFocusFinishedEvent = Event<>;

    static void Describe(engine::Type<CameraFocus>& type);

    virtual FocusType focusType() const { return m_focusType; }
    virtual void setFocusType(FocusType type) { m_focusType = type; }
    // Setting either of these two starts a focus.
    virtual Ref<engine::Transform> tranFocus() const { return m_tranFocus; }
    virtual void setTranFocus(Ref<engine::Transform> target) { SetFocusTarget(target); }
    virtual Vector3 focusPosition() const { return m_v3FocusPosition; }
    virtual void setFocusPosition(Vector3 pos) { SetFocusPosition(pos); }

    /// From what is looked at to the camera, with length 1 or 0.
    virtual Vector3 focusDirection() const { return engine::Normalized(m_v3FocusDirection); }
    virtual void setFocusDirection(Vector3 direction) { m_v3FocusDirection = direction; }
    virtual float focusDistance() const { return m_fFocusDistance; }
    virtual void setFocusDistance(float distance) { m_fFocusDistance = distance; }
    /// Shifts the point that is looked at.
    virtual Vector3 focusOffsetPosition() const { return m_v3FocusOffsetPosition; }
    virtual void setFocusOffsetPosition(Vector3 offset) { m_v3FocusOffsetPosition = offset; }
    virtual Vector3 focusOffsetAngle() const { return m_v3FocusOffsetAngle; }
    virtual void setFocusOffsetAngle(Vector3 degrees) { m_v3FocusOffsetAngle = degrees; }
    /// The share of the remaining way that a step covers, per second.
    virtual float focusVelocity() const { return m_fFocusVelocity; }
    virtual void setFocusVelocity(float velocity) { m_fFocusVelocity = velocity; }
    /// How long the rig holds after arriving.
    virtual float focusWaitTime() const { return m_fFocusWaitTime; }
    virtual void setFocusWaitTime(float seconds) { m_fFocusWaitTime = seconds; }

    /// Raised on arrival.
    virtual OnFocusSucceedEvent& onFocusSucceed() { return m_onFocusSucceed; }
    virtual void setOnFocusSucceed(OnFocusSucceedEvent event) { m_onFocusSucceed = std::move(event); }
    /// Raised when the hold is over, or when another focus takes this one's place.
    virtual OnFocusFinishedEvent& onFocusFinished() { return m_onFocusFinished; }
    virtual void setOnFocusFinished(OnFocusFinishedEvent event) { m_onFocusFinished = std::move(event); }

    void DoUpdate(float deltaTime) override;

    /// Arrives now, if a focus is running.
    virtual void FocusImmediate();
    /// With `bSetPosition` the rig arrives first; with `bExcuteFinished` the finished event is raised.
    virtual void StopFocus(bool bSetPosition, bool bExcuteFinished);
    virtual void FocusBegin();
    virtual void FocusSuccess();
    virtual void FocusFinish();

    /// Where the flight ends.
    virtual Vector3 GetFocusPosition() const;
    virtual Quaternion GetFocusRotation(Vector3 v3EndPosition) const;

    // The short forms reuse the stored settings and ignore an empty target. The full form stores even an empty one.
    virtual void SetFocusTarget(Ref<engine::Transform> target);
    virtual void SetFocusTarget(Ref<engine::Transform> target, bool bInstant);
    virtual void SetFocusTarget(Ref<engine::Transform> target, bool bInstant, Vector3 v3Direction, float fDistance,
                                float fWaitTime, Vector3 v3FocusOffsetPosition, Vector3 v3FocusOffsetAngle);
    virtual void SetFocusPosition(Vector3 pos);
    virtual void SetFocusPosition(Vector3 pos, bool bInstant);
    virtual void SetFocusPosition(Vector3 pos, bool bInstant, Vector3 v3Direction, float fDistance, float fWaitTime,
                                  Vector3 v3FocusOffsetPosition, Vector3 v3FocusOffsetAngle);

protected:
    bool IsFocusing() const { return m_bFocusing; }
    // The changes of state, without their events.
    void MarkArrived();
    void MarkIdle();

    void OnDestroy() override;

private:
    std::optional<Vector3> LookPoint() const;
    void Hold(float deltaTime);
    /// Ends a running focus and begins the next with these settings. The caller says what to look at.
    void Redirect(Vector3 direction, float distance, float waitTime, Vector3 offsetPosition, Vector3 offsetAngle);

    FocusType m_focusType = FocusType::None;
    Ref<engine::Transform> m_tranFocus;
    Vector3 m_v3FocusPosition{0};
    Vector3 m_v3FocusDirection{0};
    float m_fFocusDistance = 22.5f;
    Vector3 m_v3FocusOffsetPosition{0};
    Vector3 m_v3FocusOffsetAngle{0};
    float m_fFocusVelocity = 10;
    float m_fFocusWaitTime = 2;
    OnFocusSucceedEvent m_onFocusSucceed;
    OnFocusFinishedEvent m_onFocusFinished;

    float m_fCurrFocusWaitTime = 0;
    bool m_bFocusing = false;      ///< Flying or holding.
    bool m_bFocusSucceed = false;  ///< Holding.
};

}  // namespace vokri::DudoDod
