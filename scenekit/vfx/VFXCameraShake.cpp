/*
 * Moves and turns a camera for a limited time, then puts it back. The frame callbacks all lead to
 * `Step`, which captures the camera's pose once, waits out the delay, and passes the elapsed time
 * to `Shake` until the duration is reached and `End` restores the pose. `mStarted` tells whether
 * the start time is taken and `mEnabled` whether steps do anything. Resetting both begins a new
 * run without capturing the pose again.
 */
#include "scenekit/vfx/VFXCameraShake.h"

#include "platform/base/Noise.h"
#include "platform/base/Random.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"

namespace vokri::DudoDod::VFXKit {

using namespace engine;

void VFXCameraShake::Describe(Type<VFXCameraShake>& type) {
    using Self = VFXCameraShake;
    type.Base<VKBehaviour>()
        .Field("cameraType", &Self::cameraType)
        .Field("camera", &Self::camera)
        .Field("speed", &Self::speed)
        .Field("magnitude", &Self::magnitude)
        .Field("distanceForce", &Self::distanceForce)
        .Field("rotationDamper", &Self::rotationDamper)
        .Field("loopStyle", &Self::loopStyle)
        .Field("easeType", &Self::easeType)
        .Field("animationCurve", &Self::animationCurve)
        .Field("duration", &Self::duration)
        .Field("delay", &Self::delay)
        .Field("ignoreTimeScale", &Self::ignoreTimeScale)
        .Field("useEnable", &Self::useEnable)
        .Field("useFixedUpdate", &Self::useFixedUpdate)
        .Method("Play", &Self::Play)
        .Method("ResetToBeginning", &Self::ResetToBeginning);
}

const Ref<Camera>& VFXCameraShake::targetCmera() {
    if (!camera) camera = Camera::Main();
    return camera;
}

const Ref<Transform>& VFXCameraShake::cacheTransform() {
    // The lookup happens only while no transform is held, so assigning `camera` later has no
    // effect as long as the old transform exists.
    if (!mCacheTransform && targetCmera()) {
        mCacheTransform = camera->GetTransform();
        // The pose of a camera that is gone must not be forced on its successor.
        mPoseCached = false;
    }
    return mCacheTransform;
}

void VFXCameraShake::Play() {
    SetEnabled(true);
    // Needed even after enabling, since a component that was already enabled, or has `useEnable`
    // off, would otherwise not start anew.
    ResetToBeginning();
}

void VFXCameraShake::ResetToBeginning() {
    mStarted = false;
    mEnabled = true;
    ResetRun();
}

void VFXCameraShake::OnEnable() {
    if (useEnable && duration > 0 && loopStyle == LoopStyle::Once) ResetToBeginning();
    // `OnDisable` clears `mStarted`, so a component that was switched off may run again here even
    // without `useEnable`.
    if (!mStarted) mEnabled = true;
}

void VFXCameraShake::OnFirstFrame() {
    Step();
}

void VFXCameraShake::OnFixedStep() {
    if (useFixedUpdate) Step();
}

void VFXCameraShake::OnFrame() {
    if (!useFixedUpdate) Step();
}

void VFXCameraShake::CachePose() {
    mPoseCached = true;
    mCachePosition = mCacheTransform->Position();
    mCacheLocalAngle = mCacheTransform->EulerAngles();
    const Vector3 toEffect = GetTransform()->Position() - mCachePosition;
    mDirection = Normalized(toEffect);
    // With a `distanceForce` of 100 and the effect 25 away this is 1 - 0.25 = 0.75. A force of
    // zero gives 0 instead of a division by zero.
    mDistanceDamper = distanceForce == 0 ? 0 : 1 - Clamp01(glm::length(toEffect) / distanceForce);
    // Drawn once per captured pose, so repeated runs on one camera follow the same path through
    // the noise.
    mRandomStart = Random::Range(-1000.0f, 1000.0f);
    ResetRun();
}

void VFXCameraShake::ResetRun() {
    mOldAngle = {};
    mElapsed = 0;
    mTime = 0;
}

void VFXCameraShake::Step() {
    if (!mEnabled || !cacheTransform()) return;
    if (!mPoseCached) CachePose();

    const float now = ignoreTimeScale ? Time::UnscaledNow() : Time::Now();
    float deltaTime = ignoreTimeScale ? Time::UnscaledDelta() : Time::Delta();
    if (!mStarted) {
        mStarted = true;
        mStartTime = now + delay;
        // The frame in which the run begins adds no time, as that time passed before the start.
        deltaTime = 0;
    }
    if (now < mStartTime) return;

    // A run enabled again without a reset still carries the full time of the last one and would
    // end at once.
    if (loopStyle == LoopStyle::Once && mElapsed >= duration) ResetRun();
    // With a duration of zero this is false from the start, so `Shake` does not divide by it.
    if (mElapsed < duration) Shake(deltaTime);
    if (mElapsed >= duration) End();
}

void VFXCameraShake::Shake(float deltaTime) {
    mElapsed += deltaTime;
    const float t = mElapsed / duration;
    const float amplitude = easeType == EaseType::None
                                ? animationCurve.Evaluate(t)
                                : EaseManager::EasingFromType(0, 1, t, easeType) * mDistanceDamper;
    // The phase slows as the amplitude falls, so the swings get longer towards a faded end.
    mTime += deltaTime * amplitude;
    const float strength = amplitude * std::sin(mTime * speed) * magnitude;
    // The step is added to the current position, so movement from elsewhere survives during the
    // run. `End` sets an absolute position, which removes what has built up.
    mCacheTransform->SetPosition(mCacheTransform->Position() - mDirection * (deltaTime * strength / 2));
    Turn(t, strength);
}

void VFXCameraShake::Turn(float t, float strength) {
    // A turn that something else has given the camera stays with it.
    if (!Approximately(mCacheTransform->Rotation(), Euler(mCacheLocalAngle + mOldAngle)))
        mCacheLocalAngle = mCacheTransform->EulerAngles();

    constexpr Vector3 kBias{0.5f, 0.3f, 0.3f};
    // At a speed of 50 the sample point travels 5 units over a run.
    const float d = mRandomStart + t * speed / 10;
    const Vector3 noise{PerlinNoise(d + 1000, d + 1000), PerlinNoise(d, 0), PerlinNoise(0, d)};
    // A noise value of 0.5 becomes 0, and the bias lifts it to 0.5 on x. With a strength of 0.2
    // and a `rotationDamper` of 2 that is 0.2 degrees. The sum must be kept as set, because the
    // next call compares the camera with it.
    mOldAngle = (2.0f * noise - 1.0f + kBias) * strength * rotationDamper;
    mCacheTransform->SetEulerAngles(mCacheLocalAngle + mOldAngle);
}

void VFXCameraShake::End() {
    if (loopStyle == LoopStyle::Once) {
        if (!useEnable) SetEnabled(false);
        // Stops further steps until a reset or a new enable. The other loop styles skip this, so
        // they come back here at every step and set the pose again.
        mEnabled = false;
    }
    mCacheTransform->SetPosition(mCachePosition);
    mCacheTransform->SetEulerAngles(mCacheLocalAngle);
}

}  // namespace vokri::DudoDod::VFXKit
