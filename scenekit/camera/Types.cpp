#include "scenekit/camera/Types.h"

#include "scenekit/camera/TriskMirror.h"

namespace vokri {

void RegisterCameraTypes() {
    engine::TypeRegistry::Register<DudoDod::TriskMirror, DudoDod::TriskMirrorPlane>();
}

}  // namespace vokri
