/*
 * Forwards to one registration function per library, platform first and startup last, so a library
 * with new types needs its call here.
 */
#include "apps/common/AllTypes.h"

#include "core/Types.h"
#include "network/Types.h"
#include "platform/Types.h"
#include "scenekit/Types.h"
#include "startup/Types.h"
#include "uikit/Types.h"

namespace vokri {

void RegisterAllTypes() {
    engine::RegisterPlatformTypes();
    RegisterCoreTypes();
    RegisterNetworkTypes();
    RegisterSceneKitTypes();
    RegisterUIKitTypes();
    RegisterStartupTypes();
}

}  // namespace vokri
