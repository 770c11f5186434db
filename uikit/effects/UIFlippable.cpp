/*
 * Mirrors the vertices of a mesh in place, separately for each axis, and marks the mesh dirty when
 * a setting is stored.
 */
#include "uikit/effects/UIFlippable.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

void UIFlippable::Describe(Type<UIFlippable>& type) {
    type.Base<MeshEffect>()
        .Field("m_bHorizontal", &UIFlippable::m_bHorizontal)
        .Field("m_bVeritical", &UIFlippable::m_bVeritical);
}

void UIFlippable::setHorizontal(bool flip) {
    m_bHorizontal = flip;
    MarkMeshDirty();
}

void UIFlippable::setVertical(bool flip) {
    m_bVeritical = flip;
    MarkMeshDirty();
}

void UIFlippable::ModifyMesh(MeshBuilder& mesh) {
    const Vector2 center = GetRectTransform()->GetRect().Center();
    for (UiVertex& vertex : mesh.Vertices()) {
        // With the centre at 10, a vertex at 4 goes to 16. A flip on one axis alone also reverses
        // the winding of the triangles.
        if (m_bHorizontal) vertex.position.x = 2 * center.x - vertex.position.x;
        if (m_bVeritical) vertex.position.y = 2 * center.y - vertex.position.y;
    }
}

}  // namespace vokri::DudoDod::UIWidgetKit
