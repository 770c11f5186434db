#pragma once

namespace vokri {

/// Makes the delays and the animation collector known by name.
void RegisterAnimationTypes();

}  // namespace vokri
