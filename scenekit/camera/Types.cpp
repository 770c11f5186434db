/*
 * Hands the focus, follow and two mirror components to the type registry in one call.
 */
#include "scenekit/camera/Types.h"

#include "scenekit/camera/CameraFollow.h"
#include "scenekit/camera/TriskMirror.h"

namespace vokri {

void RegisterCameraTypes() {
    using namespace DudoDod;
    engine::TypeRegistry::Register<CameraFocus, CameraFollow, TriskMirror, TriskMirrorPlane>();
}

}  // namespace vokri
