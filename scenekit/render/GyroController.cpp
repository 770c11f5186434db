/*
 * Sums the gyroscope's rates into two running angles and blends the object's local rotation
 * towards the rest angles plus a limited copy of those sums. `Init` has to come before the first
 * unlocked `OnFrame`, since it finds the transform.
 */
#include "scenekit/render/GyroController.h"

#include "platform/device/Input.h"
#include "platform/scene/Transform.h"

namespace vokri::DudoDod {
using namespace engine;

namespace {

// Limits both directions alike: -5 with a limit of 4 gives -4.
float Limited(float tilt, float limit) {
    return Sign(tilt) * std::min(std::abs(tilt), limit);
}

}  // namespace

void GyroController::Describe(Type<GyroController>& type) {
    type.Base<Component>()
        .Field("mInitEuler", &GyroController::mInitEuler)
        .Field("mXRotateRateScale", &GyroController::mXRotateRateScale)
        .Field("mYRotateRateScale", &GyroController::mYRotateRateScale)
        .Field("mRestoreRate", &GyroController::mRestoreRate)
        .Field("mXMaxRotateRate", &GyroController::mXMaxRotateRate)
        .Field("mYMaxRotateRate", &GyroController::mYMaxRotateRate);
}

void GyroController::Init() {
    mTransform = GetTransform();
    mInitRotation = mTransform->LocalRotation();
    mInitEuler = EulerAnglesOf(mInitRotation);
    setLocked(false);
}

void GyroController::setLocked(bool locked) {
    Input::SetGyroscopeEnabled(!locked);
    mLocked = locked;
    // The transform is empty when this is called before `Init`. The sums are kept, so unlocking
    // resumes the earlier tilt.
    if (locked && mTransform) mTransform->SetLocalRotation(mInitRotation);
}

void GyroController::OnFrame() {
    if (mLocked) return;
    const Vector3 rate = Input::RotationRate();
    mXRotateRate += rate.x * mXRotateRateScale;
    mYRotateRate += rate.y * mYRotateRateScale;
    // The sums themselves stay unlimited: at 10 with a limit of 4, the tilt changes only after the
    // sum has dropped by more than 6.
    const Vector3 tilt{Limited(mXRotateRate, mXMaxRotateRate), Limited(mYRotateRate, mYMaxRotateRate), 0};
    mTransform->SetLocalRotation(Slerp(mTransform->LocalRotation(), Euler(mInitEuler + tilt), mRestoreRate));
}

}  // namespace vokri::DudoDod
