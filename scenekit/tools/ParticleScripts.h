#pragma once

#include "platform/scene/Component.h"

namespace vokri::engine {
class ParticleSystem;
}

namespace vokri::GameBase::GameTools {

/// Destroys an effect after one time, and tells its listeners after another.
/// Both are scaled seconds from the first frame, and 0 or less means never.
class ParticleDestroyer : public engine::Component {
public:
    using DoEvent = Event<>::Function;

    static void Describe(engine::Type<ParticleDestroyer>& type);

    void registEvent(DoEvent evt);

    float delayTime = -1;
    float notifyTime = -1;
    /// The component's own object when none is given.
    Ref<engine::SceneObject> destroyParticle;

protected:
    void OnFirstFrame() override;

private:
    Event<> m_doEvent;
};

/// Turns the new particles of an effect against one Euler angle of a target. It is idle until `SetTarget`.
class ParticleFollow : public engine::Component {
public:
    static void Describe(engine::Type<ParticleFollow>& type);

    /// Axes are 1 for x, 2 for y and 3 for z. The call is ignored without a target, or when an axis is 0.
    /// Unless `bUseLocal`, the systems themselves are kept unrotated in the world.
    void SetTarget(const Ref<engine::Transform>& target, bool bUseLocal, int iSelfAxie, int iTargetAxie);

    Ref<engine::Transform> m_transTarget;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    struct Follower {
        Ref<engine::ParticleSystem> system;
        Vector3 startDegrees;  ///< Its start rotation at creation.
    };

    bool m_bUseLocal = false;
    int m_iSelfAxie = 0;
    int m_iTargetAxie = 0;
    std::vector<Follower> m_particles;
};

/// Spins its object about its own axes.
class ParticleRotate : public engine::Component {
public:
    static void Describe(engine::Type<ParticleRotate>& type);

    // In degrees per scaled second.
    float rotationSpeedX = 0;
    float rotationSpeedY = 0;
    float rotationSpeedZ = 360;

protected:
    void OnFrame() override;
};

}  // namespace vokri::GameBase::GameTools
