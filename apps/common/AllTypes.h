#pragma once

namespace vokri {

/// Makes the types of the platform and of every framework library known by name, as the player knows them.
void RegisterAllTypes();

}  // namespace vokri
