/*
 * Blurs a picture by drawing it again and again through one material, swapping between two scoped
 * textures a quarter of the source's width and height.
 */
#include "scenekit/vfx/QuarterBlur.h"

#include "platform/render/Drawing.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

namespace vokri {

using namespace engine;

void BlurAtQuarterSize(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination,
                       const Ref<Material>& material, float offset, int count) {
    material->SetFloat("offset", offset);
    const RenderTextureDesc quarter{source->Width() / 4, source->Height() / 4};
    ScopedTexture current(quarter);
    Drawing::Copy(source, current.Get(), material);
    // The zero step counts too: a `count` of 2 makes three draws here, five with those around the
    // loop.
    for (int left = count; left >= 0; --left) {
        ScopedTexture next(quarter);
        Drawing::Copy(current.Get(), next.Get(), material);
        current = std::move(next);
    }
    Drawing::Copy(current.Get(), destination, material);
}

}  // namespace vokri
