#pragma once

namespace vokri {

/// Makes the types of the core services known by name, so that content can use them. Harmless to repeat.
void RegisterCoreTypes();

}  // namespace vokri
