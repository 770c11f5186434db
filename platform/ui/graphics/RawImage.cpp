/*
 * Draws one quad over the drawing rectangle, with the UV rectangle choosing which part of the
 * texture it shows.
 */
#include "platform/ui/graphics/RawImage.h"

#include "platform/content/Texture.h"

namespace vokri::engine {

void RawImage::Describe(Type<RawImage>& type) {
    type.Base<Graphic>()
        .Property("texture", &RawImage::GetTexture, &RawImage::SetTexture)
        .Property("uvRect", &RawImage::UvRect, &RawImage::SetUvRect);
}

void RawImage::SetTexture(const Ref<Texture>& texture) {
    // A new texture concerns the material as well as the mesh.
    if (ChangeMesh(m_texture, texture)) MarkMaterialDirty();
}

Ref<Texture> RawImage::MainTexture() const {
    return m_texture ? m_texture : MaterialTexture();
}

void RawImage::SetNativeSize() {
    // A 256 by 128 texture with a UV rectangle half as wide gives 128 by 128.
    const Vector2 size = MainTexture()->Size() * m_uvRect.Size();
    ResizeTo({RoundToInt(size.x), RoundToInt(size.y)});
}

void RawImage::PopulateMesh(MeshBuilder& mesh) {
    mesh.AddQuad(Box::Of(DrawingRect()), VertexColor(), Box::Of(m_uvRect));
}

}  // namespace vokri::engine
