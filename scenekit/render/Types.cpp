#include "scenekit/render/Types.h"

#include "scenekit/render/PJShadow.h"
#include "scenekit/render/PostProcessWithMaterial.h"
#include "scenekit/render/PrefabLightmapData.h"
#include "scenekit/render/RanderControl.h"
#include "scenekit/render/RenderQueues.h"
#include "scenekit/render/RenderTextureMgr.h"

namespace vokri {

void RegisterRenderEffectTypes() {
    using namespace GameBase::GameTools;
    engine::TypeRegistry::Register<ControlParticle, PJShadow, PostProcessOpaqueWithMaterial, PostProcessWithMaterial,
                                   RanderControl, RenderQueueChange, RenderTextureMgr,
                                   Common::Util::PrefabLightmapData>();
}

}  // namespace vokri
