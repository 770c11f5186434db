/*
 * Registers three component classes in one call; the plain struct `EquipEffect` is not among them.
 */
#include "scenekit/avatar/Types.h"

#include "scenekit/avatar/CombineMesh.h"
#include "scenekit/avatar/RoleAvatar.h"

namespace vokri {

void RegisterAvatarTypes() {
    using namespace GameZEL;
    engine::TypeRegistry::Register<CombineMesh, EquipmentMesh, RoleAvatar>();
}

}  // namespace vokri
