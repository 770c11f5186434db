/*
 * Renders a blurred copy of the text and shows it in an image object of its own. The base class
 * decides when to render, and the check here adds changed settings and a newly made image to its
 * reasons. Rendering takes two pooled textures: the sharp text is needed only during the render,
 * while the glow is kept until the next one or until destruction. The image and the glow texture
 * belong to the instance, but the material is shared.
 */
#include "uikit/effects/TxtExGlow.h"

#include "platform/base/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/graphics/RawImage.h"

namespace vokri::Common::Extensions {
using namespace engine;

void TxtExGlow::Describe(Type<TxtExGlow>& type) {
    type.Base<TxtExBase>()
        .Field("glowShader", &TxtExGlow::glowShader)
        .Field("glowImg", &TxtExGlow::glowImg)
        .Field("autoPingGlowImgInEditorMode", &TxtExGlow::autoPingGlowImgInEditorMode)
        .Field("glowColor", &TxtExGlow::glowColor)
        .Field("glowSize", &TxtExGlow::glowSize)
        .Field("glowSoft", &TxtExGlow::glowSoft)
        .Field("pingGlowImgOnce", &TxtExGlow::pingGlowImgOnce)
        .Field("imgObj", &TxtExGlow::imgObj);
}

void TxtExGlow::OnFirstFrame() {
    TxtExBase::OnFirstFrame();
    // Separate from the slot in the base class, which remembers the material that draws the text.
    static auto& shared = *new std::weak_ptr<SharedMaterial>;
    glowMat = SharedMaterial::Acquire(shared, glowShader);
    if (!glowMat) Log::Error("TxtExGlow.OnFirstFrame=>glowShader is missing");
}

void TxtExGlow::OnEnable() {
    TxtExBase::OnEnable();
    // Either this call or the check before the canvases draw makes the image, whichever comes
    // first; the other then finds it there.
    CallLater("InitImg", 0, [this] { InitImg(); });
    if (glowImg) glowImg->Object()->SetActive(true);
}

void TxtExGlow::OnDisable() {
    TxtExBase::OnDisable();
    // An image made after this would be active while the effect is off.
    CancelCalls("InitImg");
    if (glowImg) glowImg->Object()->SetActive(false);
}

void TxtExGlow::OnDestroy() {
    TxtExBase::OnDestroy();
    glowMat.reset();
    TemporaryTextures::Release(std::exchange(glowRt, nullptr));
    DestroyImmediate(glowImg ? glowImg->Object() : imgObj);
}

void TxtExGlow::OnCheckDirty(bool& isDirty) {
    // The exchange stores the current value and returns the last one: after a change from 6 to 8
    // it compares 6 with 8, and at the next check 8 with 8. With |= each of the four runs, and a
    // flag that is already set stays set.
    isDirty |= std::exchange(preColor, glowColor) != glowColor;
    isDirty |= std::exchange(preSize, glowSize) != glowSize;
    isDirty |= std::exchange(preSoft, glowSoft) != glowSoft;
    isDirty |= InitImg();
}

bool TxtExGlow::InitImg() {
    if (glowImg) return false;
    if (!imgObj) imgObj = SceneObject::Create("img_" + Name() + "_glow");
    const Ref<Transform> place = imgObj->GetTransform();
    place->SetParent(GetTransform(), false);
    place->SetPosition(Vector3(0));
    place->SetLocalScale(Vector3(1));
    glowImg = imgObj->AddComponent<RawImage>();
    // Keeps the image invisible until ShowGlow gives it a texture and the real colour.
    glowImg->SetColor(kClear);
    pingGlowImgOnce = false;
    return true;
}

void TxtExGlow::OnWillRenderCanvases(CommandBuffer& commands, const Mesh& textMesh, bool& isDirty) {
    // The flag stays set, so the next frame tries again.
    if (!glowMat) return;
    RenderGlow(commands);
    ShowGlow(textMesh.GetBounds().center);
    isDirty = false;
}

void TxtExGlow::RenderGlow(CommandBuffer& commands) {
    const RenderTextureDesc desc{.width = WidthSumCeil(), .height = HeightSumCeil()};
    const ScopedTexture sharp(desc);
    sharp.Get()->SetName("TxtEx2Tex_" + Name());
    TemporaryTextures::Release(glowRt);
    glowRt = TemporaryTextures::Take(desc);
    glowRt->SetName("TxtExGlow_" + Name());

    CmdTxt2Tex(commands, sharp.Get());
    glowMat->material->SetFloat("_GlowSize", glowSize);
    glowMat->material->SetFloat("_GlowSoft", glowSoft);
    commands.SetTarget(glowRt);
    commands.ClearTarget(kClear);
    commands.Copy(sharp.Get(), glowRt, glowMat->material);
    // Has to run before the sharp texture is given back at the end of this method, and before
    // another instance puts its own values into the shared material.
    commands.Execute();
}

void TxtExGlow::ShowGlow(Vector2 center) const {
    glowImg->SetTexture(glowRt);
    const Ref<RectTransform> place = glowImg->GetRectTransform();
    // Gives each texture pixel one unit. As the margins are equal on both sides, the centre of the
    // image is also that of the text.
    place->SetSizeDelta({WidthSumCeil(), HeightSumCeil()});
    // The mesh's centre is measured from the text's pivot, as a local position is.
    place->SetLocalPosition({center, 0});
    glowImg->SetColor(glowColor);
}

}  // namespace vokri::Common::Extensions
