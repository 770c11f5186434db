#pragma once

#include <vector>

namespace vokri::engine {
class TypeInfo;
}

/// The engine's own part of the type registry, as opposed to the types of the framework and the game.
namespace vokri::DudoDod::RuntimeAssembly {

/// In the order of registration.
std::vector<const engine::TypeInfo*> GetTypes();

}  // namespace vokri::DudoDod::RuntimeAssembly
