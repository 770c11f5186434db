/*
 * Hands the scene tool scripts of several namespaces to the engine's type registry, so that they
 * can be found by name. It keeps no state of its own; the one function makes three registry calls,
 * each with a list of types.
 */
#include "scenekit/tools/Types.h"

#include "scenekit/tools/AnimationScripts.h"
#include "scenekit/tools/CameraFollow.h"
#include "scenekit/tools/DelayDo.h"
#include "scenekit/tools/DelayPWKT.h"
#include "scenekit/tools/FacingScripts.h"
#include "scenekit/tools/FrameRateMeters.h"
#include "scenekit/tools/InputScripts.h"
#include "scenekit/tools/Lifetimes.h"
#include "scenekit/tools/ParticleScripts.h"
#include "scenekit/tools/ReferenceCollector.h"
#include "scenekit/tools/SceneScripts.h"
#include "scenekit/tools/SectorEarlyWarn3.h"
#include "scenekit/tools/TransformFollower.h"
#include "scenekit/tools/TweenSequenceAnimation.h"
#include "scenekit/tools/ViewScripts.h"

namespace vokri {

void RegisterToolTypes() {
    using namespace GameBase::GameTools;
    // The using directive lets the GameTools names stand bare, while the others keep a qualifier
    // relative to vokri. A further script needs its header included above and an entry in one of
    // these lists.
    engine::TypeRegistry::Register<DudoDod::ReferenceCollector, DudoDod::TransformFollower, CameraFollow, CameraView,
                                   DelayDo, DelayPWKT, TweenSequenceAnimation>();
    engine::TypeRegistry::Register<AniSpeedControl, ClickObject, CTLLookAt, FpsUtil, HeroRotateMode, HoldWorldPos,
                                   LookAtCamera, Obstacle2transparente, ParticleDestroyer, ParticleFollow,
                                   ParticleRotate, Performance, SceneMove, SectorEarlyWarn3,
                                   SkeletonResetStateController, UIPAppState>();
    engine::TypeRegistry::Register<Common::Util::ShaderFix, GameZEL::ObjectDropPyhsic, VelmoraCommon::AdaptiveUtil,
                                   VelmoraCommon::AutoDestroy, VelmoraCommon::AutoDisappear>();
}

}  // namespace vokri
