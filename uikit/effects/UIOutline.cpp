/*
 * Draws an outline by enlarging triangles and leaving the colouring to a shader. `OnFirstFrame`
 * prepares the canvas and the material, and `Refresh` passes the settings on to the shader. At
 * each rebuild `ModifyMesh` runs `Grow` over the triangles, with the same thickness that `Refresh`
 * hands to the material.
 */
#include "uikit/effects/UIOutline.h"

#include "platform/render/Material.h"
#include "platform/ui/canvas/Canvas.h"
#include "uikit/effects/TriangleList.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;
namespace {

/// A side of a triangle, in space and in the texture.
struct Side {
    Side(const UiVertex& from, const UiVertex& to) : edge(to.position - from.position), uvStep(to.uv0 - from.uv0) {}

    // 1 for a horizontal side and 0 for a vertical one.
    float Flatness() const { return std::abs(Normalized(edge).x); }

    /// How far the texture moves for one unit along `axis`, taking the side to lie on that axis.
    Vector2 UvPerUnit(int axis) const { return uvStep * DivideOrZero(edge[axis] > 0 ? 1 : -1, glm::length(edge)); }

    Vector2 edge, uvStep;
};

void Grow(Triangle triangle, float thickness) {
    const Vector2 center = CenterOf(triangle);
    // Taken before the loop moves the coordinates, so that the bounds exclude the margin.
    const Box texels = BoxAround(triangle[0].uv0, triangle[1].uv0, triangle[2].uv0);
    Side across(triangle[0], triangle[1]), up(triangle[1], triangle[2]);
    // The flatter of the two sides serves as the x direction and the other as y, whichever corner
    // the triangle starts from.
    if (across.Flatness() <= up.Flatness()) std::swap(across, up);

    for (UiVertex& vertex : triangle) {
        const float dx = vertex.position.x > center.x ? thickness : -thickness;
        const float dy = vertex.position.y > center.y ? thickness : -thickness;
        vertex.position += Vector3(dx, dy, 0);
        // The coordinates move on with the corner, which keeps the picture in place. If a side 100
        // long spans 0 to 1, a thickness of 2 shifts them by 0.02.
        vertex.uv0 += across.UvPerUnit(0) * dx + up.UvPerUnit(1) * dy;
        vertex.uv1 = texels.min;
        vertex.uv2 = texels.max;
    }
}

}  // namespace

void UIOutline::Describe(Type<UIOutline>& type) {
    type.Base<MeshEffect>()
        .Field("m_shader", &UIOutline::m_shader)
        .Field("m_colOutline", &UIOutline::m_colOutline)
        .Field("m_iThickness", &UIOutline::m_iThickness)
        .Method("Refresh", &UIOutline::Refresh);
}

Ref<Shader> UIOutline::shader() const {
    // A failed search is not remembered, so the next call searches again.
    if (!m_shader) m_shader = Shader::Find(kShaderName);
    return m_shader;
}

void UIOutline::setShader(const Ref<Shader>& shader) {
    m_shader = shader;
    RefreshMaterial();
}

void UIOutline::RefreshMaterial() {
    const Ref<Graphic> graphic = GetGraphic();
    if (!graphic || !shader()) return;
    // Each call makes a new material, so the previous one is destroyed here.
    DestroyImmediate(m_matOutline);
    m_matOutline = CreateAsset<Material>(shader());
    graphic->SetMaterial(m_matOutline);
    // The new material has neither colour nor thickness from this component until this call.
    Refresh();
}

void UIOutline::Refresh() {
    const Ref<Graphic> graphic = GetGraphic();
    if (!graphic || !shader()) return;
    graphic->GetMaterial()->SetColor("_OutlineColor", m_colOutline);
    graphic->GetMaterial()->SetInt("_OutlineThickness", m_iThickness);
    graphic->MarkAllDirty();
}

void UIOutline::OnFirstFrame() {
    if (!shader()) return;
    // The bounds travel in uv1 and uv2, which the canvas has to pass on. Channels already switched
    // on are kept.
    if (const Ref<Canvas> canvas = Canvas::Above(GetTransform()))
        canvas->SetExtraChannels(canvas->ExtraChannels() | kUv1Channel | kUv2Channel);
    RefreshMaterial();
}

void UIOutline::OnDestroy() {
    DestroyImmediate(m_matOutline);
}

void UIOutline::ModifyMesh(MeshBuilder& mesh) {
    mesh.ToTriangleList(m_listVertice);
    ProcessVertices(m_listVertice);
    mesh.SetTriangleList(m_listVertice);
}

void UIOutline::ProcessVertices(std::span<UiVertex> triangles) const {
    if (shader()) ForEachTriangle(triangles, [this](Triangle triangle) { Grow(triangle, m_iThickness); });
}

}  // namespace vokri::DudoDod::UIWidgetKit
