/*
 * Registers the scene kit's types area by area: each call below hands over to one subfolder's own
 * function, so a new area needs its call added here.
 */
#include "scenekit/Types.h"

#include "scenekit/animation/Types.h"
#include "scenekit/avatar/Types.h"
#include "scenekit/camera/Types.h"
#include "scenekit/render/Types.h"
#include "scenekit/tools/Types.h"
#include "scenekit/tween/Types.h"
#include "scenekit/vfx/Types.h"

namespace vokri {

void RegisterSceneKitTypes() {
    RegisterTweenTypes();
    RegisterAnimationTypes();
    RegisterAvatarTypes();
    RegisterCameraTypes();
    RegisterRenderEffectTypes();
    RegisterToolTypes();
    RegisterVfxTypes();
}

}  // namespace vokri
