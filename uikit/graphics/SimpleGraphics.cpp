/*
 * Holds click areas and simple shapes that need little or no mesh. The polygon click area tests
 * pointers in local space, and the drawn polygon builds a fan around its pivot.
 */
#include "uikit/graphics/SimpleGraphics.h"

#include "platform/base/Polygon.h"
#include "platform/content/Texture.h"
#include "platform/render/Material.h"
#include "platform/ui/canvas/RectUtility.h"
#include "uikit/graphics/ImageMeshes.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

void UIPolygonEmpty::Describe(Type<UIPolygonEmpty>& type) {
    type.Base<Graphic>().Field("_polygonPoints", &UIPolygonEmpty::_polygonPoints);
}

bool UIPolygonEmpty::IsPointInsidePolygon(Vector2 point, std::span<const Vector2> corners) {
    return PolygonContains(corners, point);
}

bool UIPolygonEmpty::AcceptsPoint(Vector2 screenPoint, const Ref<Camera>& camera) {
    // A screen point that has no local counterpart is refused.
    const std::optional<Vector2> point = RectUtility::ScreenToLocal(*GetRectTransform(), screenPoint, camera);
    return point && IsPointInsidePolygon(*point, _polygonPoints);
}

void UIGraphic::SetNativeSize() {
    if (const Ref<Texture> texture = GetMaterial()->MainTexture()) ResizeTo(texture->Size());
}

void UIPolygon::Describe(Type<UIPolygon>& type) {
    type.Base<Graphic>().Field("m_texture", &UIPolygon::m_texture).Field("positions", &UIPolygon::positions);
}

Ref<Texture> UIPolygon::MainTexture() const {
    return m_texture ? m_texture : Graphic::MainTexture();
}

void UIPolygon::PopulateMesh(MeshBuilder& mesh) {
    if (positions.empty()) return;
    const Vector2 size = GetRectTransform()->SizeDelta();
    // With a size of 100, a corner at x = 50 gets the coordinate 1.
    for (const Vector2& corner : positions) mesh.AddVertex(corner, VertexColor(), UvAboutPivot(corner, size));
    // Read before the centre is added, so it is both the number of corners and the centre's index.
    const int corners = mesh.VertexCount();
    mesh.AddVertex({0, 0}, VertexColor(), {0.5f, 0.5f});
    // The remainder closes the fan: four corners give (0, 1, 4), (1, 2, 4), (2, 3, 4) and (3, 0,
    // 4).
    for (int i = 0; i < corners; ++i) mesh.AddTriangle(i, (i + 1) % corners, corners);
}

}  // namespace vokri::DudoDod::UIWidgetKit
