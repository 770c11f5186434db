#pragma once

namespace vokri::engine {

/// Makes the platform's types known by name, so that content can use them. Harmless to repeat.
void RegisterPlatformTypes();

}  // namespace vokri::engine
