#pragma once

namespace vokri {

/// Makes the components that assemble figures known by name.
void RegisterAvatarTypes();

}  // namespace vokri
