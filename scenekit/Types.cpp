#include "scenekit/Types.h"

#include "scenekit/animation/Types.h"
#include "scenekit/tools/Types.h"
#include "scenekit/tween/Types.h"

namespace vokri {

void RegisterSceneKitTypes() {
    RegisterTweenTypes();
    RegisterAnimationTypes();
    RegisterToolTypes();
}

}  // namespace vokri
