#include "platform/Types.h"

#include "platform/scene/Transform.h"

namespace vokri::engine {

void RegisterPlatformTypes() {
    TypeRegistry::Register<SceneObject, Transform>();
}

}  // namespace vokri::engine
