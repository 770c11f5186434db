#pragma once

namespace vokri::engine {

void RegisterDeviceTypes();

}  // namespace vokri::engine
