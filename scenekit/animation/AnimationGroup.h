#pragma once

#include "scenekit/animation/ClipMap.h"

namespace vokri::DudoDod {

/// Clips that play together, each after its own delay, and an event for when the longest has run out.
/// A group is held by `shared_ptr`. It is invalid, and does nothing, until its set-up has found a valid map.
class AnimationGroup : public std::enable_shared_from_this<AnimationGroup> {
public:
    enum class AnimationType : int32_t { None, Animation, Animator, All };
    using AnimationFinishedEvent = Event<const std::any&>;

    static void Describe(engine::Type<AnimationGroup>& type);

    bool isPlaying() const;
    /// The longest delay plus clip of any map. An invalid map counts with its delay.
    float length() const { return m_fLength; }
    float duration() const { return delay + m_fLength; }
    bool isValid() const { return m_bValid; }

    /// Sets the group and its maps up, to run on `collector`. The waits are fixed here: later changes to the delay
    /// or the clips count only after `DoOnValidate`.
    void DoAwake(const Ref<engine::Component>& collector);
    void DoStart();
    void DoOnValidate();
    void CalculateLength();
    void VerifyValidity();

    /// Starts over from the delay. The event comes on time even if the maps are stopped meanwhile.
    void Play(engine::ClipPlayMode playMode, std::any param);
    /// With `bComplete` it raises the event, even when idle.
    void Stop(bool bComplete);
    /// Raises `onFinished` with `finishParam`.
    void Execute();
    void OnComplete() { Execute(); }

    /// Removes the invalid maps.
    void RefreshClips();
    void ClosePlayAutomatically();

    // For an editor.
    bool ShowPlayPreViewButton() const;
    bool ShowStopPreViewButton() const;
    void PlayPreview() { Play(engine::ClipPlayMode::StopAll, {}); }
    void StopPreview() { Stop(false); }

    std::string groupName;
    float delay = 0;
    /// A note of the author's; playback does not read it.
    AnimationType animationType = AnimationType::None;
    std::vector<std::shared_ptr<AnimationMap>> animations;
    std::vector<std::shared_ptr<AnimatorMap>> animators;

    AnimationFinishedEvent onFinished;
    /// What the last `Play` was given.
    std::any finishParam;

private:
    static Routine Run(std::shared_ptr<AnimationGroup> group, engine::ClipPlayMode playMode);

    /// Visits `animations`, then `animators`, passing over empty slots.
    template <class Visit>
    void ForEachMap(Visit visit) const;
    void Measure();

    float m_fLength = 0;
    bool m_bValid = false;
    Ref<engine::Component> m_animationCollector;
    RoutineHandle m_routine;
    engine::Wait m_waitDelay;
    engine::Wait m_waitLength;
};

}  // namespace vokri::DudoDod
