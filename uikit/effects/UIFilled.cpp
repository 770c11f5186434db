/*
 * Cuts the finished mesh of a graphic at an upright line to show part of its width. The mesh is
 * turned into a triangle list and taken six vertices at a time. Each quad is kept, dropped or
 * narrowed onto the line, and what remains replaces the mesh. The setters store a value and mark
 * the mesh dirty; the cutting itself happens in ModifyMesh.
 */
#include "uikit/effects/UIFilled.h"

#include <algorithm>

#include "uikit/effects/TriangleList.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;
namespace {

// Below this amount, negative ones included, the mesh is emptied.
constexpr float kLeastFill = 0.001f;

/// Pulls the part of a quad that lies beyond the cut back onto it. False when none of the quad is on the kept side.
bool CutQuad(std::span<UiVertex> quad, float cut, bool keepLeft) {
    const auto x = [](const UiVertex& vertex) { return vertex.position.x; };
    // Positive on the side that is cut away, 0 on the line itself.
    const auto beyond = [&](const UiVertex& vertex) { return keepLeft ? x(vertex) - cut : cut - x(vertex); };

    const auto lastKept = std::find_if(quad.rbegin(), quad.rend(), [&](auto& vertex) { return beyond(vertex) <= 0; });
    if (lastKept == quad.rend()) return false;
    if (std::ranges::none_of(quad, [&](auto& vertex) { return beyond(vertex) > 0; })) return true;

    // Copied because the loop may change it: a vertex on the line counts as kept but is still
    // rewritten.
    const UiVertex kept = *lastKept;
    const auto [left, right] = std::ranges::minmax(quad, {}, x);
    // A quad from 0 to 40 cut at 30 gives 0.75. With u running from 0 to 1, the edge that moves to
    // the line gets 0.75, whichever side is kept. This takes u to change along x, with the kept
    // vertex on the opposite edge.
    const float t = InverseLerp(x(left), x(right), cut);
    for (UiVertex& vertex : quad) {
        if (beyond(vertex) < 0) continue;
        vertex.position.x = cut;
        for (const auto uv : {&UiVertex::uv0, &UiVertex::uv1, &UiVertex::uv2, &UiVertex::uv3}) {
            float& u = (vertex.*uv).x;
            u = keepLeft ? Lerp((kept.*uv).x, u, t) : Lerp(u, (kept.*uv).x, t);
        }
    }
    return true;
}

}  // namespace

void UIFilled::Describe(Type<UIFilled>& type) {
    type.Base<MeshEffect>()
        .Requires<Graphic>()
        .Field("m_FillMethod", &UIFilled::m_FillMethod)
        .Field("m_FillAmount", &UIFilled::m_FillAmount)
        .Field("m_FillClockwise", &UIFilled::m_FillClockwise)
        .Field("m_FillOrigin", &UIFilled::m_FillOrigin);
}

void UIFilled::setFillMethod(FillMethod method) {
    Store(m_FillMethod, method);
    // Written directly, as Store has already marked the mesh.
    m_FillOrigin = 0;
}

void UIFilled::ModifyMesh(MeshBuilder& mesh) {
    if (!IsActive()) return;
    if (m_FillAmount < kLeastFill) return mesh.Clear();
    switch (m_FillMethod) {
        case FillMethod::Horizontal: return FillHorizontally(mesh);
        case FillMethod::Vertical:
        case FillMethod::Radial90:
        case FillMethod::Radial180:
        case FillMethod::Radial360: return mesh.Clear();
    }
}

void UIFilled::FillHorizontally(MeshBuilder& mesh) const {
    const Rect rect = GetGraphic()->DrawingRect();
    const bool fromLeft = m_FillOrigin == 0;
    // With x at -50, a width of 100 and an amount of 0.25, the cut is at -25 when filling from the
    // left and at 25 from the right.
    const float cut = rect.x + rect.width * (fromLeft ? m_FillAmount : 1 - m_FillAmount);

    std::vector<UiVertex> triangles, kept;
    mesh.ToTriangleList(triangles);
    kept.reserve(triangles.size());
    std::span rest(triangles);
    for (; rest.size() >= kQuadVertices; rest = rest.subspan(kQuadVertices))
        if (const auto quad = rest.first(kQuadVertices); CutQuad(quad, cut, fromLeft))
            kept.insert(kept.end(), quad.begin(), quad.end());
    kept.insert(kept.end(), rest.begin(), rest.end());  // A last single triangle stays as it is.
    mesh.SetTriangleList(kept);
}

}  // namespace vokri::DudoDod::UIWidgetKit
