/*
 * Stores a mesh as a vertex list and an index list that names three vertices for each triangle.
 * Adding appends to both, so several shapes can share one builder. ToTriangleList and
 * SetTriangleList unpack the mesh into loose triangles and take such a list back, which gives up
 * any sharing of vertices.
 */
#include "platform/ui/graphics/MeshBuilder.h"

#include <numeric>
#include <stdexcept>

namespace vokri::engine {

void MeshBuilder::Clear() {
    m_vertices.clear();
    m_indices.clear();
}

Bounds MeshBuilder::GetBounds() const {
    if (m_vertices.empty()) return {};
    // Starting inside out lets the first vertex set both corners.
    Vector3 min(kInfinity), max(-kInfinity);
    for (const UiVertex& vertex : m_vertices) {
        min = glm::min(min, vertex.position);
        max = glm::max(max, vertex.position);
    }
    return Bounds::FromMinMax(min, max);
}

void MeshBuilder::AddVertex(Vector2 position, Color32 color, Vector2 uv) {
    m_vertices.push_back({.position = {position, 0}, .color = color, .uv0 = uv});
}

void MeshBuilder::AddTriangle(int a, int b, int c) {
    // All three are tested before anything is inserted, so a throw leaves the mesh as it was.
    for (const int index : {a, b, c})
        if (index < 0 || index >= VertexCount()) throw std::out_of_range("A triangle names a vertex that is not there");
    m_indices.insert(m_indices.end(), {a, b, c});
}

void MeshBuilder::AddQuad(const std::array<UiVertex, 4>& corners) {
    m_vertices.insert(m_vertices.end(), corners.begin(), corners.end());
    CloseQuad();
}

void MeshBuilder::AddQuad(const std::array<Vector2, 4>& positions, Color32 color, const std::array<Vector2, 4>& uvs) {
    for (size_t i = 0; i < positions.size(); ++i) AddVertex(positions[i], color, uvs[i]);
    CloseQuad();
}

void MeshBuilder::CloseQuad() {
    // Counts back from the end, so the four vertices must be the newest. With 8 vertices the
    // indices are 4, 5, 6, 6, 7, 4.
    const int first = VertexCount() - 4;
    for (const int corner : {0, 1, 2, 2, 3, 0}) m_indices.push_back(first + corner);
}

void MeshBuilder::ToTriangleList(std::vector<UiVertex>& list) const {
    list.clear();
    list.reserve(m_indices.size());
    for (const int index : m_indices) list.push_back(m_vertices[index]);
}

void MeshBuilder::SetTriangleList(std::span<const UiVertex> list) {
    m_vertices.assign(list.begin(), list.end());
    // Rounds down to whole triangles: 8 vertices give 6 indices.
    m_indices.resize(list.size() - list.size() % 3);
    std::iota(m_indices.begin(), m_indices.end(), 0);
}

}  // namespace vokri::engine
