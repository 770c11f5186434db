#pragma once

namespace vokri::engine {

void RegisterGraphicTypes();

}  // namespace vokri::engine
