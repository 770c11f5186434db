#include "uikit/graphics/UIRoundedImage.h"

#include "uikit/graphics/ImageMeshes.h"
#include "uikit/layout/Ellipse.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;
namespace {

/// The column and row, from the lower left, of each vertex of the cross that lies between a rectangle's round corners.
constexpr std::pair<int, int> kCrossVertices[] = {{0, 2}, {0, 1}, {1, 3}, {1, 2}, {1, 1}, {1, 0},
                                                  {2, 3}, {2, 2}, {2, 1}, {2, 0}, {3, 2}, {3, 1}};
constexpr int kCrossTriangles[][3] = {{1, 0, 3}, {1, 3, 4}, {5, 2, 6}, {5, 6, 9}, {8, 7, 10}, {8, 10, 11}};
/// The vertices that the corners fan out from, counterclockwise from the upper right.
constexpr int kCornerCenters[] = {7, 3, 4, 8};

std::array<Vector2, 4> GridLines(const Box& box, Vector2 inset) {
    return {box.min, box.min + inset, box.max - inset, box.max};
}

}  // namespace

void UIRoundedImage::Describe(Type<UIRoundedImage>& type) {
    type.Base<Image>()
        .Field("m_clipType", &UIRoundedImage::m_clipType)
        .Field("m_iSegments", &UIRoundedImage::m_iSegments)
        .Field("m_fAngleOffset", &UIRoundedImage::m_fAngleOffset)
        .Field("m_v2Size", &UIRoundedImage::m_v2Size)
        .Field("m_iTriangles", &UIRoundedImage::m_iTriangles);
}

void UIRoundedImage::ResetRounded() {
    m_iSegments = 36;
    m_fAngleOffset = 90;
    MarkAllDirty();
}

void UIRoundedImage::ResetRoundedRectangle() {
    m_v2Size = GetDrawingDimensions(PreservesAspect()).Size() * 0.5f;
    m_iTriangles = 9;
    MarkAllDirty();
}

bool UIRoundedImage::IsClippedAs(ClipType clip) const {
    return GetSprite() && Kind() == ImageKind::Simple && m_clipType == clip;
}

void UIRoundedImage::PopulateMesh(MeshBuilder& mesh) {
    if (!activeSprite()) return Image::PopulateMesh(mesh);
    switch (Kind()) {
        case ImageKind::Simple: return UsesSpriteMesh() ? GenerateSprite(mesh) : GenerateClippedSprite(mesh);
        case ImageKind::Sliced: return GenerateSlicedSprite(mesh);
        case ImageKind::Tiled: return GenerateTiledSprite(mesh);
        case ImageKind::Filled: return GenerateFilledSprite(mesh);
    }
}

void UIRoundedImage::GenerateClippedSprite(MeshBuilder& mesh) const {
    switch (m_clipType) {
        case ClipType::None: return GenerateSimpleSprite(mesh);
        case ClipType::Rounded: return GenerateSimpleRoundedSprite(mesh);
        case ClipType::RoundedRectangle: return GenerateSimpleRoundedRectangleSprite(mesh);
    }
}

void UIRoundedImage::GenerateSimpleRoundedSprite(MeshBuilder& mesh) const {
    const Vector2 size = GetDrawingDimensions(PreservesAspect()).Size();
    const Box uv = Metrics().outerUv;
    const Vector2 uvCenter = (uv.min + uv.max) * 0.5f;
    const Color32 color = VertexColor();
    const int segments = std::max(m_iSegments, 1);

    mesh.AddVertex({0, 0}, color, uvCenter);
    for (int i = 0; i < segments; ++i) {
        const Vector2 rim = PointOnEllipse(size, m_fAngleOffset * kDegToRad + kFullTurn / segments * i);
        mesh.AddVertex(rim, color, uvCenter + uv.Size() * FractionOf(rim, size));
    }
    for (int i = 1; i < segments; ++i) mesh.AddTriangle(0, i + 1, i);
    mesh.AddTriangle(0, 1, segments);
}

void UIRoundedImage::GenerateSimpleRoundedRectangleSprite(MeshBuilder& mesh) const {
    const Box area = GetDrawingDimensions(PreservesAspect()), uv = Metrics().outerUv;
    const Vector2 radius = glm::max(glm::min(m_v2Size, area.Size() * 0.5f), 0.0f);
    const Vector2 uvRadius = FractionOf(radius, area.Size()) * uv.Size();
    const Color32 color = VertexColor();

    const auto lines = GridLines(area, radius), uvLines = GridLines(uv, uvRadius);
    for (const auto& [column, row] : kCrossVertices)
        mesh.AddVertex({lines[column].x, lines[row].y}, color, {uvLines[column].x, uvLines[row].y});
    for (const auto& [a, b, c] : kCrossTriangles) mesh.AddTriangle(a, b, c);

    const int triangles = std::max(m_iTriangles, 1);
    const float step = kPi / triangles * 0.5f;
    float angle = 0;
    for (const int centerIndex : kCornerCenters) {
        const UiVertex center = mesh.Vertex(centerIndex);
        const int first = mesh.VertexCount();
        for (int j = 0; j <= triangles; ++j, angle += step) {
            const Vector2 outward = UnitCircle(angle);
            mesh.AddVertex(Vector2(center.position) + radius * outward, color, center.uv0 + uvRadius * outward);
        }
        for (int j = 0; j < triangles; ++j) mesh.AddTriangle(centerIndex, first + j + 1, first + j);
        angle -= step;  // The next corner begins where this one ended.
    }
}

}  // namespace vokri::DudoDod::UIWidgetKit
