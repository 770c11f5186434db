/*
 * Runs a show or hide cycle as two named, delayed calls: `InvokeDelayFunc` sets the opening state
 * and queues `DelayFunc`, which sets the closing one. `m_bFlag` is true only between cycles, so
 * showing the object in the middle of one starts nothing.
 */
#include "scenekit/tools/DelayPWKT.h"

namespace vokri::GameBase::GameTools {
using namespace engine;

namespace {

constexpr std::string_view kStartCall = "InvokeDelayFunc";
constexpr std::string_view kEndCall = "DelayFunc";

}  // namespace

void DelayPWKT::Describe(Type<DelayPWKT>& type) {
    type.Base<Component>()
        .Field("m_DelayType", &DelayPWKT::m_DelayType)
        .Field("m_iIterations", &DelayPWKT::m_iIterations)
        .Field("m_fDelayTime", &DelayPWKT::m_fDelayTime)
        .Method("CancelDelay", &DelayPWKT::CancelDelay);
}

void DelayPWKT::CancelDelay(bool bComplete) {
    // The cycle may be waiting for either call, so both are withdrawn.
    CancelCalls(kStartCall);
    CancelCalls(kEndCall);
    EndCycle(bComplete);
}

void DelayPWKT::OnEnable() {
    if (!m_bFlag || m_iIterations == 0) return;
    CancelCalls(kStartCall);
    CallLater(kStartCall, 0, [this] { InvokeDelayFunc(); });
    m_bFlag = false;
}

void DelayPWKT::InvokeDelayFunc() {
    ShowPhase(false);
    CallLater(kEndCall, m_fDelayTime, [this] { DelayFunc(); });
}

void DelayPWKT::DelayFunc() {
    ShowPhase(true);  // First, so that showing the object does not start the next cycle.
    EndCycle(true);
}

void DelayPWKT::ShowPhase(bool over) {
    if (m_DelayType == DelayType::DelayShow) Object()->SetActive(over);
    if (m_DelayType == DelayType::DelayHide) Object()->SetActive(!over);
}

void DelayPWKT::EndCycle(bool counts) {
    // From 2, the first cycle leaves 1 and the next showing leaves 0, after which `OnEnable`
    // declines. A negative count stays as it is.
    if (counts && m_iIterations > 0) --m_iIterations;
    m_bFlag = true;
}

}  // namespace vokri::GameBase::GameTools
