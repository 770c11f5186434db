/*
 * Three components that overwrite their own transform frame by frame, from a camera or from a
 * stored pose. Each takes its starting values in the first frame, so a pose set before that is the
 * one that counts. Moves that other code makes to the same values last only until the next update.
 */
#include "scenekit/tools/FacingScripts.h"

#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"

namespace vokri::GameBase::GameTools {
using namespace engine;

void CTLLookAt::Describe(Type<CTLLookAt>& type) {
    type.Base<Component>()
        .Field("_Offset", &CTLLookAt::_Offset)
        .Field("_3DScale", &CTLLookAt::_3DScale)
        .Method("Reset", &CTLLookAt::Reset);
}

void CTLLookAt::Reset() {
    GetTransform()->SetLocalPosition(_posBirth);
}

void CTLLookAt::OnFirstFrame() {
    Transform& self = *GetTransform();
    _posBirth = self.LocalPosition();
    if (!_3DScale) self.SetLocalScale({Vector2(self.LocalScale()), 1});
}

void CTLLookAt::OnLateFrame() {
    if (!_updateEnabled) return;
    // The main camera is looked up anew each time, so a change of main camera is followed.
    const Ref<Camera> camera = _Camera ? _Camera : Camera::Main();
    if (!camera) return;

    Transform& self = *GetTransform();
    const Transform& eye = *camera->GetTransform();
    if (_Offset != 0) {
        // Starts from the first local position, carried along by the parent, and not from the
        // present one. Otherwise an offset of 2 would push the object 2 units further in every
        // frame.
        const Vector3 start = self.Parent() ? self.Parent()->TransformPoint(_posBirth) : _posBirth;
        // An orthographic camera looks along parallel lines, so its position does not matter, only
        // its direction.
        const Vector3 towardsCamera = camera->orthographic ? -eye.Forward() : Normalized(eye.Position() - start);
        self.SetPosition(start + towardsCamera * _Offset);
    }
    if (camera->orthographic)
        self.SetForward(-eye.Forward());
    else
        self.LookAt(eye.Position());
}

void LookAtCamera::Describe(Type<LookAtCamera>& type) {
    type.Base<Component>()
        .Field("cameraToLookAt", &LookAtCamera::cameraToLookAt)
        .Field("bClearYRotate", &LookAtCamera::bClearYRotate);
}

void LookAtCamera::OnFirstFrame() {
    if (!cameraToLookAt) cameraToLookAt = Camera::Main();
}

void LookAtCamera::OnFrame() {
    if (!cameraToLookAt) return;
    Transform& self = *GetTransform();
    self.LookAt(cameraToLookAt->GetTransform()->Position());
    // Angles of (20, 135, 0) become (20, 0, 0).
    if (bClearYRotate) self.SetEulerAngles(self.EulerAngles() * Vector3(1, 0, 1));
}

void HoldWorldPos::Describe(Type<HoldWorldPos>& type) {
    type.Base<Component>()
        .Field("m_bHoldPos", &HoldWorldPos::m_bHoldPos)
        .Field("m_bHoldRotation", &HoldWorldPos::m_bHoldRotation)
        .Field("m_bRuning", &HoldWorldPos::m_bRuning)
        .Method("StartHold", &HoldWorldPos::StartHold)
        .Method("StopHold", &HoldWorldPos::StopHold);
}

void HoldWorldPos::StartHold() {
    // Both values are stored whatever the flags say, so a flag that is set later brings back the
    // pose of this moment.
    m_v3WordPos = GetTransform()->Position();
    m_qWordRotation = GetTransform()->Rotation();
    m_bRuning = true;
}

void HoldWorldPos::RenewHold() {
    if (m_bRuning) StartHold();
}

void HoldWorldPos::OnFrame() {
    if (!m_bRuning) return;
    if (m_bHoldPos) GetTransform()->SetPosition(m_v3WordPos);
    if (m_bHoldRotation) GetTransform()->SetRotation(m_qWordRotation);
}

}  // namespace vokri::GameBase::GameTools
