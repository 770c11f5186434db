#pragma once

#include "core/behaviour/GKBehaviour.h"
#include "scenekit/tween/TweenerEase.h"

namespace vokri::DudoDod {

enum class LoopStyle : int32_t { Once, Loop, PingPong };
enum class Direction : int32_t { Reverse = -1, Toggle = 0, Forward = 1 };

/// The base of every tween. It moves a factor between 0 and 1 over `duration` seconds, eases it, and hands the result
/// to `OnUpdate`, where a subclass writes the property that it animates. A step allocates nothing.
class Tweener : public GKBehaviour {
public:
    using TweenerFinishedEvent = Event<const Ref<engine::SceneObject>&>;

    /// Reads and assigns like a `bool`, and tells the frame loop at once: a tween that does not move in the fixed
    /// steps is not visited in them either, which is what keeps thousands of tweens cheap.
    class FixedStepSwitch {
    public:
        explicit FixedStepSwitch(Tweener& tween) : m_tween(tween) { *this = false; }
        FixedStepSwitch(const FixedStepSwitch&) = delete;

        operator bool() const { return m_tween.WantsFixedSteps(); }
        void operator=(bool on) { m_tween.SetWantsFixedSteps(on); }
        void operator=(const FixedStepSwitch& other) { *this = static_cast<bool>(other); }

    private:
        Tweener& m_tween;
    };

    static void Describe(engine::Type<Tweener>& type);

    /// Gets or adds a `T` and readies it for a single forward run with no listeners; it neither enables nor plays.
    /// One that is added runs linearly in real time and disables itself at its end; one that exists keeps its ways.
    template <std::derived_from<Tweener> T>
    static Ref<T> Begin(const Ref<engine::SceneObject>& go, float duration, float delay = 0) {
        return Ref<T>::FromId(Prepare(go, engine::TypeOf<T>(), duration, delay).Id());
    }

    virtual bool active() const { return IsEnabled(); }
    virtual bool pausing() const { return m_bPausing; }
    /// The factor's change per second, negative in reverse. Always 1000 while `duration` is 0.
    virtual float amountPerDelta() const;
    virtual float tweenFactor() const { return m_fFactor; }
    virtual void setTweenFactor(float factor) { m_fFactor = GetClampFactor(factor); }
    virtual Direction direction() const { return amountPerDelta() < 0 ? Direction::Reverse : Direction::Forward; }
    const Ref<engine::Transform>& cacheTransform() const {
        if (!m_transform) m_transform = GetTransform();
        return m_transform;
    }

    /// Writes the property as it is at `factor`, without moving the tween there.
    void Sample(float factor, bool isFinished);

    /// Sets the direction, enables the tween and takes one step at once, in addition to the frame's own.
    virtual void Play(bool forward);
    void Play() { Play(true); }
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    /// Keeps the factor and the direction.
    void Stop() { setActive(false); }
    /// Plays from the beginning of the current direction.
    void Restart();
    /// Goes to the beginning of the current direction and shows it. Does not enable the tween.
    void ResetToBeginning();
    /// Turns round, or plays forward when at 0.
    void Toggle();
    /// Holds the factor, and what is left of the delay, until `Resume`.
    void Pause() { setPausing(true); }
    void Resume() { setPausing(false); }

    // Copy between the animated property and the subclass's `from` and `to`.
    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}
    virtual void SetCurrentValueToStart() {}
    virtual void SetCurrentValueToEnd() {}

    LoopStyle loopStyle = LoopStyle::Once;
    EaseType easeType = EaseType::Linear;
    /// Takes the place of the ease when that is `None`.
    std::optional<engine::Curve> animationCurve = engine::Curve::Linear(0, 0, 1, 1);
    float duration = 1;
    float delay = 0;
    bool ignoreTimeScale = true;
    /// A single run stays enabled at its end and replays whenever it is enabled again. Otherwise it disables itself.
    bool useEnable = true;
    /// Moves in the fixed steps instead of once a frame. Off at first.
    FixedStepSwitch useFixedUpdate{*this};
    /// Raised with the tween's object when a `Once` run ends. A listener may start the next run.
    TweenerFinishedEvent onFinished;

protected:
    virtual void setActive(bool active) { SetEnabled(active); }
    virtual void setPausing(bool pausing) { m_bPausing = pausing; }
    virtual float GetClampFactor(float factor) const { return engine::Clamp01(factor); }
    virtual float GetBeginFactor() const { return amountPerDelta() < 0 ? 1 : 0; }
    virtual float GetEndFactor() const { return amountPerDelta() < 0 ? 0 : 1; }

    /// `factor` is already eased, so it may lie outside 0..1.
    virtual void OnUpdate(float factor, bool isFinished) = 0;

    /// Advances by the time of the current frame or fixed step.
    void Step();
    /// For a factory that does not play: a run without length shows its end now and raises no event.
    void FinishIfInstant();

    void OnEnable() override;
    void OnFirstFrame() override;
    void OnFixedStep() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static constexpr float kInstantRate = 1000;

    static Ref<Tweener> Prepare(const Ref<engine::SceneObject>& go, const engine::TypeInfo& type, float duration,
                                float delay);

    bool ReplaysOnEnable() const { return loopStyle == LoopStyle::Once && useEnable; }
    void SetDirection(bool forward);
    void Wake();
    bool Anchor(float now);
    void WrapFactor();
    void Finish();

    bool m_bStarted = false;  ///< This run has taken its start time.
    bool m_bEnabled = false;  ///< This enable period has taken its start time.
    bool m_bPausing = false;
    bool m_bIdle = false;  ///< Finished, but still enabled.
    float m_fStartTime = 0;
    float m_fFactor = 0;
    mutable float m_fCacheDuration = 0;
    mutable float m_fAmountPerDelta = kInstantRate;  ///< Its sign is the direction, whatever the duration.
    mutable Ref<engine::Transform> m_transform;
};

/// An ease as content describes it, for game logic that does its own sampling.
struct CurveData {
    static void Describe(engine::Type<CurveData>& type);

    EaseType easeType = EaseType::None;
    std::optional<engine::Curve> animationCurve = engine::Curve::Linear(0, 0, 1, 1);
};

}  // namespace vokri::DudoDod
