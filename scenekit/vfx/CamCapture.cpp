/*
 * Freezes what a camera sees into a texture and makes it vanish in an animation. OnCreate sees to
 * it that the camera draws into a render texture; without one, DoCaptureAndRotateScale takes no
 * picture. The capture renders once, copies the pixels to the mesh's material and sets
 * startRotate, which lets OnFrame animate until the mesh is small enough and Finish reports to the
 * callback.
 */
#include "scenekit/vfx/CamCapture.h"

#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawing.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/World.h"

namespace vokri::Common::Util {

using namespace engine;

namespace {

constexpr float kTwistBeforeFading = -5;
constexpr float kSmallestScale = 10;

}  // namespace

void CamCapture::Describe(Type<CamCapture>& type) {
    type.Base<Component>().Field("showCapture", &CamCapture::showCapture).Field("hiddenUI", &CamCapture::hiddenUI);
}

void CamCapture::OnCreate() {
    shotCamera = GetComponent<Camera>();
    if (!shotCamera) return;
    m_madeTarget = !shotCamera->targetTexture;
    if (m_madeTarget)
        shotCamera->targetTexture = CreateAsset<RenderTexture>(RenderTextureDesc{Screen::Width(), Screen::Height()});
    rt = shotCamera->targetTexture;
    rt->fill = kClear;
}

void CamCapture::DoCaptureAndRotateScale(Callback callback) {
    this->callback = std::move(callback);
    if (!shotCamera || !shotCamera->targetTexture) return;

    shotCamera->Render();
    if (showCapture) ShowSnapshot(shotCamera->targetTexture);
    // The target can go only now, since ShowSnapshot has to read its pixels first.
    shotCamera->SetEnabled(false);
    DestroyImmediate(std::exchange(shotCamera->targetTexture, nullptr));
}

Ref<Material> CamCapture::SnapshotMaterial() const {
    return mr ? mr->SharedMaterial() : nullptr;
}

void CamCapture::ShowSnapshot(const Ref<RenderTexture>& picture) {
    mr = showCapture->GetComponent<MeshRenderer>();
    Material& material = *mr->SharedMaterial();

    // ReadPixels is given no source, so the picture has to be the current target while it runs.
    const TargetScope scope(picture);
    const Vector2 size = picture->Size();
    DestroyImmediate(m_snapshot);
    m_snapshot = ReadPixels(ToInt(size.x * fromXRate), ToInt(size.y * fromYRate), ToInt(size.x * captureWidthRate),
                            ToInt(size.y * captureHeightRate));
    m_snapshot->filterMode = FilterMode::Point;
    m_snapshot->wrapMode = WrapMode::Clamp;

    material.SetMainTexture(m_snapshot);
    material.SetFloat("_scale", 1);
    material.SetFloat("_alpha", 1);
    if (hiddenUI) hiddenUI->SetActive(false);
    startRotate = true;
}

void CamCapture::OnFrame() {
    if (!startRotate) return;
    if (showCapture) Animate();
    if (!showCapture || showCapture->GetTransform()->LocalScale().x < kSmallestScale) Finish();
}

void CamCapture::Animate() {
    if (const Ref<Material> material = SnapshotMaterial()) {
        material->SetFloat("_alpha", alpha);
        material->SetFloat("_twist", twist);
    }
    const Ref<Transform> shown = showCapture->GetTransform();
    // Multiplies the size already reached, so the shrinking builds up from frame to frame.
    shown->SetLocalScale(shown->LocalScale() * scale);
    // Twist falls by 10 a second and passes -5 after about half a second. Only then do fading and
    // shrinking begin, and alpha would need another second to reach 0.
    if (twist < kTwistBeforeFading) {
        scale += scaleSpeed * Time::Delta();
        alpha += alphaSpeed * Time::Delta();
    }
    twist += twistSpeed * Time::Delta();
}

void CamCapture::Finish() {
    scale = 0;
    startRotate = false;
    Object()->SetActive(false);
    if (showCapture) showCapture->SetActive(false);
    // The shared material lets go of the snapshot before that is destroyed. The callback comes
    // last and finds hiddenUI still inactive; showing it again is left to the callback.
    if (const Ref<Material> material = SnapshotMaterial()) material->SetMainTexture(nullptr);
    DestroyImmediate(m_snapshot);
    callback(hiddenUI, nullptr);
}

void CamCapture::OnDestroy() {
    DestroyImmediate(m_snapshot);
    const bool stillOnCamera = shotCamera && shotCamera->targetTexture == rt;
    if (stillOnCamera) shotCamera->targetTexture = nullptr;
    // A texture that came with the camera and has been taken off it is in use elsewhere.
    if (stillOnCamera || m_madeTarget) DestroyImmediate(rt);
}

}  // namespace vokri::Common::Util
