/*
 * Hands the three component types to the engine's type registry in a single call.
 */
#include "scenekit/animation/Types.h"

#include "scenekit/animation/AnimationCollector.h"
#include "scenekit/animation/Delay.h"

namespace vokri {

void RegisterAnimationTypes() {
    using namespace DudoDod;
    engine::TypeRegistry::Register<AnimationCollector, Delay, DelayManager>();
}

}  // namespace vokri
