/*
 * Supplies five small, independent components for visual effects, which share no state: they blur
 * a camera's picture, set its depth textures, follow a target, widen trails and scroll a texture.
 * Describe registers fields, and in some cases methods, by name. The work is done from those
 * fields in engine callbacks, or for the trails on request.
 */
#include "scenekit/vfx/EffectScripts.h"

#include "platform/render/Drawing.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/scene/CachedComponent.h"
#include "platform/scene/World.h"
#include "scenekit/vfx/QuarterBlur.h"

namespace vokri::GameBase::GameTools {

using namespace engine;

void BlurDemo::Describe(Type<BlurDemo>& type) {
    type.Base<Component>()
        .Requires<Camera>()
        .Field("blurMat", &BlurDemo::blurMat)
        .Field("offset", &BlurDemo::offset)
        .Field("times", &BlurDemo::times)
        .Field("useBlur", &BlurDemo::useBlur);
}

bool BlurDemo::InitRT() const {
    const Ref<Camera> camera = GetComponent<Camera>();
    return camera && camera->targetTexture;
}

void BlurDemo::OnImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    if (!InitRT()) return;
    // With the blur off or no material, the picture is still passed on, since the destination
    // would otherwise get nothing.
    if (blurMat && useBlur)
        BlurAtQuarterSize(source, destination, blurMat, offset, times);
    else
        Drawing::Copy(source, destination);
}

void CameraDepthTextureMode::Describe(Type<CameraDepthTextureMode>& type) {
    type.Base<Component>()
        .Requires<Camera>()
        .Field("depthTextureMode", &CameraDepthTextureMode::depthTextureMode)
        .Method("SetCameraDepthTextureMode", &CameraDepthTextureMode::SetCameraDepthTextureMode);
}

// OnCreate calls this once, so a later change of the field needs another call.
void CameraDepthTextureMode::SetCameraDepthTextureMode() {
    GetComponent<Camera>()->depthTextureMode = depthTextureMode;
}

void FollowTarget::Describe(Type<FollowTarget>& type) {
    type.Base<Component>().Field("target", &FollowTarget::target).Field("offV3", &FollowTarget::offV3);
}

// The offset is added along the world's axes and does not turn with the target.
void FollowTarget::OnLateFrame() {
    if (target) mTrans->SetPosition(target->Position() + offV3);
}

void ParticleScaler::Describe(Type<ParticleScaler>& type) {
    type.Base<Component>()
        .Field("particleScale", &ParticleScaler::particleScale)
        .Field("alsoScaleGameobject", &ParticleScaler::alsoScaleGameobject)
        .Method("ScaleTrailRenderers", &ParticleScaler::ScaleTrailRenderers);
}

// Factors compound: 2 followed by 3 gives six times the width, and 0.5 undoes a 2. A 0 cannot be
// undone.
void ParticleScaler::ScaleTrailRenderers(float scaleFactor) {
    for (const Ref<TrailRenderer>& trail : GetComponentsInChildren<TrailRenderer>()) {
        trail->startWidth *= scaleFactor;
        trail->endWidth *= scaleFactor;
    }
}

void UVScroller::Describe(Type<UVScroller>& type) {
    type.Base<Component>()
        .Field("scrollStartX", &UVScroller::scrollStartX)
        .Field("scrollStartY", &UVScroller::scrollStartY)
        .Field("scrollSpeed_X", &UVScroller::scrollSpeed_X)
        .Field("scrollSpeed_Y", &UVScroller::scrollSpeed_Y);
}

void UVScroller::OnFirstFrame() {
    startTime = Time::Now();
}

void UVScroller::OnFrame() {
    // Taken from the whole elapsed time, not summed per frame: speed 0.5 adds 1.5 after 3 seconds.
    // A changed speed therefore counts from the first frame on, and the texture jumps.
    const Vector2 travelled = Vector2(scrollSpeed_X, scrollSpeed_Y) * (Time::Now() - startTime);
    const Ref<Material> material = CachedComponent(*this, m_renderer)->OwnMaterial();
    material->SetTextureOffset(Material::kMainTexture, Vector2(scrollStartX, scrollStartY) + travelled);
}

}  // namespace vokri::GameBase::GameTools
