/*
 * Switches objects on or off around a timed wait, and lets a manager replay or complete the waits
 * below it. A run goes from OnExcuteDelay through a timed call to OnCompleteDelay. OnFirstFrame
 * makes the first run and OnEnable queues later ones. A manager reaches its delays through their
 * two OnDelayManager methods when it is itself enabled or disabled.
 */
#include "scenekit/animation/Delay.h"

namespace vokri::DudoDod {
using namespace engine;

namespace {

// Calls are scheduled and cancelled under these names, so both sides must use the same constant.
// This one is also the name under which the method is registered.
constexpr std::string_view kStartCall = "OnExcuteDelay";
constexpr std::string_view kEndCall = "OnCompleteDelay";

}  // namespace

void Delay::Describe(Type<Delay>& type) {
    type.Base<GKBehaviour>()
        .Field("m_delayType", &Delay::m_delayType)
        .Formerly("m_DelayType")
        .Field("m_iIterations", &Delay::m_iIterations)
        .Field("m_fDelayTime", &Delay::m_fDelayTime)
        .Formerly("delayTime")
        .Field("m_bIgnoreDelayManager", &Delay::m_bIgnoreDelayManager)
        .Field("m_bUseEnable", &Delay::m_bUseEnable)
        .Method("SetStartActive", &Delay::SetStartActive)
        .Method("SetEndActive", &Delay::SetEndActive)
        .Method("CancelDelay", &Delay::CancelDelay)
        .Method("ResetDelay", &Delay::ResetDelay)
        .Method(kStartCall, &Delay::OnExcuteDelay);
}

// DelayShow is off during the wait and on after it; DelayHide is the reverse. Any other value
// leaves the object alone.
void Delay::SetActive(bool bComplete) {
    if (m_delayType == DelayType::DelayShow)
        Object()->SetActive(bComplete);
    else if (m_delayType == DelayType::DelayHide)
        Object()->SetActive(!bComplete);
}

void Delay::CancelDelay(bool bComplete) {
    CancelCalls(kStartCall);
    CancelCalls(kEndCall);
    // With no runs left the object keeps the visibility it has; only the pending calls go.
    if (bComplete && m_iIterations != 0) OnCompleteDelay();
    m_delayState = DelayState::None;
}

void Delay::ResetDelay() {
    // A start that OnEnable has queued is still in state None, so it is left to run.
    if (m_delayState == DelayState::Delaying) CancelDelay(true);
}

// The states `Start` and `End` keep the enable and disable steps from reacting to this component's own doing.
void Delay::OnExcuteDelay() {
    m_delayState = DelayState::Start;
    SetStartActive();
    CallLater(kEndCall, m_fDelayTime, [this] { OnCompleteDelay(); });
    m_delayState = DelayState::Delaying;
}

void Delay::OnCompleteDelay() {
    m_delayState = DelayState::End;
    SetEndActive();
    // Starting from 2, two completed runs reach 0 and OnEnable then starts no more; -1 stays -1
    // and never runs out.
    if (m_iIterations > 0) --m_iIterations;
    m_delayState = DelayState::None;
}

void Delay::OnDelayManagerEnable() {
    // This only wakes the object; the new run comes from OnEnable.
    if (!m_bIgnoreDelayManager && m_bUseEnable && !Object()->IsActiveSelf()) Object()->SetActive(true);
}

void Delay::OnDelayManagerDisable() {
    if (!m_bIgnoreDelayManager) ResetDelay();
}

void Delay::OnEnable() {
    const bool switchingItself = m_delayState == DelayState::Start || m_delayState == DelayState::End;
    // Before the first frame OnFirstFrame is still to make the first run, so starting one here
    // would double it.
    if (!m_bStarted || m_iIterations == 0 || switchingItself) return;
    CancelDelay();
    // Queued instead of called directly, since the run may switch off the very object that is
    // being enabled.
    CallLater(kStartCall, 0, [this] { OnExcuteDelay(); });
}

void Delay::OnFirstFrame() {
    m_bStarted = true;
    OnExcuteDelay();
}

void Delay::OnDisable() {
    // A DelayShow object is off while it waits, so being disabled must not cancel its run.
    if (m_delayType == DelayType::DelayHide && m_delayState == DelayState::Delaying) CancelDelay();
}

void DelayManager::Describe(Type<DelayManager>& type) {
    type.Base<GKBehaviour>()
        .AtMostOne()
        .Field("m_listDelayManagers", &DelayManager::m_listDelayManagers)
        .Field("m_listDelays", &DelayManager::m_listDelays)
        .Method("Collect", &DelayManager::Collect);
}

void DelayManager::Collect() {
    m_bCollect = true;
    CollectDelayManagers();
    CollectDelays();
}

void DelayManager::CollectDelayManagers() {
    m_listDelayManagers.clear();
    for (const Ref<DelayManager>& manager : GetComponentsInChildren<DelayManager>()) {
        // The search can return this manager itself as well as managers that another parent has
        // claimed; both stay out.
        if (manager == this || (manager->m_parentDelayManager && manager->m_parentDelayManager != this)) continue;
        manager->m_parentDelayManager = this;
        m_listDelayManagers.push_back(manager);
    }
}

void DelayManager::CollectDelays() {
    m_listDelays.clear();
    for (const Ref<Delay>& delay : GetComponentsInChildren<Delay>()) {
        // Delays claimed by an earlier collect already name this manager, so they pass and are
        // listed again.
        if (delay->delayManager() && delay->delayManager() != this) continue;
        delay->setDelayManager(this);
        m_listDelays.push_back(delay);
    }
}

void DelayManager::ExcuteDelayManagerEnable() {
    TellDelays(&Delay::OnDelayManagerEnable);
}

void DelayManager::ExcuteDelayManagerDisable() {
    TellDelays(&Delay::OnDelayManagerDisable);
}

void DelayManager::TellDelays(void (Delay::*notice)()) {
    // A copy: activating an object runs foreign code, which may collect again.
    for (const Ref<Delay>& delay : std::vector(m_listDelays))
        if (delay) (*delay.*notice)();
}

void DelayManager::OnEnable() {
    if (!m_bCollect) Collect();
    ExcuteDelayManagerEnable();
}

void DelayManager::OnDisable() {
    ExcuteDelayManagerDisable();
}

}  // namespace vokri::DudoDod
