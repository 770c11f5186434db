/*
 * Treats the particle systems on and below an object as one effect with a common length. The first
 * enable walks the hierarchy, adds up the delays on the way down, and derives the total duration
 * and whether the effect loops. Playing, pausing and stopping then go to the entries found valid.
 * A countdown in `OnFrame` restarts a looping effect, or stops it or switches its object off when
 * its time is over.
 */
#include "scenekit/vfx/VFXParticleController.h"

#include <algorithm>

#include "platform/render/ParticleSystem.h"
#include "platform/scene/World.h"

namespace vokri::DudoDod::VFXKit {

using namespace engine;

namespace {

Ref<ParticleSystem> DrawnSystemOf(const Transform& transform) {
    const Ref<ParticleSystem> system = transform.GetComponent<ParticleSystem>();
    return system && system->IsDrawn() ? system : nullptr;
}

Ref<Delay> EnabledDelayOf(const Transform& transform) {
    const Ref<Delay> delay = transform.GetComponent<Delay>();
    return delay && delay->IsEnabled() ? delay : nullptr;
}

}  // namespace

float VFXHelper::GetParticleSystemDuration(const Ref<ParticleSystem>& particleSystem) {
    if (!particleSystem || !particleSystem->emissionEnabled) return 0;
    const ParticleSystem& system = *particleSystem;
    if (system.looping) return kEndless;
    const float life =
        system.emissionRate <= 0 ? system.startLifetime : std::max(system.duration, system.startLifetime);
    return std::max(system.startDelay + life, 0.0f);
}

float VFXHelper::GetParticleSystemDuration(const Ref<Transform>& tran) {
    return tran ? GetParticleSystemDuration(tran->GetComponent<ParticleSystem>()) : 0;
}

Particle::Particle(const Ref<Transform>& tran, const Ref<Delay>& delay, const Ref<ParticleSystem>& particleSystem,
                   float parentDelayTime)
    : tran(tran), delay(delay), parentDelayTime(parentDelayTime), particleSystem(particleSystem) {
    if (particleSystem && particleSystem->IsDrawn()) {
        loop = particleSystem->looping;
        particleDuration = VFXHelper::GetParticleSystemDuration(particleSystem);
    }

    const bool delayed = delay && delay->IsEnabled();
    // A delayed showing pushes the start back: with 1 second from the parent, 2 of its own and a
    // system of 3, the delay is 3 and the end is at 6.
    if (!delayed || delay->delayType() == Delay::DelayType::DelayShow) {
        selfDelayTime = delayed ? delay->delayTime() : 0;
        delayTime = selfDelayTime + parentDelayTime;
        duration = loop ? kEndless : delayTime + particleDuration;
    } else if (delay->delayType() == Delay::DelayType::DelayHide) {
        selfDelayTime = delayTime = parentDelayTime;
        // Hiding sets the end whatever the system does, even for a looping one. With 2 seconds of
        // its own and 1 from the parent, the element starts at 1 and is over at 3.
        duration = delay->delayTime() + parentDelayTime;
    }
}

bool Particle::IsPlaying() const {
    return particleSystem && particleSystem->IsPlaying();
}

void Particle::Play() const {
    if (particleSystem) particleSystem->Play();
}

void Particle::Pause() const {
    if (particleSystem) particleSystem->Pause();
}

void Particle::Stop() const {
    if (particleSystem) particleSystem->Stop();
}

void VFXParticleController::Describe(Type<VFXParticleController>& type) {
    using Self = VFXParticleController;
    type.Base<VKBehaviour>()
        .Field("m_bAutoDiabled", &Self::m_bAutoDiabled)
        .Field("m_bAutoStop", &Self::m_bAutoStop)
        .Field("m_bCustomDuration", &Self::m_bCustomDuration)
        .Field("m_fCustomDuration", &Self::m_fCustomDuration)
        .Field("m_fAutoDuration", &Self::m_fAutoDuration)
        .Field("m_bLoop", &Self::m_bLoop)
        .Method("UpdateParticles", &Self::UpdateParticles)
        .Method("Play", &Self::Play)
        .Method("Pause", &Self::Pause)
        .Method("Stop", &Self::Stop);
}

void VFXParticleController::UpdateParticles() {
    // Later enables see this flag and reuse the list, so after a change in the hierarchy this
    // method has to be called again.
    m_bEnabled = true;
    CollectParticles();
    CalculateDuration();
}

void VFXParticleController::Play(bool bLoop) {
    // Only a looping play rewinds the countdown. For the automatic stop and switching off,
    // `OnEnable` sets it.
    if (bLoop) m_fPlayTime = duration();
    std::ranges::for_each(m_listValidParticles, &Particle::Play);
}

void VFXParticleController::Pause() {
    std::ranges::for_each(m_listValidParticles, &Particle::Pause);
}

void VFXParticleController::Stop() {
    std::ranges::for_each(m_listValidParticles, &Particle::Stop);
}

void VFXParticleController::OnEnable() {
    if (!m_bEnabled) UpdateParticles();
    Play(m_bLoop);
    if (m_bAutoDiabled || m_bAutoStop) m_fPlayTime = duration();
}

void VFXParticleController::OnFrame() {
    // A countdown at or below zero is at rest, so the end is handled once.
    if (!(m_bLoop || m_bAutoDiabled || m_bAutoStop) || m_fPlayTime <= 0) return;
    m_fPlayTime -= Time::Delta();
    if (m_fPlayTime > 0) return;
    // Looping takes precedence: the countdown starts again, and neither the stop nor the switching
    // off below is reached.
    if (m_bLoop) return Play(true);

    m_fPlayTime = 0;
    if (m_bAutoStop) Stop();
    if (m_bAutoDiabled) Object()->SetActive(false);
}

void VFXParticleController::CollectParticles() {
    const Ref<Transform> root = GetTransform();
    m_listParticles.clear();
    // The root goes in without a delay component, so one on the root object does not count.
    if (Object()->IsActiveSelf()) m_listParticles.emplace_back(root, nullptr, DrawnSystemOf(*root), 0);
    CollectBelow(*root, 0);

    m_listValidParticles.clear();
    std::ranges::copy_if(m_listParticles, std::back_inserter(m_listValidParticles), &Particle::IsValid);
    std::ranges::stable_sort(m_listValidParticles, std::greater(), [](const Particle& element) {
        // The longest come first and endless ones before those. Mapping to infinity keeps the
        // order independent of the value of `kEndless`, and equal durations stay in the order they
        // were collected.
        return element.duration == kEndless ? kInfinity : element.duration;
    });
}

void VFXParticleController::CollectBelow(const Transform& parent, float inheritedDelay) {
    for (const Ref<Transform>& child : parent.Children()) {
        // An inactive child takes its whole subtree out of the effect.
        if (!child->Object()->IsActiveSelf()) continue;
        const Particle element(child, EnabledDelayOf(*child), DrawnSystemOf(*child), inheritedDelay);
        // Descendants inherit the summed delay: below a child shown after 1 second, a grandchild
        // with a delay of 2 starts at 3. The child itself is listed after its descendants.
        CollectBelow(*child, element.delayTime);
        m_listParticles.push_back(element);
    }
}

void VFXParticleController::CalculateDuration() {
    m_fAutoDuration = 0;
    // An empty list leaves `m_bLoop` as it was set, whereas otherwise the elements decide it.
    if (m_listValidParticles.empty()) return;
    for (const Particle& element : m_listValidParticles) {
        // Looping alone is not enough, as a looping system that is hidden after a time has a
        // finite duration. One endless element makes the whole effect endless; otherwise the
        // longest counts, so 6 and 3 give 6.
        m_bLoop = element.loop && element.duration == kEndless;
        m_fAutoDuration = m_bLoop ? kEndless : std::max(m_fAutoDuration, element.duration);
        if (m_bLoop) return;
    }
}

}  // namespace vokri::DudoDod::VFXKit
