#pragma once

namespace vokri {

/// Makes the delays and animation groups known by name.
void RegisterAnimationTypes();

}  // namespace vokri
