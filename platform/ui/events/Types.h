#pragma once

namespace vokri::engine {

void RegisterEventTypes();

}  // namespace vokri::engine
