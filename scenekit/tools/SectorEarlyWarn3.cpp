/*
 * Builds flat ground markings and shows one at a time. The shape functions work out points in the
 * plane, `GroundMesh` collects them with their texture coordinates and triangle indices, and
 * `Finish` turns them into a mesh. Each setter passes a new mesh to `Show`, which destroys the one
 * before it, and the last one goes with the component.
 */
#include "scenekit/tools/SectorEarlyWarn3.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "platform/render/MeshRenderer.h"

namespace vokri::GameBase::GameTools {
using namespace engine;

namespace {

constexpr float kOutlineWidth = 0.1f;
constexpr float kDefaultRingWidth = 0.5f;
constexpr float kWedgeRadians = 0.05f;
// Keeps the far corners of a wedge just inside the outer edge of the ring.
constexpr float kWedgeInset = 0.02f;

/// A flat mesh in the making. Its points are (x, z).
class GroundMesh {
public:
    /// Returns the new vertex's index.
    int Add(Vector2 point, Vector2 uv) {
        m_vertices.emplace_back(point.x, 0, point.y);
        m_uv.push_back(uv);
        return static_cast<int>(m_vertices.size()) - 1;
    }
    void AddTriangles(std::initializer_list<int> indices) { m_triangles.insert(m_triangles.end(), indices); }

    // Moves the collected lists into the mesh, so a builder serves for one mesh only.
    Ref<Mesh> Finish() {
        const Ref<Mesh> mesh = CreateAsset<Mesh>();
        mesh->SetVertices(std::move(m_vertices));
        mesh->subMeshes.push_back(std::move(m_triangles));
        mesh->uv = std::move(m_uv);
        return mesh;
    }

private:
    std::vector<Vector3> m_vertices;
    std::vector<Vector2> m_uv;
    std::vector<int> m_triangles;
};

Vector2 OnCircle(float radians, float radius) {
    return Vector2(std::cos(radians), std::sin(radians)) * radius;
}

// `inwards` must have length 1 for the strip to be `kOutlineWidth` thick. The four corners go
// round in order, and the two triangles share the diagonal from the first to the third.
void AddStrip(GroundMesh& mesh, Vector2 from, Vector2 to, Vector2 inwards) {
    const int q = mesh.Add(from, {0, 0.2f});
    mesh.Add(to, {1, 0.2f});
    mesh.Add(to + inwards * kOutlineWidth, {1, 0.8f});
    mesh.Add(from + inwards * kOutlineWidth, {0, 0.8f});
    mesh.AddTriangles({q, q + 1, q + 2, q + 2, q + 3, q});
}

void AddWedge(GroundMesh& mesh, float radius, float edge, float innerEdge) {
    const int tip = mesh.Add({0, 0}, {0.8f, 0.23f});
    mesh.Add(OnCircle(edge, radius), {0, 0.23f});
    mesh.Add(OnCircle(innerEdge, radius), {0, 0.8f});
    mesh.AddTriangles({tip, tip + 1, tip + 2});
}

Ref<Mesh> CreateRectangle(float width, float height) {
    // The width is centred on the x axis and the length starts at the object: 2 by 1 covers z from
    // -1 to 1 and x from 0 to 1.
    const float w = width / 2;
    GroundMesh mesh;
    AddStrip(mesh, {0, -w}, {0, w}, {1, 0});
    AddStrip(mesh, {height, -w}, {height, w}, {-1, 0});
    AddStrip(mesh, {0, -w}, {height, -w}, {0, 1});
    AddStrip(mesh, {0, w}, {height, w}, {0, -1});
    return mesh.Finish();
}

}  // namespace

void SectorEarlyWarn3::Describe(Type<SectorEarlyWarn3>& type) {
    type.Base<Component>()
        .Field("Radius", &SectorEarlyWarn3::Radius)
        .Field("innerRadius", &SectorEarlyWarn3::innerRadius)
        .Field("angleDegree", &SectorEarlyWarn3::angleDegree)
        .Field("Segments", &SectorEarlyWarn3::Segments)
        .Field("mesh1", &SectorEarlyWarn3::mesh1);
}

Ref<Mesh> SectorEarlyWarn3::CreateSector(float radius, float innerradius, float angledegree, int segments) {
    if (segments > kMaxSegments) throw std::invalid_argument(fmt::format("{} segments are too many", segments));
    // A negative count acts as 0, which leaves one pair of points and no ring triangles. The
    // wedges are still added below 360 degrees.
    segments = std::max(segments, 0);
    const float half = angledegree * kDegToRad / 2;
    // With no segments a plain division would give infinity, and the first pair would multiply
    // that by 0 and get NaN.
    const float step = DivideOrZero(angledegree * kDegToRad, segments);

    GroundMesh mesh;
    // One more pair than segments, running from `half` down to `-half`: 90 degrees in 3 segments
    // puts pairs at 45, 15, -15 and -45.
    for (int pair = 0; pair <= segments; ++pair) {
        const Vector2 outer = OnCircle(half - pair * step, radius);
        const Vector2 inner = OnCircle(half - pair * step, innerradius);
        // The first texture coordinate follows the x position and not the arc. The second runs
        // from the outer edge to the inner one.
        const int c = mesh.Add(outer, {outer.x + 1, 0.002f});
        mesh.Add(inner, {inner.x + 1, 0.998f});
        // Outer points have even indices and inner ones odd, so the first segment uses 0, 3, 1 and
        // 2, 3, 0. Points `c + 2` and `c + 3` come with the next pair, which is why the last pair
        // adds no triangles.
        if (pair < segments) mesh.AddTriangles({c, c + 3, c + 1, c + 2, c + 3, c});
    }
    if (angledegree < 360) {
        AddWedge(mesh, radius - kWedgeInset, half, half - kWedgeRadians);
        // The mirror image of the first wedge. For 90 degrees they span about 0.785 to 0.735 and
        // -0.785 to -0.735 radians, both reaching into the sector.
        AddWedge(mesh, radius - kWedgeInset, -half, kWedgeRadians - half);
    }
    return mesh.Finish();
}

void SectorEarlyWarn3::setRect(float width, float height) {
    Show(CreateRectangle(width, height));
}

void SectorEarlyWarn3::setSector(float radius, float degrees, int segments) {
    setSector2(radius, radius - kDefaultRingWidth, degrees, segments);
}

void SectorEarlyWarn3::setSector2(float radius, float innerradius, float degrees, int segments) {
    Show(CreateSector(radius, innerradius, degrees, segments));
}

void SectorEarlyWarn3::Show(const Ref<Mesh>& mesh) {
    // Takes ownership of the new mesh and destroys the old one at once, so a mesh passed here must
    // not be in use elsewhere.
    DestroyImmediate(std::exchange(m_shown, mesh));
    // Made on demand, because a setter may run before `OnCreate`.
    if (!meshFilter) meshFilter = GetOrAddComponent<MeshHolder>();
    meshFilter->mesh = mesh;
}

void SectorEarlyWarn3::OnCreate() {
    // A marking that was shaped while it was still hidden keeps that shape.
    if (!m_shown) setRect(2, 1);
}

void SectorEarlyWarn3::OnDestroy() {
    DestroyImmediate(m_shown);
}

}  // namespace vokri::GameBase::GameTools
