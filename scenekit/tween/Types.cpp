/*
 * Registers the tween base and four further tween types with the engine's registry.
 */
#include "scenekit/tween/Types.h"

#include "scenekit/tween/TransformTweens.h"

namespace vokri {

void RegisterTweenTypes() {
    using namespace DudoDod;
    engine::TypeRegistry::Register<Tweener, TweenPosition, TweenRotation, TweenScale, TweenTimeScale>();
}

}  // namespace vokri
