#pragma once

#include "core/behaviour/UKBehaviour.h"

namespace vokri::engine {
class Camera;
}

namespace vokri::DudoDod::UIWidgetKit {

/// Flies its element to a world point, or to a target that may move meanwhile, in a given time or at a given screen
/// speed. It runs in scaled time, late in the frame. Set it up through the properties, then call `BeginTween`.
class UITweenToTarget2D : public UKBehaviour {
public:
    using FinishedEvent = Event<>;
    using TriggerEvent = Event<>;
    using LoseEvent = Event<>;

    static void Describe(engine::Type<UITweenToTarget2D>& type);

    /// Empty for an overlay canvas.
    const Ref<engine::Camera>& uiCamera() const { return m_uiCamera; }
    void setUiCamera(const Ref<engine::Camera>& camera) { m_uiCamera = camera; }
    const Ref<engine::Transform>& tranTarget() const { return m_tranTarget; }
    void setTranTarget(const Ref<engine::Transform>& target) { m_tranTarget = target; }
    /// Added to a target's position, but not to `targetPos`.
    Vector3 offset2D() const { return m_v3Offset2D; }
    void setOffset2D(Vector3 offset) { m_v3Offset2D = offset; }
    /// The end of a flight without a target.
    Vector3 targetPos() const { return m_v3TargetPos; }
    void setTargetPos(Vector3 pos) { m_v3TargetPos = pos; }

    float duration() const { return m_fDuration; }
    void setDuration(float seconds) { m_fDuration = seconds; }
    /// In screen pixels per second. When positive, it takes the place of the duration.
    float velocity() const { return m_fVelocity; }
    void setVelocity(float velocity) { m_fVelocity = velocity; }
    /// Flies round `controlPoint` instead of straight.
    bool arc() const { return m_bArc; }
    void setArc(bool arc) { m_bArc = arc; }
    Vector3 controlPoint() const { return m_v3ControlPoint; }
    void setControlPoint(Vector3 point) { m_v3ControlPoint = point; }
    /// Stays on the target after arriving.
    bool follow() const { return m_bFollow; }
    void setFollow(bool follow) { m_bFollow = follow; }
    /// In world units; `onTrigger` is never raised unless it is positive.
    float triggerDistance() const { return m_fTriggerDistance; }
    void setTriggerDistance(float distance) { m_fTriggerDistance = distance; }

    // Each is raised once in a flight at most: on arrival, on coming near, and when the target is destroyed.
    FinishedEvent& onFinished() { return m_onFinished; }
    void setOnFinished(FinishedEvent event) { m_onFinished = std::move(event); }
    TriggerEvent& onTrigger() { return m_onTrigger; }
    void setOnTrigger(TriggerEvent event) { m_onTrigger = std::move(event); }
    LoseEvent& onLose() { return m_onLose; }
    void setOnLose(LoseEvent event) { m_onLose = std::move(event); }

    /// Logs an error and changes nothing unless the duration or the velocity is positive.
    virtual void BeginTween(float fDelay);
    virtual void BeginTween() { BeginTween(0); }
    /// Enabling the component resumes the flight.
    virtual void StopTween() { SetEnabled(false); }
    /// Forgets the flight, its settings and its listeners. The camera, `arc` and `follow` stay.
    virtual void ResetTween();

    /// Where the target appears in the UI's world; the origin without one.
    virtual Vector3 targetPosition() const;
    virtual void UpdateEndPosition();
    virtual void UpdateDuration();
    /// `fRate` goes from 0 at the start to 1 at the end.
    virtual void UpdatePosition(float fRate);
    virtual Vector3 GetPosition(float fRate) const;

    virtual void ExecuteFinished();
    virtual void ExecuteTrigger() { m_onTrigger(); }
    virtual void ExecuteLose();

protected:
    void OnLateFrame() override;
    void OnDestroy() override { RemoveListeners(); }

    Vector3 m_v3End{0};

private:
    bool StaysOnTarget() const { return m_bFollow && m_tranTarget; }
    void Halt();
    void RemoveListeners();

    Ref<engine::Camera> m_uiCamera;
    Ref<engine::Transform> m_tranTarget;
    Vector3 m_v3Offset2D{0};
    Vector3 m_v3TargetPos{0};
    float m_fDuration = -1;
    float m_fVelocity = -1;
    bool m_bArc = false;
    Vector3 m_v3ControlPoint{0};
    bool m_bFollow = false;
    float m_fTriggerDistance = -1;
    FinishedEvent m_onFinished;
    TriggerEvent m_onTrigger;
    LoseEvent m_onLose;

    bool m_bRuning = false;
    float m_fAllDuration = 0;
    float m_fCurDuration = 0;  ///< Negative during the delay.
    Vector3 m_v3Begin{0};
    bool m_bHasCallTrigger = false;
    bool m_bHasArrived = false;
    bool m_bFollowTarget = false;  ///< This flight began with a target.
    float m_fRate = 0;
};

/// Flies to where an object of the 3D scene appears on the screen.
class UITweenToTarget3D : public UITweenToTarget2D {
public:
    static void Describe(engine::Type<UITweenToTarget3D>& type);

    /// The camera that shows the target.
    const Ref<engine::Camera>& targetCamera() const { return m_targetCamera; }
    void setTargetCamera(const Ref<engine::Camera>& camera) { m_targetCamera = camera; }
    /// Added to the target's position in the scene.
    Vector3 offset3D() const { return m_v3Offset3D; }
    void setOffset3D(Vector3 offset) { m_v3Offset3D = offset; }

    Vector3 targetPosition() const override;
    void UpdateEndPosition() override;

private:
    Vector2 SceneToUi(Vector3 point) const;

    Ref<engine::Camera> m_targetCamera;
    Vector3 m_v3Offset3D{0};
};

}  // namespace vokri::DudoDod::UIWidgetKit
