/*
 * Builds flat meshes for polygons, circles and ring sectors, and keeps a line stretched to a
 * moving object. Each shape's method works out corners and triangle indices and passes them to
 * Show, which ensures a renderer, swaps in a new mesh and returns it so that normals or texture
 * coordinates can be added. The line component is separate and rewrites its second point each
 * frame.
 */
#include "scenekit/vfx/GeometryDraw.h"

#include "platform/base/Number.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/World.h"

namespace vokri {

using namespace engine;

namespace {

constexpr int kSegments = 20;

Vector3 OnCircle(float radians, float radius) {
    return {std::cos(radians) * radius, 0, std::sin(radians) * radius};
}

/// Lays the texture over the square around a circle.
void MapOverCircle(Mesh& mesh, float radius) {
    // With radius 4, x = -4 maps to 0, x = 0 to 0.5 and x = 4 to 1. Coordinates are appended, so
    // the mesh must arrive without any.
    for (const Vector3& vertex : mesh.Vertices())
        mesh.uv.push_back(Vector2(DivideOrZero(vertex.x, radius), DivideOrZero(vertex.z, radius)) * 0.5f + 0.5f);
}

}  // namespace

void GeometryDraw::Describe(Type<GeometryDraw>& type) {
    type.Base<Component>()
        .Method("DrawCircle", &GeometryDraw::DrawCircle)
        .Method("TestPolygon", &GeometryDraw::TestPolygon)
        .Method("TestDrawCircle", &GeometryDraw::TestDrawCircle)
        .Method("TestDrawSector", &GeometryDraw::TestDrawSector);
}

void GeometryDraw::DrawPolygon(std::vector<Vector3> vertives) {
    const int last = static_cast<int>(vertives.size()) - 1;
    std::vector<int> triangles;
    // Zigzags between both ends of the list: five corners give 0-1-4, 1-2-3 and 3-4-1, plus 2-3-2,
    // which has no area.
    for (int i = 0; i < last; ++i) triangles.insert(triangles.end(), {i, i + 1, last - i});
    Show(std::move(vertives), std::move(triangles)).RecalculateNormals();
}

void GeometryDraw::DrawCircle(float radius) {
    std::vector<Vector3> vertices(1);
    std::vector<int> triangles;
    for (int k = 1; k <= kSegments; ++k) {
        vertices.push_back(OnCircle(2 * kPi - (k - 1) * (2 * kPi / kSegments), radius));
        // Vertex 0 is the centre. The modulo closes the fan: k = 20 gives 20 % 20 + 1 = 1.
        triangles.insert(triangles.end(), {0, k, k % kSegments + 1});
    }
    MapOverCircle(Show(std::move(vertices), std::move(triangles)), radius);
}

void GeometryDraw::DrawSector(float radius, float innerradius, float angledegree, float angleOffSet) {
    // The sign is kept: 450 becomes 90 and -450 becomes -90, while 360 becomes 0, a shape without
    // area.
    const float sweep = std::fmod(angledegree, 360.0f);
    Log::Info("DrawSector angledegree:" + ToText(sweep) + "  angleOffSet:" + ToText(angleOffSet));

    std::vector<Vector3> vertices;
    for (int k = 0; k <= kSegments; ++k) {
        const float angle = (angleOffSet + sweep / 2 - k * sweep / kSegments) * kDegToRad;
        vertices.insert(vertices.end(), {OnCircle(angle, radius), OnCircle(angle, innerradius)});
    }
    std::vector<int> triangles;
    // Even indices lie on the outer rim, odd ones on the inner. Each step joins two neighbouring
    // pairs with two triangles, the last from c = 38 to vertex 41.
    for (int c = 0; c < 2 * kSegments; c += 2) triangles.insert(triangles.end(), {c, c + 3, c + 1, c + 2, c + 3, c});
    MapOverCircle(Show(std::move(vertices), std::move(triangles)), radius);
}

void GeometryDraw::SetPos(float x, float y) {
    GetTransform()->SetPosition({x, GetTransform()->Position().y, y});
}

void GeometryDraw::OnDestroy() {
    Destroy(m_mesh);
}

void GeometryDraw::AddRenderer() {
    if (m_meshFilter) return;
    m_meshFilter = GetOrAddComponent<MeshHolder>();
    GetOrAddComponent<MeshRenderer>();
}

Mesh& GeometryDraw::Show(std::vector<Vector3> vertices, std::vector<int> triangles) {
    AddRenderer();
    // A reference returned by an earlier call must not be used after this.
    Destroy(std::exchange(m_mesh, CreateAsset<Mesh>()));
    m_mesh->SetVertices(std::move(vertices));
    m_mesh->subMeshes.push_back(std::move(triangles));
    m_meshFilter->mesh = m_mesh;
    return *m_mesh;
}

void LineRendererFollow::Describe(Type<LineRendererFollow>& type) {
    type.Base<Component>()
        .Field("render", &LineRendererFollow::render)
        .Field("followObj", &LineRendererFollow::followObj)
        .Field("firstPos", &LineRendererFollow::firstPos);
}

void LineRendererFollow::OnFirstFrame() {
    if (!render || !followObj) return Log::Info("未绑定对象！");
    render->points.resize(2);
    render->points[0] = firstPos;
}

void LineRendererFollow::OnFrame() {
    // The size test covers a first frame that found something unbound and so did not make the two
    // points.
    if (render && followObj && render->points.size() > 1) render->points[1] = followObj->GetTransform()->Position();
}

}  // namespace vokri
