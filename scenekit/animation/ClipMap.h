#pragma once

#include "platform/render/Animation.h"

namespace vokri::DudoDod {

/// A member of an `AnimationGroup`: one clip, what plays it, and a delay. A map that lacks its component or its clip
/// is invalid: it has no length and never plays. Maps are held by `shared_ptr`, which a pending start shares.
class ClipMap : public std::enable_shared_from_this<ClipMap> {
public:
    virtual ~ClipMap() = default;

    virtual bool isValid() const = 0;
    virtual bool isPlaying() const = 0;
    float length() const { return isValid() ? animationClip->length : 0; }
    float duration() const { return delay + length(); }

    /// Takes the component that will run the map's routine, and fixes the delay.
    void DoAwake(const Ref<engine::Component>& collector);
    void DoStart() {}
    /// Fixes the delay again. A map that was not valid at either call waits one frame instead.
    void DoOnValidate();

    /// Starts the clip after the delay, in place of a start that is still pending.
    void Play(engine::ClipPlayMode playMode);
    void Stop();
    /// Keeps the component from playing until it is told to.
    virtual void ClosePlayAutomatically() = 0;

    Ref<engine::AnimationClip> animationClip;
    float delay = 0;

protected:
    // The component and the clip exist when these are called.
    virtual void StartClip(engine::ClipPlayMode playMode) = 0;
    virtual void StopClip() = 0;

    virtual bool HasComponent() const = 0;

private:
    static Routine StartAfterDelay(std::shared_ptr<ClipMap> map, engine::ClipPlayMode playMode);

    Ref<engine::Component> m_animationCollector;
    RoutineHandle m_routine;
    engine::Wait m_waitDelay;
};

/// Plays a clip of a `ClipPlayer` from its beginning.
class AnimationMap final : public ClipMap {
public:
    static void Describe(engine::Type<AnimationMap>& type);

    bool isValid() const override;
    bool isPlaying() const override;
    void ClosePlayAutomatically() override;

    Ref<engine::ClipPlayer> animation;

private:
    void StartClip(engine::ClipPlayMode playMode) override;
    void StopClip() override;
    bool HasComponent() const override { return static_cast<bool>(animation); }
};

/// Plays the state of a `StateAnimator` that is named like the clip. Stopping disables the animator and leaves it in
/// that state, so the map goes on reporting that it plays.
class AnimatorMap final : public ClipMap {
public:
    static void Describe(engine::Type<AnimatorMap>& type);

    bool isValid() const override { return animator && animationClip && FindLayer(); }
    bool isPlaying() const override;
    void ClosePlayAutomatically() override;

    Ref<engine::StateAnimator> animator;

private:
    void StartClip(engine::ClipPlayMode playMode) override;
    void StopClip() override;
    bool HasComponent() const override { return static_cast<bool>(animator); }

    /// The first that has the state.
    std::optional<int> FindLayer() const;
};

}  // namespace vokri::DudoDod
