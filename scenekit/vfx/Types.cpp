/*
 * Hands the component types of the units, shadows and effects to the type registry, in a single
 * function that groups them by namespace.
 */
#include "scenekit/vfx/Types.h"

#include "scenekit/vfx/CamCapture.h"
#include "scenekit/vfx/EffectManager.h"
#include "scenekit/vfx/EffectScripts.h"
#include "scenekit/vfx/GeometryDraw.h"
#include "scenekit/vfx/ProjectorShadow.h"
#include "scenekit/vfx/PyramidEffects.h"
#include "scenekit/vfx/VFXCameraShake.h"
#include "scenekit/vfx/VFXParticleController.h"
#include "scenekit/vfx/VFXParticleCulling.h"
#include "scenekit/vfx/VFXParticleScaler.h"
#include "scenekit/vfx/VFXShaderPropertyValue.h"
#include "scenekit/vfx/VFXTweenShaderPropertyValue.h"

namespace vokri {

using namespace engine;

// The using directives stay inside the function, so their short names do not spread to the rest of
// the namespace. They do not cover `DudoDod` itself, which is why its types are written with it. A
// new type needs its header above and an entry in one of these lists.
void RegisterVfxTypes() {
    using namespace DudoDod::VFXKit;
    using namespace GameBase::GameTools;
    TypeRegistry::Register<DudoDod::UnitManager, DudoDod::UnitRenderer>();
    TypeRegistry::Register<ProjectorBlur, ProjectorShadow, ShadowFollower, VFXCameraShake, VFXParticleController,
                           VFXParticleCulling, VFXParticleScaler, VFXShaderPropertyValue, VFXTweenShaderPropertyValue,
                           VFXUVScroller>();
    TypeRegistry::Register<BloomRenderer, GeometryDraw, LineRendererFollow, PostProcessDualKawaseBlur,
                           Common::Util::CamCapture>();
    TypeRegistry::Register<BlurDemo, CameraDepthTextureMode, FollowTarget, ParticleScaler, UVScroller>();
    TypeRegistry::Register<DudoDod::EffectManager>();
}

}  // namespace vokri
