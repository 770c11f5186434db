#pragma once

namespace vokri {

/// Makes the tweens known by name.
void RegisterTweenTypes();

}  // namespace vokri
