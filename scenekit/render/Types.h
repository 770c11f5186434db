#pragma once

namespace vokri {

/// Makes the components that work on materials, lighting and camera pictures known by name.
void RegisterRenderEffectTypes();

}  // namespace vokri
