#include "platform/Types.h"

#include "platform/content/Types.h"
#include "platform/device/Types.h"
#include "platform/render/Types.h"
#include "platform/scene/Transform.h"
#include "platform/ui/canvas/Types.h"
#include "platform/ui/controls/Types.h"
#include "platform/ui/events/Types.h"
#include "platform/ui/graphics/Types.h"
#include "platform/ui/layout/Types.h"

namespace vokri::engine {

void RegisterPlatformTypes() {
    TypeRegistry::Register<SceneObject, Transform>();
    RegisterContentTypes();
    RegisterDeviceTypes();
    RegisterRenderTypes();
    RegisterCanvasTypes();
    RegisterGraphicTypes();
    RegisterLayoutTypes();
    RegisterEventTypes();
    RegisterControlTypes();
}

}  // namespace vokri::engine
