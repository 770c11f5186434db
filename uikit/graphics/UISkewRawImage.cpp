#include "uikit/graphics/UISkewRawImage.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

void UISkewRawImage::Describe(Type<UISkewRawImage>& type) {
    type.Base<RawImage>()
        .Field("m_v3OffsetLeftBottom", &UISkewRawImage::m_v3OffsetLeftBottom)
        .Field("m_v3OffsetRightBottom", &UISkewRawImage::m_v3OffsetRightBottom)
        .Field("m_v3OffsetLeftTop", &UISkewRawImage::m_v3OffsetLeftTop)
        .Field("m_v3OffsetRightTop", &UISkewRawImage::m_v3OffsetRightTop);
}

Vector3 UISkewRawImage::GetOffsetVector(int vertex) const {
    switch (vertex) {
        case 0: return m_v3OffsetLeftBottom;
        case 1: return m_v3OffsetLeftTop;
        case 2: return m_v3OffsetRightTop;
        default: return m_v3OffsetRightBottom;
    }
}

void UISkewRawImage::PopulateMesh(MeshBuilder& mesh) {
    RawImage::PopulateMesh(mesh);
    for (int i = 0; i < mesh.VertexCount(); ++i) mesh.Vertex(i).position += GetOffsetVector(i);
}

void UISkewRawImage::ChangeOffset(Vector3& field, Vector3 offset) {
    field = offset;
    MarkAllDirty();
}

}  // namespace vokri::DudoDod::UIWidgetKit
