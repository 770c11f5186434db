#pragma once

namespace vokri::engine {

/// Registers the components of this folder, and the readers of its asset files.
void RegisterRenderTypes();

}  // namespace vokri::engine
