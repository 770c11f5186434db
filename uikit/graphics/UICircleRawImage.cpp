#include "uikit/graphics/UICircleRawImage.h"

#include "uikit/graphics/ImageMeshes.h"
#include "uikit/layout/Ellipse.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

void UICircleRawImage::Describe(Type<UICircleRawImage>& type) {
    type.Base<RawImage>()
        .Field("m_fThickness", &UICircleRawImage::m_fThickness)
        .Formerly("thickness")
        .Field("m_iSegments", &UICircleRawImage::m_iSegments)
        .Formerly("_segments");
}

void UICircleRawImage::setSegments(int segments) {
    m_iSegments = segments;
    MarkAllDirty();
}

void UICircleRawImage::OnRectResized() {
    RawImage::OnRectResized();
    m_fThickness = Clamp(m_fThickness, 0, DrawingRect().width / 2);
}

// The first slice has no area: it leads from the centre out to the rim.
void UICircleRawImage::PopulateMesh(MeshBuilder& mesh) {
    const float step = DivideOrZero(kFullTurn, m_iSegments);
    Vector2 previous(0);
    float angle = 0;
    for (int i = 0; i <= m_iSegments; ++i, angle += step) SetVbo(mesh, StepThroughPointsAndFill(angle, previous));
}

Quad UICircleRawImage::StepThroughPointsAndFill(float angle, Vector2& previous) const {
    // The radius is the left edge's x, and so negative: the rim begins on the left.
    const Vector2 rim = DrawingRect().x * UnitCircle(angle);
    return {std::exchange(previous, rim), rim, Vector2(0), Vector2(0)};
}

void UICircleRawImage::SetVbo(MeshBuilder& mesh, const Quad& slice) const {
    Quad uvs = slice;
    for (Vector2& uv : uvs) uv = UvAboutPivot(uv, DrawingRect().Size());
    AddQuad(mesh, slice, VertexColor(), uvs);
}

}  // namespace vokri::DudoDod::UIWidgetKit
