/*
 * Rebuilds a finished mesh as loose triangles, twice over: the shifted, recoloured copies first
 * and the originals after them, so that the originals are drawn on top. A change of colour or
 * offset marks the mesh dirty.
 */
#include "platform/ui/graphics/Shadow.h"

namespace vokri::engine {

void Shadow::Describe(Type<Shadow>& type) {
    type.Base<Component>()
        .Property("color", &Shadow::EffectColor, &Shadow::SetEffectColor)
        .Property("offset", &Shadow::Offset, &Shadow::SetOffset);
}

void Shadow::SetEffectColor(Color color) {
    if (std::exchange(m_color, color) != color) MarkMeshDirty();
}

void Shadow::SetOffset(Vector2 offset) {
    if (std::exchange(m_offset, offset) != offset) MarkMeshDirty();
}

void Shadow::ModifyMesh(MeshBuilder& mesh) {
    if (!IsActive()) return;
    mesh.ToTriangleList(m_triangles);
    const size_t count = m_triangles.size();
    m_triangles.resize(2 * count);
    const Color32 color = ToColor32(m_color);
    for (size_t i = 0; i < count; ++i) {
        UiVertex& behind = m_triangles[i];
        // The original must be saved to the second half before its first-half entry is altered.
        m_triangles[count + i] = behind;
        behind.position += Vector3(m_offset, 0);
        // Alphas multiply: 128 on a vertex of 100 gives 50.
        behind.color = {color.r, color.g, color.b, static_cast<uint8_t>(color.a * behind.color.a / 255)};
    }
    mesh.SetTriangleList(m_triangles);
}

}  // namespace vokri::engine
