#pragma once

#include "scenekit/tween/TweenerEase.h"
#include "scenekit/vfx/VKBehaviour.h"

namespace vokri::engine {
class Camera;
}  // namespace vokri::engine

namespace vokri::DudoDod::VFXKit {

/// Shakes a camera when its effect starts: the camera swings along the line to the effect while noise turns it. At
/// the end of every run it returns to the position it had at the component's first frame. Idle without a camera.
class VFXCameraShake : public VKBehaviour {
public:
    /// `Loop` and `PingPong` do not repeat the shake: after one run they hold the camera in place.
    enum class LoopStyle : int32_t { Once, Loop, PingPong };

    static void Describe(engine::Type<VFXCameraShake>& type);

    /// `camera`, which becomes the main camera when it is not set.
    const Ref<engine::Camera>& targetCmera();
    const Ref<engine::Transform>& cacheTransform();

    /// Enables the component and starts a new run.
    void Play();
    void ResetToBeginning();

    int cameraType = 0;  ///< For callers only.
    Ref<engine::Camera> camera;
    float speed = 50;
    float magnitude = 1;
    float distanceForce = 100;  ///< The distance at which an eased shake has faded to nothing.
    float rotationDamper = 2;   ///< In degrees.
    LoopStyle loopStyle = LoopStyle::Once;
    /// The amplitude over the run. `None` takes `animationCurve`, which distance does not weaken.
    EaseType easeType = EaseType::None;
    engine::Curve animationCurve{{{0, 1}, {1, 0}}};
    float duration = 0.5f;
    float delay = 0;
    bool ignoreTimeScale = true;
    /// Shakes again at every enable, and stays enabled at the end.
    bool useEnable = true;
    bool useFixedUpdate = false;

protected:
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnFixedStep() override;
    void OnFrame() override;
    void OnDisable() override { mStarted = false; }

private:
    void CachePose();
    void ResetRun();
    void Step();
    void Shake(float deltaTime);
    void Turn(float t, float strength);
    void End();

    bool mStarted = false;  ///< The run has taken its start time.
    bool mEnabled = true;   ///< The run is not over.
    bool mPoseCached = false;
    float mStartTime = 0;
    Ref<engine::Transform> mCacheTransform;
    Vector3 mCachePosition;
    Vector3 mCacheLocalAngle;  ///< The camera's rotation in the world without the shake.
    Vector3 mOldAngle;         ///< What the shake has added to that.
    Vector3 mDirection;
    float mElapsed = 0;
    float mTime = 0;  ///< The phase, which advances with the amplitude.
    float mRandomStart = 0;
    float mDistanceDamper = 0;
};

}  // namespace vokri::DudoDod::VFXKit
