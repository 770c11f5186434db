#pragma once

#include "platform/scene/Component.h"

namespace vokri::engine {
class LineRenderer;
class Mesh;
class MeshHolder;
}  // namespace vokri::engine

namespace vokri {

/// Shows a flat shape, such as the range of a skill, in the x-z plane of its object. Each drawing replaces the last.
/// The component owns the mesh.
class GeometryDraw : public engine::Component {
public:
    static void Describe(engine::Type<GeometryDraw>& type);

    /// The corners of a convex polygon, in order.
    void DrawPolygon(std::vector<Vector3> vertives);
    void DrawCircle(float radius);
    /// Part of a ring, centred on `angleOffSet` degrees from +x towards +z. Whole turns of the sweep are dropped.
    void DrawSector(float radius, float innerradius, float angledegree, float angleOffSet);
    /// Moves the object to the world's x and z, keeping its height.
    void SetPos(float x, float y);

    // Samples for tools.
    void TestPolygon() { DrawPolygon({{0, 0, 0}, {1, 0, 2}, {4, 0, 0}}); }
    void TestDrawCircle() { DrawCircle(5); }
    void TestDrawSector() { DrawSector(4, 0, 60, 190); }

protected:
    void OnFirstFrame() override { AddRenderer(); }
    void OnDestroy() override;

private:
    void AddRenderer();
    engine::Mesh& Show(std::vector<Vector3> vertices, std::vector<int> triangles);

    Ref<engine::MeshHolder> m_meshFilter;
    Ref<engine::Mesh> m_mesh;
};

/// Stretches a line from a fixed point to a moving object.
class LineRendererFollow : public engine::Component {
public:
    static void Describe(engine::Type<LineRendererFollow>& type);

    Ref<engine::LineRenderer> render;
    Ref<engine::SceneObject> followObj;
    Vector3 firstPos;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace vokri
