#pragma once

#include "platform/render/AnimationPlugins.h"
#include "platform/scene/Component.h"

namespace vokri::GameBase::GameTools {

/// One step of a `TweenSequenceAnimation`. A step without a target or a duration is skipped, delay and all.
struct AnimationItem {
    static void Describe(engine::Type<AnimationItem>& type);

    Ref<engine::SceneObject> goAnimationTarget;
    /// Restarted when the target is shown.
    std::vector<Ref<engine::PluginTween>> animations;
    /// Whether a reset leaves the target shown.
    bool bAutoActiveOnAwake = false;
    bool bAutoHideOnComplete = true;
    float m_fDelay = 0;
    float m_fDuration = 0;
};

/// Plays steps one after another in scaled time: each shows an object and restarts its tweens.
class TweenSequenceAnimation : public engine::Component {
public:
    static void Describe(engine::Type<TweenSequenceAnimation>& type);

    /// Stops, resets and plays.
    void RestartAnimation();
    /// Starts a sequence beside any that is running.
    void PlayAnimation();
    /// Stops the sequence that was started last. The objects stay as they are.
    void StopAnimation() { m_routine.Stop(); }
    /// Gives each target its `bAutoActiveOnAwake` state.
    void ResetAnimation();

    float m_fDelay = 0;     ///< Before the first pass.
    float m_fInterval = 0;  ///< After every step.
    /// The passes that are left; negative for no limit. It is used up, so at 0 even a restart plays nothing.
    int m_iLoop = 0;
    float m_fLoopInterval = 0;  ///< After every pass; one frame at least.
    /// Restarts whenever the component is enabled.
    bool bAutoPlay = false;
    /// May hold empty slots, and may change while a sequence runs.
    std::vector<std::shared_ptr<AnimationItem>> m_animationItems;

protected:
    void OnEnable() override;
    void OnDisable() override { StopAnimation(); }

private:
    Routine PlayPasses();

    RoutineHandle m_routine;
};

}  // namespace vokri::GameBase::GameTools
