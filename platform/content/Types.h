#pragma once

namespace vokri::engine {

/// Also adds the readers of these types, and lets the world find built-in and bundled scenes.
void RegisterContentTypes();

}  // namespace vokri::engine
