#include "platform/Types.h"

#include "platform/device/Types.h"
#include "platform/scene/Transform.h"

namespace vokri::engine {

void RegisterPlatformTypes() {
    TypeRegistry::Register<SceneObject, Transform>();
    RegisterDeviceTypes();
}

}  // namespace vokri::engine
