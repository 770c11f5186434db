/*
 * Two effects that receive a camera's finished picture and must write it to the destination. Each
 * sends it through a material, or copies it plainly when none is set, so the destination gets a
 * picture in both cases.
 */
#include "scenekit/render/ScreenEffects.h"

#include "platform/render/Drawing.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

namespace vokri::DudoDod::Effect {
using namespace engine;

void RadiaBlur::Describe(Type<RadiaBlur>& type) {
    type.Base<Component>()
        .Requires<Camera>()
        .Field("blurMat", &RadiaBlur::blurMat)
        .Field("Level", &RadiaBlur::Level)
        .Field("BufferRadius", &RadiaBlur::BufferRadius)
        .Field("CenterX", &RadiaBlur::CenterX)
        .Field("CenterY", &RadiaBlur::CenterY);
}

void RadiaBlur::OnImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    if (!blurMat) return Drawing::Copy(source, destination);
    // The values are written anew for every picture, so a changed field shows in the next one.
    // They go into the material itself, not into a copy of it.
    blurMat->SetFloat("_Level", Level);
    blurMat->SetFloat("_CenterX", CenterX);
    blurMat->SetFloat("_CenterY", CenterY);
    blurMat->SetFloat("_BufferRadius", BufferRadius);
    Drawing::Copy(source, destination, blurMat);
}

void ScreenBroken::Describe(Type<ScreenBroken>& type) {
    type.Base<Component>().Requires<Camera>().Field("brokenMat", &ScreenBroken::brokenMat);
}

void ScreenBroken::OnImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    if (!brokenMat) return Drawing::Copy(source, destination);
    // The broken picture is drawn into a temporary texture of the source's size first and copied
    // on from there. The texture has to live until the second copy has read it.
    const ScopedTexture broken({.width = source->Width(), .height = source->Height()});
    brokenMat->SetMainTexture(source);
    Drawing::Copy(source, broken.Get(), brokenMat, 0);
    Drawing::Copy(broken.Get(), destination);
}

}  // namespace vokri::DudoDod::Effect
