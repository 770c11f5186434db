#include "uikit/graphics/UIRawImage.h"

#include "platform/content/Texture.h"
#include "uikit/graphics/ImageMeshes.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

void UIRawImage::Describe(engine::Type<UIRawImage>& type) {
    type.Base<RawImage>()
        .Field("m_Type", &UIRawImage::m_Type)
        .Field("m_FillMethod", &UIRawImage::m_FillMethod)
        .Field("m_FillAmount", &UIRawImage::m_FillAmount)
        .Field("m_FillClockwise", &UIRawImage::m_FillClockwise)
        .Field("m_FillOrigin", &UIRawImage::m_FillOrigin);
}

void UIRawImage::setFillMethod(FillMethod method) {
    if (ChangeMesh(m_FillMethod, method)) m_FillOrigin = 0;
}

void UIRawImage::setFillAmount(float amount) {
    if (amount != m_FillAmount) ChangeMesh(m_FillAmount, amount > 0 ? Clamp01(amount) : 0);
}

void UIRawImage::PopulateMesh(MeshBuilder& mesh) {
    switch (m_Type) {
        case Type::Simple: return RawImage::PopulateMesh(mesh);
        case Type::Tiled: return GenerateTiledTexture(mesh);
        case Type::Filled: return GenerateFilledTexture(mesh);
    }
}

void UIRawImage::GenerateTiledTexture(MeshBuilder& mesh) const {
    const Box area = GetDrawingDimensions(), uv = GetOuterUV();
    const Vector2 pixels = UvRect().Size() * MainTexture()->Size();
    Vector2 repeats(1);
    for (const int axis : {0, 1})
        if (const int tile = RoundToInt(pixels[axis]); tile > 0) repeats[axis] = area.Size()[axis] / tile;
    AddQuad(mesh, area.min, area.max, VertexColor(), uv.min * repeats, uv.max * repeats);
}

void UIRawImage::GenerateFilledTexture(MeshBuilder& mesh) const {
    ImageMesh::AddFilled(mesh, GetDrawingDimensions(), GetOuterUV(), VertexColor(),
                         {m_FillMethod, m_FillAmount, m_FillClockwise, m_FillOrigin});
}

}  // namespace vokri::DudoDod::UIWidgetKit
