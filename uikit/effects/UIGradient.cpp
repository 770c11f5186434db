/*
 * Colours a mesh by where each vertex lies between its lowest and highest vertex along one axis.
 * Both `ModifyMesh` overloads get their colours from `ColorsFor`, which reads the current pair
 * rather than the described fields. `updateColorStatus` fills that pair, either at the first read
 * or whenever `SetEnableStatus` is called.
 */
#include "uikit/effects/UIGradient.h"

#include <algorithm>

#include "platform/render/Mesh.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

void UIGradient::Describe(Type<UIGradient>& type) {
    type.Base<MeshEffect>()
        .AtMostOne()
        .Field("m_colorTop", &UIGradient::m_colorTop)
        .Formerly("topColor")
        .Field("m_colorBottom", &UIGradient::m_colorBottom)
        .Formerly("bottomColor")
        .Field("m_colorDisableTop", &UIGradient::m_colorDisableTop)
        .Formerly("disabletopColor")
        .Field("m_colorDisableBottom", &UIGradient::m_colorDisableBottom)
        .Formerly("disablebottomColor")
        .Field("m_direction", &UIGradient::m_direction)
        .Formerly("Direction")
        .Field("m_bUseRatio", &UIGradient::m_bUseRatio)
        .Formerly("useRatio")
        .Field("m_fRratio", &UIGradient::m_fRratio)
        .Formerly("ratio")
        .Method("SetEnableStatus", &UIGradient::SetEnableStatus);
}

void UIGradient::SetEnableStatus(bool enable) {
    // The new status is stored before the colours are worked out from it. They are worked out even
    // when the status is unchanged, so that a repeated call picks up newly set colours.
    const bool changed = std::exchange(enablestatus, enable) != enable;
    updateColorStatus();
    const Ref<SceneObject> object = Object();
    if (!changed || !object->IsActiveSelf()) return;
    object->SetActive(false);
    // Deactivating can run code that destroys the object, so the local reference is tested again
    // and no member is touched.
    if (object) object->SetActive(true);
}

UIGradient& UIGradient::Initialized() {
    if (!inited) updateColorStatus();
    return *this;
}

void UIGradient::updateColorStatus() {
    currentTopColor = enablestatus ? m_colorTop : DisabledLookOf(m_colorDisableTop);
    currentBottomColor = enablestatus ? m_colorBottom : DisabledLookOf(m_colorDisableBottom);
    inited = true;
}

Color32 UIGradient::DisabledLookOf(Color32 color) const {
    // At a ratio of 0.5, a channel of 128 comes out near 64; 0 gives black and 1 the colour
    // itself.
    return m_bUseRatio ? Lerp(ToColor32(kBlack), color, m_fRratio) : color;
}

template <class Vertices, class PositionOf>
std::vector<Color32> UIGradient::ColorsFor(const Vertices& vertices, PositionOf positionOf) {
    std::vector<Color32> colors;
    // `minmax` below must not be given an empty range.
    if (vertices.empty()) return colors;
    const auto coordinate = [&](const auto& vertex) {
        const Vector3 position = std::invoke(positionOf, vertex);
        return m_direction == Direction::vertical ? position.y : m_direction == Direction::horizontal ? position.x : 0;
    };
    const auto [lowest, highest] = std::ranges::minmax(vertices, {}, coordinate);
    const float min = coordinate(lowest), max = coordinate(highest);
    colors.reserve(vertices.size());
    // With heights from 0 to 40, a vertex at 10 is a quarter of the way from bottom to top.
    for (const auto& vertex : vertices)
        colors.push_back(Lerp(CurrentBottomColor(), CurrentTopColor(), InverseLerp(min, max, coordinate(vertex))));
    return colors;
}

void UIGradient::ModifyMesh(MeshBuilder& mesh) {
    if (!IsActive()) return;
    std::vector<UiVertex> triangles;
    mesh.ToTriangleList(triangles);
    const std::vector<Color32> colors = ColorsFor(triangles, &UiVertex::position);
    for (size_t i = 0; i < triangles.size(); ++i) triangles[i].color = colors[i];
    mesh.SetTriangleList(triangles);
}

void UIGradient::ModifyMesh(Mesh& mesh) {
    if (IsActive()) mesh.colors = ColorsFor(mesh.Vertices(), std::identity());
}

}  // namespace vokri::DudoDod::UIWidgetKit
