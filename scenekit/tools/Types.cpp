#include "scenekit/tools/Types.h"

#include "scenekit/tools/CameraFollow.h"
#include "scenekit/tools/DelayDo.h"
#include "scenekit/tools/DelayPWKT.h"
#include "scenekit/tools/ReferenceCollector.h"
#include "scenekit/tools/TransformFollower.h"
#include "scenekit/tools/TweenSequenceAnimation.h"

namespace vokri {

void RegisterToolTypes() {
    using namespace GameBase::GameTools;
    engine::TypeRegistry::Register<DudoDod::ReferenceCollector, DudoDod::TransformFollower, CameraFollow, CameraView,
                                   DelayDo, DelayPWKT, TweenSequenceAnimation>();
}

}  // namespace vokri
