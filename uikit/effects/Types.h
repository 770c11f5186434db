#pragma once

namespace vokri {

/// Makes the UI kit's mesh and material effects known by name.
void RegisterUIEffectTypes();

}  // namespace vokri
