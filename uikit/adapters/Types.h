#pragma once

namespace vokri {

/// Makes the screen adapters known by name.
void RegisterAdapterTypes();

}  // namespace vokri
