#pragma once

#include "platform/device/Application.h"

namespace vokri::engine {

/// This computer's processor, memory and name. The graphics device is that of drawing into memory.
SystemInfo DescribeMachine();

}  // namespace vokri::engine
