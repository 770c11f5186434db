#pragma once

#include "core/behaviour/GKBehaviour.h"

namespace vokri::DudoDod {

class DelayManager;

/// Shows or hides its own object some scaled seconds after it starts, and again whenever the object is re-enabled.
/// The time counts from this component's own start, so a delay below a delayed parent needs the longer time.
class Delay : public GKBehaviour {
public:
    enum class DelayType : int32_t { DelayShow = 1, DelayHide = 2 };
    enum class DelayState : int32_t { None, Start, Delaying, End };

    static void Describe(engine::Type<Delay>& type);

    DelayType delayType() const { return m_delayType; }
    void setDelayType(DelayType type) { m_delayType = type; }
    /// The runs that are left; negative for no limit. The first frame starts one even at 0.
    int iterations() const { return m_iIterations; }
    void setIterations(int iterations) { m_iIterations = iterations; }
    float delayTime() const { return m_fDelayTime; }
    void setDelayTime(float seconds) { m_fDelayTime = seconds; }
    bool ignoreDelayManager() const { return m_bIgnoreDelayManager; }
    void setIgnoreDelayManager(bool ignore) { m_bIgnoreDelayManager = ignore; }
    const Ref<DelayManager>& delayManager() const { return m_delayManager; }
    void setDelayManager(const Ref<DelayManager>& manager) { m_delayManager = manager; }

    /// Gives the object the visibility that it has after the delay, or during it.
    void SetActive(bool bComplete);
    void SetStartActive() { SetActive(false); }
    void SetEndActive() { SetActive(true); }

    /// Drops the pending run. With `bComplete` it jumps to its end and counts, unless the runs are used up.
    void CancelDelay(bool bComplete = false);
    /// Completes a run that is waiting.
    void ResetDelay();

    /// Starts a run.
    void OnExcuteDelay();
    /// Ends a run.
    void OnCompleteDelay();

    void OnDelayManagerEnable();
    void OnDelayManagerDisable();

protected:
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDisable() override;

private:
    DelayType m_delayType = DelayType::DelayShow;
    int m_iIterations = -1;
    float m_fDelayTime = 1;
    bool m_bIgnoreDelayManager = false;
    bool m_bUseEnable = true;  ///< Enabling the manager re-activates this object.

    Ref<DelayManager> m_delayManager;
    DelayState m_delayState = DelayState::None;
    bool m_bStarted = false;
};

/// Replays the delays below it when it is enabled, and completes those still waiting when it is disabled.
/// It collects them once, from the active objects; a delay belongs to the first manager that finds it.
class DelayManager : public GKBehaviour {
public:
    static void Describe(engine::Type<DelayManager>& type);

    /// Listed for the game logic only: this manager does not drive them.
    const std::vector<Ref<DelayManager>>& listDelayManagers() const { return m_listDelayManagers; }
    const std::vector<Ref<Delay>>& listDelays() const { return m_listDelays; }
    const Ref<DelayManager>& parentDelayManager() const { return m_parentDelayManager; }
    void setParentDelayManager(const Ref<DelayManager>& manager) { m_parentDelayManager = manager; }

    /// Rebuilds both lists.
    void Collect();
    void CollectDelayManagers();
    void CollectDelays();

    void ExcuteDelayManagerEnable();
    void ExcuteDelayManagerDisable();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void TellDelays(void (Delay::*notice)());

    std::vector<Ref<DelayManager>> m_listDelayManagers;
    std::vector<Ref<Delay>> m_listDelays;
    Ref<DelayManager> m_parentDelayManager;
    bool m_bCollect = false;
};

}  // namespace vokri::DudoDod
