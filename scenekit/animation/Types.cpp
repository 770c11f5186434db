#include "scenekit/animation/Types.h"

#include "scenekit/animation/Delay.h"

namespace vokri {

void RegisterAnimationTypes() {
    using namespace DudoDod;
    engine::TypeRegistry::Register<Delay, DelayManager>();
}

}  // namespace vokri
