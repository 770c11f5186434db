#pragma once

namespace vokri {

/// Makes the UI kit's layout groups and carousels known by name.
void RegisterUILayoutTypes();

}  // namespace vokri
