#pragma once

namespace vokri::engine {

void RegisterControlTypes();

}  // namespace vokri::engine
