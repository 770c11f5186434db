/*
 * Reads meshes from content, joins several into one and computes normals and bounds. Vertices pass
 * through `SetVertices`, which keeps the bounds in step with them. The other per-vertex lists are
 * optional: an empty one means that the mesh lacks that attribute, and combining preserves this.
 */
#include "platform/render/Mesh.h"

#include "platform/base/Errors.h"
#include "platform/render/Volumes.h"

namespace vokri::engine {

/// Sixteen numbers, row by row.
template <>
struct Codec<Matrix4> {
    static constexpr bool kPlainData = true;

    static void Read(Matrix4& matrix, const Json& json, ContentReader&) {
        if (detail::ItemCount(json) != 16) throw ContentError("a matrix has 16 numbers");
        // The first subscript is the column: item 7 goes to column 3, row 1.
        for (int i = 0; i < 16; ++i) detail::ReadPlain(matrix[i % 4][i / 4], detail::Item(json, i));
    }
    static void Copy(Matrix4& matrix, const Matrix4& original, const CloneMap&) { matrix = original; }
};

/// One entry for each bone; those left out are 0.
template <>
struct Codec<std::array<int, 4>> {
    static constexpr bool kPlainData = true;

    static void Read(std::array<int, 4>& bones, const Json& json, ContentReader& reader) {
        const size_t count = detail::ItemCount(json);
        if (count > bones.size()) throw ContentError("at most 4 bones move a vertex");
        for (size_t i = 0; i < count; ++i) Codec<int>::Read(bones[i], detail::Item(json, i), reader);
    }
    static void Copy(std::array<int, 4>& bones, const std::array<int, 4>& original, const CloneMap&) {
        bones = original;
    }
};

namespace {

/// Appends a per-vertex list, first padding what the earlier pieces left out.
template <class V>
void AppendAt(size_t firstVertex, std::vector<V>& list, const std::vector<V>& more) {
    if (more.empty()) return;
    // If a first piece has 4 vertices without colours and the next has 3 with them, this adds 4
    // default colours before the 3.
    list.resize(firstVertex);
    list.insert(list.end(), more.begin(), more.end());
}

}  // namespace

void BoneWeights::Describe(Type<BoneWeights>& type) {
    type.Field("bones", &BoneWeights::bones).Field("weights", &BoneWeights::weights);
}

void Mesh::Describe(Type<Mesh>& type) {
    type.Property("vertices", &Mesh::Vertices, &Mesh::SetVertices)
        .Field("subMeshes", &Mesh::subMeshes)
        .Field("normals", &Mesh::normals)
        .Field("uv", &Mesh::uv)
        .Field("colors", &Mesh::colors)
        .Field("boneWeights", &Mesh::boneWeights)
        .Field("bindPoses", &Mesh::bindPoses);
}

// Each piece becomes one submesh, but brings all its mesh's vertices and bind poses. A submesh
// number out of range throws.
Ref<Mesh> Mesh::Combine(const std::vector<Piece>& pieces) {
    const Ref<Mesh> result = CreateAsset<Mesh>();
    Mesh& all = *result;
    std::vector<Vector3> vertices;
    for (const Piece& piece : pieces) {
        const Mesh& mesh = *piece.mesh;
        // Taken before this piece's vertices are added, since its indices shift by that count:
        // after 4 vertices, index 2 becomes 6.
        const size_t first = vertices.size();
        for (int& index : all.subMeshes.emplace_back(mesh.subMeshes.at(piece.subMesh)))
            index += static_cast<int>(first);
        // A copy, so the source mesh stays unchanged. Bones shift by the bind poses gathered so
        // far, so this piece's own must be appended afterwards.
        std::vector<BoneWeights> weights = mesh.boneWeights;
        for (BoneWeights& vertex : weights)
            for (int& bone : vertex.bones) bone += static_cast<int>(all.bindPoses.size());

        AppendAt(first, vertices, mesh.m_vertices);
        AppendAt(first, all.normals, mesh.normals);
        AppendAt(first, all.uv, mesh.uv);
        AppendAt(first, all.colors, mesh.colors);
        AppendAt(first, all.boneWeights, weights);
        all.bindPoses.insert(all.bindPoses.end(), mesh.bindPoses.begin(), mesh.bindPoses.end());
    }
    // Fills the gap left by last pieces without an attribute; a list that no piece supplied stays
    // empty.
    const auto pad = [&](auto&... lists) { (lists.resize(lists.empty() ? 0 : vertices.size()), ...); };
    pad(all.normals, all.uv, all.colors, all.boneWeights);
    all.SetVertices(std::move(vertices));
    return result;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    m_vertices = std::move(vertices);
    m_bounds = BoundsAround(m_vertices);
}

// Sums the face normals around each vertex, then scales the sums to length 1. A vertex that no
// triangle uses keeps a zero normal. Leftover indices that do not complete a triangle are ignored.
void Mesh::RecalculateNormals() {
    normals.assign(m_vertices.size(), {});
    for (const std::vector<int>& indices : subMeshes) {
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vector3 corner = m_vertices.at(indices[i]);
            // The cross product is twice as long as the triangle's area, so larger faces count for
            // more. `at` also checks the indices before they are used on `normals`, which has the
            // same size.
            const Vector3 face =
                glm::cross(m_vertices.at(indices[i + 1]) - corner, m_vertices.at(indices[i + 2]) - corner);
            for (size_t k = i; k < i + 3; ++k) normals[indices[k]] += face;
        }
    }
    // Not `Normalized`, which would take the areas of a small mesh for none.
    for (Vector3& normal : normals) normal *= DivideOrZero(1, glm::length(normal));
}

}  // namespace vokri::engine
