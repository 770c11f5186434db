#pragma once

namespace vokri {

/// Makes the units, shadows and effects known by name.
void RegisterVfxTypes();

}  // namespace vokri
