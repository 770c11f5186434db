/*
 * Lets one of the engine's three update callbacks through to the rig's own `DoUpdate`. Each
 * callback hands its mode to `StepIn`, and only the one equal to `m_updateMode` goes on. A derived
 * rig can then place itself with `JumpTo`, which works on the cached transform.
 */
#include "scenekit/camera/CameraVariant.h"

#include "platform/render/Camera.h"
#include "platform/scene/World.h"

namespace vokri::DudoDod {
using namespace engine;

void CameraVariant::Describe(Type<CameraVariant>& type) {
    type.Base<GKBehaviour>()
        .Field("m_camera", &CameraVariant::m_camera)
        .Field("m_updateMode", &CameraVariant::m_updateMode)
        .Field("m_bIgnoreTimeScale", &CameraVariant::m_bIgnoreTimeScale);
}

Ref<Transform> CameraVariant::cacheTransform() const {
    // Looked up on first use. A destroyed rig that has none cached gives back an empty reference,
    // which `JumpTo` checks for.
    if (!m_cacheTransform && !IsDestroyed()) m_cacheTransform = GetTransform();
    return m_cacheTransform;
}

Quaternion CameraVariant::LookAlong(Vector3 look, Vector3 offsetAngle) {
    return Euler(EulerAnglesOf(LookRotation(look)) + offsetAngle);
}

void CameraVariant::JumpTo(Vector3 position, Quaternion rotation) {
    const Ref<Transform> rig = cacheTransform();
    if (!rig) return;
    rig->SetPosition(position);
    rig->SetRotation(rotation);
}

void CameraVariant::StepIn(UpdateMode step) {
    if (m_bHasLifecycle && m_updateMode == step) DoUpdate(m_bIgnoreTimeScale ? Time::UnscaledDelta() : Time::Delta());
}

}  // namespace vokri::DudoDod
