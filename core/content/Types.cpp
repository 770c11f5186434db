/*
 * Registers the bundle loader and the decode worker's component as engine types.
 */
#include "core/content/Types.h"

#include "core/content/ABResources.h"
#include "core/content/DecodeThread.h"

namespace vokri {

void RegisterContentLoadingTypes() {
    engine::TypeRegistry::Register<ABResources, DecodeThread>();
}

}  // namespace vokri
