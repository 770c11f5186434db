#pragma once

#include <array>
#include <span>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"

namespace vokri::engine {

struct UiVertex {
    Vector3 position{0, 0, 0};
    Vector3 normal{0, 0, -1};
    Vector4 tangent{1, 0, 0, -1};
    Color32 color{255, 255, 255, 255};
    Vector2 uv0{0, 0}, uv1{0, 0}, uv2{0, 0}, uv3{0, 0};

    bool operator==(const UiVertex&) const = default;
};

/// A box by its two corners. Unlike a `Rect` it keeps both exactly, so neighbouring quads share their edges.
struct Box {
    Vector2 min{0, 0}, max{0, 0};

    static Box Of(const Rect& rect) { return {rect.Min(), rect.Max()}; }

    Vector2 Size() const { return max - min; }
    /// Lower left, upper left, upper right, lower right.
    std::array<Vector2, 4> Corners() const { return {min, {min.x, max.y}, max, {max.x, min.y}}; }

    bool operator==(const Box&) const = default;
};

/// The triangles of one graphic, in its local space. Clearing keeps the memory.
class MeshBuilder {
public:
    void Clear();

    int VertexCount() const { return static_cast<int>(m_vertices.size()); }
    std::span<UiVertex> Vertices() { return m_vertices; }
    std::span<const UiVertex> Vertices() const { return m_vertices; }
    /// Three to a triangle.
    const std::vector<int>& Indices() const { return m_indices; }
    /// Throws `std::out_of_range`.
    UiVertex& Vertex(int index) { return m_vertices.at(index); }
    const UiVertex& Vertex(int index) const { return m_vertices.at(index); }
    /// Around the vertices; empty without any.
    Bounds GetBounds() const;

    void AddVertex(const UiVertex& vertex) { m_vertices.push_back(vertex); }
    void AddVertex(Vector2 position, Color32 color, Vector2 uv);
    /// The vertices must have been added: any other index throws `std::out_of_range`.
    void AddTriangle(int a, int b, int c);

    // A quad is four new vertices and the triangles (0, 1, 2) and (2, 3, 0).
    void AddQuad(const std::array<UiVertex, 4>& corners);
    void AddQuad(const std::array<Vector2, 4>& positions, Color32 color, const std::array<Vector2, 4>& uvs);
    void AddQuad(const Box& area, Color32 color, const Box& uv) { AddQuad(area.Corners(), color, uv.Corners()); }

    /// Replaces the content of `list` by three vertices for each triangle.
    void ToTriangleList(std::vector<UiVertex>& list) const;
    /// Replaces the mesh. Vertices that complete no triangle are kept, unused.
    void SetTriangleList(std::span<const UiVertex> list);

private:
    void CloseQuad();

    std::vector<UiVertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace vokri::engine
