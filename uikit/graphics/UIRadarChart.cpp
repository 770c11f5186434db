#include "uikit/graphics/UIRadarChart.h"

#include <stdexcept>

#include "platform/content/Texture.h"
#include "uikit/graphics/ImageMeshes.h"
#include "uikit/layout/Ellipse.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;
namespace {

constexpr Quad kQuadUvs{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};

}  // namespace

void UIRadarChart::Describe(Type<UIRadarChart>& type) {
    type.Base<Graphic>()
        .Field("m_texture", &UIRadarChart::m_texture)
        .Field("m_iSegment", &UIRadarChart::m_iSegment)
        .Field("m_vertexRatios", &UIRadarChart::m_vertexRatios)
        .Field("m_fDefaultVertexRatio", &UIRadarChart::m_fDefaultVertexRatio)
        .Field("m_fAngleOffset", &UIRadarChart::m_fAngleOffset)
        .Field("m_bFill", &UIRadarChart::m_bFill)
        .Field("m_fFillPercent", &UIRadarChart::m_fFillPercent)
        .Field("m_bUseStateLine", &UIRadarChart::m_bUseStateLine)
        .Field("m_colStateline", &UIRadarChart::m_colStateline)
        .Field("m_fStateLineWidth", &UIRadarChart::m_fStateLineWidth)
        .Field("m_bUseDefaultStateLineLength", &UIRadarChart::m_bUseDefaultStateLineLength)
        .Field("m_stateLineRatios", &UIRadarChart::m_stateLineRatios);
}

void UIRadarChart::setSegment(int segment) {
    if (segment < 0) throw std::invalid_argument("A radar chart cannot have a negative number of axes");
    m_iSegment = segment;
    m_vertexRatios.resize(segment, m_fDefaultVertexRatio);
    m_stateLineRatios.resize(segment, m_fDefaultVertexRatio);
}

Ref<Texture> UIRadarChart::mainTexture() const {
    return m_texture ? m_texture : Graphic::MainTexture();
}

void UIRadarChart::PopulateMesh(MeshBuilder& mesh) {
    for (int axis = 0; axis < m_iSegment; ++axis) {
        const int next = (axis + 1) % m_iSegment;
        AddQuad(mesh, {OuterPoint(axis), OuterPoint(next), InnerPoint(next), InnerPoint(axis)}, VertexColor(),
                kQuadUvs);
    }
    if (m_bUseStateLine)
        for (int axis = 0; axis < m_iSegment; ++axis) AddSpoke(mesh, axis);
}

float UIRadarChart::RatioAt(const std::vector<float>& ratios, int axis) const {
    return axis < std::ssize(ratios) ? ratios[axis] : m_fDefaultVertexRatio;
}

Vector2 UIRadarChart::Heading(int axis) const {
    // The step is in whole degrees, so the last gap may be wider.
    const int degrees = 360 / m_iSegment * axis;
    return UnitCircle((m_fAngleOffset + 90 + degrees) * kDegToRad);
}

Vector2 UIRadarChart::PointOn(int axis, float ratio) const {
    return DrawingRect().Size() * 0.5f * Heading(axis) * ratio;
}

Vector2 UIRadarChart::OuterPoint(int axis) const {
    return PointOn(axis, RatioAt(m_vertexRatios, axis));
}

Vector2 UIRadarChart::InnerPoint(int axis) const {
    const float ratio = RatioAt(m_vertexRatios, axis) - (1 - m_fFillPercent);
    return m_bFill || ratio <= 0 ? Vector2(0) : PointOn(axis, ratio);
}

void UIRadarChart::AddSpoke(MeshBuilder& mesh, int axis) const {
    const Vector2 end = PointOn(axis, RatioAt(m_bUseDefaultStateLineLength ? m_vertexRatios : m_stateLineRatios, axis));
    const Vector2 heading = Heading(axis);
    const Vector2 left = Vector2(-heading.y, heading.x) * (m_fStateLineWidth / 2);
    AddQuad(mesh, {end + left, end - left, -left, left}, ToColor32(m_colStateline), kQuadUvs);
}

}  // namespace vokri::DudoDod::UIWidgetKit
