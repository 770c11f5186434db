/*
 * Helpers for effects: timed removal with a notice to listeners, particles that turn against a
 * target, and a constant spin. The follower gathers the particle systems once, at creation,
 * together with their start rotations in degrees. Each frame it computes from those stored values
 * and not from the last result, so the target's angle never adds up.
 */
#include "scenekit/tools/ParticleScripts.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/World.h"

namespace vokri::GameBase::GameTools {
using namespace engine;

void ParticleDestroyer::Describe(Type<ParticleDestroyer>& type) {
    type.Base<Component>()
        .Field("delayTime", &ParticleDestroyer::delayTime)
        .Field("notifyTime", &ParticleDestroyer::notifyTime)
        .Field("destroyParticle", &ParticleDestroyer::destroyParticle);
}

void ParticleDestroyer::registEvent(DoEvent evt) {
    if (evt) m_doEvent.Add(std::move(evt));
}

void ParticleDestroyer::OnFirstFrame() {
    // An effect that is gone already must not cost the host its life.
    const auto destroy = [this] { Destroy(destroyParticle.WasSet() ? destroyParticle : Object()); };
    if (delayTime > 0) CallLater("Destroy", delayTime, destroy);
    // The listeners are called when the time is up, so one registered after the first frame but
    // before then is still told.
    if (notifyTime > 0) CallLater("Notify", notifyTime, [this] { m_doEvent(); });
}

void ParticleFollow::Describe(Type<ParticleFollow>& type) {
    type.Base<Component>().Field("m_transTarget", &ParticleFollow::m_transTarget);
}

void ParticleFollow::SetTarget(const Ref<Transform>& target, bool bUseLocal, int iSelfAxie, int iTargetAxie) {
    // A rejected call leaves the earlier target and axes in force.
    if (!target || iSelfAxie == 0 || iTargetAxie == 0) return;
    m_transTarget = target;
    m_bUseLocal = bUseLocal;
    m_iSelfAxie = iSelfAxie;
    m_iTargetAxie = iTargetAxie;
}

void ParticleFollow::OnCreate() {
    // Systems added below this object later are not followed.
    for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>())
        m_particles.push_back({system, system->startRotation * kRadToDeg});
}

void ParticleFollow::OnFrame() {
    if (!m_transTarget || m_iSelfAxie == 0 || m_iTargetAxie == 0) return;
    // Turns the axis number into a component index. Numbers other than 1 and 2 read z, whereas an
    // own axis outside 1 to 3 writes nothing.
    const int read = m_iTargetAxie == 1 ? 0 : m_iTargetAxie == 2 ? 1 : 2;
    for (const auto& [system, startDegrees] : m_particles) {
        if (!system) continue;
        // Repeated each frame, since a turning parent would otherwise carry the system along.
        if (!m_bUseLocal) system->GetTransform()->SetEulerAngles({0, 0, 0});
        if (m_iSelfAxie < 1 || m_iSelfAxie > 3) continue;
        const int written = m_iSelfAxie - 1;
        // Start rotations are in radians, angles in degrees: a start of 90 and a target at 30 give
        // 60 degrees, stored as about 1.047.
        system->startRotation[written] = (startDegrees[written] - m_transTarget->EulerAngles()[read]) * kDegToRad;
    }
}

void ParticleRotate::Describe(Type<ParticleRotate>& type) {
    type.Base<Component>()
        .Field("rotationSpeedX", &ParticleRotate::rotationSpeedX)
        .Field("rotationSpeedY", &ParticleRotate::rotationSpeedY)
        .Field("rotationSpeedZ", &ParticleRotate::rotationSpeedZ);
}

void ParticleRotate::OnFrame() {
    // At 360 degrees per second, a frame of 0.02 seconds turns the object by 7.2 degrees.
    GetTransform()->Rotate(Euler(Vector3(rotationSpeedX, rotationSpeedY, rotationSpeedZ) * Time::Delta()));
}

}  // namespace vokri::GameBase::GameTools
