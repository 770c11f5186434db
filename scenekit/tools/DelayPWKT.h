#pragma once

#include "platform/scene/Component.h"

namespace vokri::GameBase::GameTools {

/// Makes its object appear or disappear some scaled seconds after its first frame. Once such a cycle is over, the
/// next showing of the object starts another, while repeats remain.
class DelayPWKT : public engine::Component {
public:
    enum class DelayType : int32_t { DelayShow = 1, DelayHide = 2 };

    static void Describe(engine::Type<DelayPWKT>& type);

    /// Ends the cycle and leaves the object as it is. With `bComplete` that uses up a repeat.
    void CancelDelay(bool bComplete);

    DelayType m_DelayType = DelayType::DelayShow;
    /// The cycles that are left; negative for no limit. The first runs even at 0.
    int m_iIterations = -1;
    float m_fDelayTime = 1;

protected:
    void OnEnable() override;
    void OnFirstFrame() override { InvokeDelayFunc(); }

private:
    void InvokeDelayFunc();
    void DelayFunc();
    void ShowPhase(bool over);
    void EndCycle(bool counts);

    bool m_bFlag = false;  ///< The last cycle is over.
};

}  // namespace vokri::GameBase::GameTools
