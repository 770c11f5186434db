#pragma once

#include "platform/scene/Component.h"

namespace vokri {

/// Shows the device's hardware data in the upper-left corner.
class ShowSystemInfo : public engine::Component {
public:
    std::string systemInfoLabel;  ///< Rebuilt in every frame.

protected:
    void OnFrame() override;
    void OnLateFrame() override;
};

}  // namespace vokri
