#pragma once

#include "platform/render/Renderer.h"

namespace vokri::engine {

/// Draws the particles of its object.
class ParticleRenderer : public Renderer {};

/// The settings and the play state of an emitter; no particles are simulated. It brings a `ParticleRenderer` along.
/// A system that does not loop stops by itself once its last particle would have died.
class ParticleSystem : public Component {
public:
    enum class State { Stopped, Playing, Paused };
    /// Whether a command also reaches the systems of active descendants.
    enum class Children { Skip, Include };

    static void Describe(Type<ParticleSystem>& type);

    float duration = 5;
    bool looping = true;
    bool playOnEnable = true;
    float startDelay = 0;
    float startLifetime = 5;
    float startSize = 1;
    Vector3 startRotation;  ///< In radians.
    bool separateRotationAxes = false;
    bool simulatesInWorld = false;
    bool emissionEnabled = true;
    float emissionRate = 10;  ///< Particles a second.

    /// Whether its renderer is there and enabled.
    bool IsDrawn() const;

    State GetState() const { return m_state; }
    bool IsPlaying() const { return m_state == State::Playing; }
    /// Scaled seconds played since it was last started from a stop.
    float Elapsed() const { return m_elapsed; }

    /// Starts or resumes; a system that is still emitting goes on undisturbed. Nothing happens on an inactive object.
    void Play(Children children = Children::Include);
    void Pause(Children children = Children::Include);
    void Stop(Children children = Children::Include);

protected:
    void OnEnable() override;
    void OnLateFrame() override;
    void OnDisable() override;

private:
    void Command(State state, Children children);
    void Enter(State state);
    bool HasEndedEmission() const { return !looping && m_elapsed >= startDelay + duration; }

    State m_state = State::Stopped;
    float m_elapsed = 0;
};

}  // namespace vokri::engine
