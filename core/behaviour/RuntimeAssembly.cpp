/*
 * Copies the whole type registry and drops the names without the prefix "engine.", dot included,
 * keeping the order of the rest.
 */
#include "core/behaviour/RuntimeAssembly.h"

#include "platform/scene/TypeInfo.h"

namespace vokri::DudoDod::RuntimeAssembly {

using namespace engine;

std::vector<const TypeInfo*> GetTypes() {
    std::vector<const TypeInfo*> types = TypeRegistry::All();
    std::erase_if(types, [](const TypeInfo* type) { return !type->Name().starts_with("engine."); });
    return types;
}

}  // namespace vokri::DudoDod::RuntimeAssembly
