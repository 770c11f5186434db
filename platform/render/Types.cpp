/*
 * Makes the folder's components and asset files known to the type registry and the asset readers,
 * in one call that keeps no state of its own.
 */
#include "platform/render/Types.h"

#include "platform/content/AssetReaders.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/Collider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PolygonCollider.h"
#include "platform/render/PostProcess.h"
#include "platform/render/Projector.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/VirtualCamera.h"

namespace vokri::engine {

void RegisterRenderTypes() {
    // The bases Sortable and Renderer are not listed: their constructors are protected, so neither
    // can be made on its own.
    TypeRegistry::Register<BoxCollider, Camera, CameraStage, ClipPlayer, Light, LineRenderer, MeshHolder, MeshRenderer,
                           ParticleRenderer, ParticleSystem, PolygonCollider, Projector, SkinnedMeshRenderer,
                           SortingGroup, SphereCollider, SpriteRenderer, StateAnimator, TrailRenderer, VirtualCamera>();

    // The suffix picks the type, and the fields which that type describes are the keys of the
    // file, such as "queue" in a ".shader" file.
    AssetReaders::AddDescribed<AnimationClip>(".anim");
    AssetReaders::AddDescribed<Material>(".mat");
    AssetReaders::AddDescribed<Mesh>(".mesh");
    AssetReaders::AddDescribed<PostProcessProfile>(".profile");
    AssetReaders::AddDescribed<RenderTexture>(".rendertexture");
    AssetReaders::AddDescribed<Shader>(".shader");
}

}  // namespace vokri::engine
