/*
 * Moves a rig each frame by one of three rules and then copies its position to the camera. The
 * public calls mostly record state, which `OnFrame` reads in a fixed order; just the instant forms
 * of `SetTarget` and `setFocusingTime` move the rig at once, and the camera catches up in the next
 * frame. Following and the fixed point cover a share of the remaining gap, so they slow down near
 * the goal, while a focus moves at a steady speed.
 */
#include "scenekit/tools/CameraFollow.h"

#include "platform/scene/World.h"

namespace vokri::GameBase::GameTools {
using namespace engine;

namespace {

constexpr float kArrivalDistance = 0.1f;

}  // namespace

void CameraFollow::Describe(Type<CameraFollow>& type) {
    type.Base<Component>()
        .Field("relationCamera", &CameraFollow::relationCamera)
        .Field("target", &CameraFollow::target)
        .Field("deviation", &CameraFollow::deviation)
        .Field("focusPos", &CameraFollow::focusPos)
        .Field("focusTime", &CameraFollow::focusTime)
        .Field("focusSpeed", &CameraFollow::focusSpeed)
        .Method("RemoveTarget", &CameraFollow::RemoveTarget)
        .Method("setFocusingOver", &CameraFollow::setFocusingOver);
}

void CameraFollow::SetTarget(const Ref<Transform>& newTarget, bool bInstant) {
    target = newTarget;
    if (bInstant && target) GetTransform()->SetPosition(target->Position() + deviation);
}

void CameraFollow::RemoveTarget() {
    target = nullptr;
    isTargetPos = false;
}

void CameraFollow::FocusTargetPos(Vector3 pos, float speed) {
    isTargetPos = speed > 0;
    if (!isTargetPos) return;
    targetPos = pos;
    targetPosSpeed = speed;
}

// The clock starts with this call, so the way to the close-up counts too: from 20 units off at
// speed 10, a focus of 1 second ends about halfway.
void CameraFollow::setFocusingTime(float seconds, bool isProcess, float speed) {
    isFocusing = true;
    focusTime = seconds;
    focusSpeed = speed;
    startFocusTime = Time::Real();
    // `StepFocus` takes the timed branch only while there is no callback.
    focusLuaMethod = nullptr;
    if (!isProcess && target) GetTransform()->SetPosition(target->Position() + focusPos);
}

void CameraFollow::setFocusingLua(DelegateLuaMethod luaMethod, std::any self, std::any parame, float speed) {
    focusLuaMethod = std::move(luaMethod);
    luaSelf = std::move(self);
    luaParame = std::move(parame);
    isFocusing = true;
    // Arms the callback again, even when this call comes from within the previous one.
    focusWait = false;
    focusSpeed = speed;
}

void CameraFollow::setFocusingOver() {
    isFocusing = focusWait = false;
    focusLuaMethod = nullptr;
}

void CameraFollow::OnFrame() {
    if (isTargetPos)
        BlendTowards(targetPos + deviation, targetPosSpeed);
    else if (!target)
        return;
    else if (isFocusing)
        StepFocus();
    else
        BlendTowards(target->Position() + deviation, FLOOW_SPEED);

    // The focus callback may have destroyed the rig.
    if (relationCamera && !IsDestroyed()) relationCamera->SetPosition(GetTransform()->Position());
}

void CameraFollow::BlendTowards(Vector3 point, float rate) {
    const Ref<Transform> trans = GetTransform();
    // With a frame of 0.02 s and a rate of 5, the rig covers a tenth of the gap.
    trans->SetPosition(Lerp(trans->Position(), point, Time::Delta() * rate));
}

void CameraFollow::StepFocus() {
    const Ref<Transform> trans = GetTransform();
    const Vector3 closeUp = target->Position() + focusPos;
    trans->SetPosition(MoveTowards(trans->Position(), closeUp, Time::Delta() * focusSpeed));

    if (!focusLuaMethod) {
        if (Time::Real() - startFocusTime >= focusTime) isFocusing = false;
    } else if (!focusWait && glm::distance(trans->Position(), closeUp) < kArrivalDistance) {
        // The callback may start another focus, which resets the flag and replaces the arguments.
        focusWait = true;
        // The delegate takes references, so it gets copies that last until it returns.
        focusLuaMethod(std::any(luaSelf), std::any(luaParame));
    }
}

}  // namespace vokri::GameBase::GameTools
