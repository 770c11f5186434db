/*
 * Registers the component types of this directory with the engine's type registry in a single
 * call. A component that is to be found by name needs its header included here and its type in one
 * of the two lists.
 */
#include "scenekit/render/Types.h"

#include "scenekit/render/BakeSkinnedMeshRenderer.h"
#include "scenekit/render/GyroController.h"
#include "scenekit/render/MeshBounds.h"
#include "scenekit/render/PJShadow.h"
#include "scenekit/render/PostProcessWithMaterial.h"
#include "scenekit/render/PrefabLightmapData.h"
#include "scenekit/render/RanderControl.h"
#include "scenekit/render/RenderQueues.h"
#include "scenekit/render/RenderTextureMgr.h"
#include "scenekit/render/ScreenEffects.h"

namespace vokri {

void RegisterRenderEffectTypes() {
    using namespace GameBase::GameTools;
    engine::TypeRegistry::Register<ControlParticle, PJShadow, PostProcessOpaqueWithMaterial, PostProcessWithMaterial,
                                   RanderControl, RenderQueueChange, RenderTextureMgr,
                                   Common::Util::PrefabLightmapData>();
    using namespace DudoDod;
    // The names resolve through the directive just above, which lets Effect stand for
    // DudoDod::Effect. It is confined to this function, like the first.
    engine::TypeRegistry::Register<BakeSkinnedMeshRenderer, GyroController, MeshBounds, Effect::RadiaBlur,
                                   Effect::ScreenBroken>();
}

}  // namespace vokri
