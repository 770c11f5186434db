#pragma once

#include "platform/scene/Component.h"

namespace vokri {

/// Shows the battery's capacity, its drain and the playing time that a full charge would give, sampled once a second.
class BetteryTracker : public engine::Component {
protected:
    void OnFrame() override;
    void OnLateFrame() override;

private:
    float e = 0;  ///< The last current reading in mA.
    float t = 0;  ///< When it was taken.
};

}  // namespace vokri
