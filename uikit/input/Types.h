#pragma once

namespace vokri {

/// Makes the UI kit's input components known by name.
void RegisterUIInputTypes();

}  // namespace vokri
