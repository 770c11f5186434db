#pragma once

namespace vokri::engine {

void RegisterLayoutTypes();

}  // namespace vokri::engine
