#include "scenekit/render/PJShadow.h"

#include <fmt/core.h>

#include "platform/base/Number.h"
#include "platform/device/Screen.h"
#include "platform/render/Projector.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/World.h"
#include "scenekit/vfx/ProjectorShadow.h"

namespace vokri::GameBase::GameTools {
using namespace engine;

namespace {

constexpr std::string_view kShadowTexture = "_ShadowTex";

}  // namespace

void PJShadow::Describe(Type<PJShadow>& type) {
    type.Base<Component>()
        .Field("shadowSize", &PJShadow::shadowSize)
        .Field("pj", &PJShadow::pj)
        .Field("curCam", &PJShadow::curCam);
}

// Cloning a working projector clones its camera too, and the new component takes charge of that copy. A camera that
// stayed outside the cloned tree still belongs to the original.
void PJShadow::OnRestored() {
    if (curCam && curCam->GetTransform()->Root() != GetTransform()->Root()) curCam = nullptr;
}

void PJShadow::OnFirstFrame() {
    if (isRendering || Screen::Width() == 0) return;
    isRendering = true;
    Guarded([this] {
        if (!pj) pj = GetComponent<Projector>();
        if (!pj) return;
        CreateTexture();
        SetUpCamera();
    });
    isRendering = false;
}

void PJShadow::CreateTexture() {
    const Vector2 size = Screen::Size() * shadowSize;
    Log::Warning(fmt::format("准备创建{}x{}的RenderTexture", ToText(size.x), ToText(size.y)));
    shadowTex = CreateAsset<RenderTexture>(RenderTextureDesc{ToInt(size.x), ToInt(size.y)});
    shadowTex->SetName(fmt::format("RenderTexture {}x{}", shadowTex->Width(), shadowTex->Height()));
    shadowTex->wrapMode = WrapMode::Repeat;
    Log::Warning("创建出了" + shadowTex->Name());

    const Ref<Material>& material = pj->material;
    if (material && material->HasProperty(kShadowTexture)) material->SetTexture(kShadowTexture, shadowTex);
}

void PJShadow::SetUpCamera() {
    if (!curCam) curCam = SceneObject::Create("ProjectorCam", pj->GetTransform())->AddComponent<Camera>();
    DudoDod::VFXKit::SetUpShadowCamera(*curCam, *pj);
    curCam->cullingMask = LayerMask::Only(Layers::FromName("Unit"));
    curCam->replacementShader = Shader::Find("Custom/ProjectorShader");
    curCam->targetTexture = shadowTex;
}

// Without its target the camera would draw onto the screen, so it goes in the same breath.
void PJShadow::OnDestroy() {
    if (curCam) DestroyImmediate(curCam->Object());
    DestroyImmediate(shadowTex);
}

}  // namespace vokri::GameBase::GameTools
