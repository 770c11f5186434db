#pragma once

namespace vokri {

/// Makes the scene tool scripts known by name.
void RegisterToolTypes();

}  // namespace vokri
