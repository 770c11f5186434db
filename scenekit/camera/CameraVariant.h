#pragma once

#include "core/behaviour/GKBehaviour.h"

namespace vokri::engine {
class Camera;
}

namespace vokri::DudoDod {

/// The base of the camera rigs. A rig moves its own transform; the base decides when, and by which clock.
class CameraVariant : public GKBehaviour {
public:
    enum class UpdateMode : int32_t { FixedStep, Frame, LateFrame };

    static void Describe(engine::Type<CameraVariant>& type);

    /// Kept for the game logic; the motion does not need it.
    virtual Ref<engine::Camera> camera() const { return m_camera; }
    virtual void setCamera(const Ref<engine::Camera>& camera) { m_camera = camera; }
    /// Without it, the rig moves only when its owner calls `DoUpdate`.
    virtual bool hasLifecycle() const { return m_bHasLifecycle; }
    virtual void setHasLifecycle(bool hasLifecycle) { m_bHasLifecycle = hasLifecycle; }
    virtual bool ignoreTimeScale() const { return m_bIgnoreTimeScale; }
    virtual void setIgnoreTimeScale(bool ignore) { m_bIgnoreTimeScale = ignore; }
    UpdateMode updateMode() const { return m_updateMode; }
    void setUpdateMode(UpdateMode mode) { m_updateMode = mode; }
    virtual Ref<engine::Transform> cacheTransform() const;

    virtual void DoUpdate(float deltaTime) = 0;

protected:
    /// Looks along `look`, and then adds `offsetAngle` to the Euler angles of that rotation.
    static Quaternion LookAlong(Vector3 look, Vector3 offsetAngle);
    /// Does nothing once a listener has destroyed the rig.
    void JumpTo(Vector3 position, Quaternion rotation);

    void OnFixedStep() override { StepIn(UpdateMode::FixedStep); }
    void OnFrame() override { StepIn(UpdateMode::Frame); }
    void OnLateFrame() override { StepIn(UpdateMode::LateFrame); }

private:
    void StepIn(UpdateMode step);

    Ref<engine::Camera> m_camera;
    bool m_bHasLifecycle = true;
    UpdateMode m_updateMode = UpdateMode::LateFrame;
    bool m_bIgnoreTimeScale = false;
    mutable Ref<engine::Transform> m_cacheTransform;
};

}  // namespace vokri::DudoDod
