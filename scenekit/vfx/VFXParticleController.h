#pragma once

#include "scenekit/animation/Delay.h"
#include "scenekit/vfx/VKBehaviour.h"

namespace vokri::engine {
class ParticleSystem;
}  // namespace vokri::engine

namespace vokri::DudoDod::VFXKit {

/// The duration of something that never ends by itself.
inline constexpr float kEndless = -1;

namespace VFXHelper {

/// Seconds until its particles are gone: `kEndless` when it loops, 0 when it is absent or does not emit.
float GetParticleSystemDuration(const Ref<engine::ParticleSystem>& particleSystem);
/// The same for the system on that object.
float GetParticleSystemDuration(const Ref<engine::Transform>& tran);

}  // namespace VFXHelper

/// When one object of an effect starts and ends, in seconds after the start of the effect.
struct Particle {
    Particle(const Ref<engine::Transform>& tran, const Ref<Delay>& delay,
             const Ref<engine::ParticleSystem>& particleSystem, float parentDelayTime);

    bool HasDelay() const { return static_cast<bool>(delay); }
    bool HasParticleSystem() const { return static_cast<bool>(particleSystem); }
    bool IsValid() const { return HasDelay() || HasParticleSystem(); }
    bool IsPlaying() const;

    void Play() const;
    void Pause() const;
    void Stop() const;

    float delayTime = 0;  ///< Its start.
    float duration = 0;   ///< Its end, or `kEndless`.
    Ref<engine::Transform> tran;
    Ref<Delay> delay;
    float parentDelayTime = 0;
    float selfDelayTime = 0;
    Ref<engine::ParticleSystem> particleSystem;
    float particleDuration = 0;
    bool loop = false;
};

/// Plays the particle systems of an effect together, and replays, stops or hides the effect when its time is up.
/// It looks at the subtree at its first enable, and again only in `UpdateParticles`.
class VFXParticleController : public VKBehaviour {
public:
    static void Describe(engine::Type<VFXParticleController>& type);

    bool autoDiabled() const { return m_bAutoDiabled; }
    void setAutoDiabled(bool disable) { m_bAutoDiabled = disable; }
    bool autoStop() const { return m_bAutoStop; }
    void setAutoStop(bool stop) { m_bAutoStop = stop; }
    bool customDuration() const { return m_bCustomDuration; }
    void setCustomDuration(bool custom) { m_bCustomDuration = custom; }
    /// Collecting overwrites it with whether the effect is endless, unless the effect is empty.
    bool loop() const { return m_bLoop; }
    void setLoop(bool loop) { m_bLoop = loop; }

    float duration() const { return m_bCustomDuration ? m_fCustomDuration : m_fAutoDuration; }
    /// Counts only with `customDuration`.
    void setDuration(float seconds) { m_fCustomDuration = seconds; }

    void UpdateParticles();
    /// With `bLoop` the timer starts over too.
    void Play(bool bLoop);
    void Pause();
    void Stop();

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    void CollectParticles();
    void CollectBelow(const engine::Transform& parent, float inheritedDelay);
    void CalculateDuration();

    bool m_bAutoDiabled = false;
    bool m_bAutoStop = false;
    bool m_bCustomDuration = false;
    float m_fCustomDuration = 0;
    float m_fAutoDuration = 0;
    bool m_bLoop = false;
    std::vector<Particle> m_listParticles;
    std::vector<Particle> m_listValidParticles;  ///< The endless ones first, then the longest.
    bool m_bEnabled = false;                     ///< The elements have been collected.
    float m_fPlayTime = 0;                       ///< What is left.
};

}  // namespace vokri::DudoDod::VFXKit
