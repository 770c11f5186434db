/*
 * Keeps the play state and clock of a particle system without simulating particles. Public
 * commands go through `Command`, which picks the systems to reach, and on to `Enter`, the one
 * place where the state changes. `OnLateFrame` advances the clock while playing and ends a system
 * that does not loop.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/scene/World.h"

namespace vokri::engine {

void ParticleSystem::Describe(Type<ParticleSystem>& type) {
    type.Base<Component>()
        .Requires<ParticleRenderer>()
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnEnable", &ParticleSystem::playOnEnable)
        .Field("startDelay", &ParticleSystem::startDelay)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startRotation", &ParticleSystem::startRotation)
        .Field("separateRotationAxes", &ParticleSystem::separateRotationAxes)
        .Field("simulatesInWorld", &ParticleSystem::simulatesInWorld)
        .Field("emissionEnabled", &ParticleSystem::emissionEnabled)
        .Field("emissionRate", &ParticleSystem::emissionRate);
}

bool ParticleSystem::IsDrawn() const {
    const Ref<ParticleRenderer> renderer = GetComponent<ParticleRenderer>();
    return renderer && renderer->IsEnabled();
}

void ParticleSystem::Play(Children children) {
    Command(State::Playing, children);
}

void ParticleSystem::Pause(Children children) {
    Command(State::Paused, children);
}

void ParticleSystem::Stop(Children children) {
    Command(State::Stopped, children);
}

void ParticleSystem::Command(State state, Children children) {
    if (children == Children::Skip) return Enter(state);
    for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>()) system->Enter(state);
}

void ParticleSystem::Enter(State state) {
    if (state == State::Playing && !IsActiveAndEnabled()) return;
    // Pausing a stopped system leaves it stopped.
    if (state == State::Paused && !IsPlaying()) return;
    // Must be worked out before the state changes. With no delay, a duration of 5 and no looping,
    // `Play` at 3 seconds goes on, but at 6 it starts again from 0. A paused system resumes even
    // at 6.
    const bool startsOver = state == State::Playing && IsPlaying() && HasEndedEmission();
    if (startsOver || state == State::Stopped) m_elapsed = 0;
    m_state = state;
}

void ParticleSystem::OnEnable() {
    if (playOnEnable) Enter(State::Playing);
}

void ParticleSystem::OnLateFrame() {
    if (!IsPlaying()) return;
    m_elapsed += Time::Delta();
    // The last particle may appear at the very end of the emission: a delay of 1, a duration of 5
    // and a lifetime of 5 stop it at 11 seconds.
    if (!looping && m_elapsed >= startDelay + duration + startLifetime) Enter(State::Stopped);
}

void ParticleSystem::OnDisable() {
    Enter(State::Stopped);
}

}  // namespace vokri::engine
