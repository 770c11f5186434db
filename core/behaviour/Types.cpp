/*
 * Enters `GKBehaviour`, the common base component, in the engine's type registry.
 */
#include "core/behaviour/Types.h"

#include "core/behaviour/GKBehaviour.h"

namespace vokri {

void RegisterBehaviourTypes() {
    engine::TypeRegistry::Register<DudoDod::GKBehaviour>();
}

}  // namespace vokri
