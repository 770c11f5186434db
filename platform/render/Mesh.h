#pragma once

#include "platform/scene/Asset.h"

namespace vokri::engine {

/// How much up to four bones move one vertex.
struct BoneWeights {
    static void Describe(Type<BoneWeights>& type);

    std::array<int, 4> bones{};
    Vector4 weights;
};

/// Vertices, and triangles in one list for each material. The per-vertex lists are empty or as long as the vertices.
///
/// A ".mesh" file: {"vertices": [[x, y, z], ...], "subMeshes": [[0, 1, 2], ...], "uv": ..., "normals": ...,
///                  "boneWeights": [{"bones": [0, 1], "weights": [0.5, 0.5, 0, 0]}, ...],
///                  "bindPoses": [[16 numbers, row by row], ...]}
class Mesh : public Asset {
public:
    /// One sub-mesh that goes into a combined mesh.
    struct Piece {
        Ref<Mesh> mesh;
        int subMesh = 0;
    };

    static void Describe(Type<Mesh>& type);

    /// A mesh with one sub-mesh for each piece. Every piece brings all the vertices and bind poses of its mesh, and
    /// its bone indices move past the bind poses before it.
    static Ref<Mesh> Combine(const std::vector<Piece>& pieces);

    const std::vector<Vector3>& Vertices() const { return m_vertices; }
    void SetVertices(std::vector<Vector3> vertices);
    /// The box around the vertices.
    const Bounds& GetBounds() const { return m_bounds; }

    /// Three vertex indices make a triangle, clockwise when seen from its front.
    std::vector<std::vector<int>> subMeshes;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color32> colors;
    std::vector<BoneWeights> boneWeights;
    /// By bone, from the mesh's space to that bone's.
    std::vector<Matrix4> bindPoses;

    /// Averages the faces around each vertex by area; zero where they have none.
    /// Throws `std::out_of_range` for an index that names no vertex.
    void RecalculateNormals();

private:
    std::vector<Vector3> m_vertices;
    Bounds m_bounds;
};

}  // namespace vokri::engine
