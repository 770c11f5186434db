#pragma once

namespace vokri {

/// Makes the UI kit's graphics known by name.
void RegisterUIGraphicTypes();

}  // namespace vokri
