#pragma once

namespace vokri::engine {

void RegisterCanvasTypes();

}  // namespace vokri::engine
