#pragma once

#include "platform/scene/Component.h"

namespace vokri::engine {
class MeshHolder;
class MeshRenderer;
class SkinnedMeshRenderer;
}  // namespace vokri::engine

namespace vokri::DudoDod {

/// A debugging aid for content authors. In every frame it outlines the bounds of a target with debug lines, probes the
/// space to their right with a grid of rays, and logs the box's axes. Without a target it does nothing.
class MeshBounds : public engine::Component {
public:
    enum class MeshType : int32_t {
        Mesh,                ///< The bounds of a holder's mesh, drawn as they are in the mesh's own space.
        MeshRenderer,        ///< World bounds, mapped through the target's transform once more.
        SkinnedMeshRenderer  ///< World or local bounds, turned about the root bone.
    };

    static void Describe(engine::Type<MeshBounds>& type);

    // Taken from the target on first use.
    Ref<engine::MeshHolder> meshFilter();
    void setMeshFilter(const Ref<engine::MeshHolder>& holder) { m_meshFilter = holder; }
    Ref<engine::MeshRenderer> meshRenderer();
    void setMeshRenderer(const Ref<engine::MeshRenderer>& renderer) { m_meshRenderer = renderer; }
    Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer();
    void setSkinnedMeshRenderer(const Ref<engine::SkinnedMeshRenderer>& renderer) { m_skinnedMeshRenderer = renderer; }

    // The four steps of a frame.
    void UpdateBounds();
    /// Grows the bounds by those below the target; for the skinned kind, by those below this component's object.
    void UpdateBoundses();
    void CalculateVertexs();
    void DrawBox();

    /// Logs the grown bounds.
    void PrintBounds() const;
    /// Two units of each axis: blue, red and green.
    void DrawAxis(Vector3 center, Vector3 zAxis3, Vector3 xAxis3, Vector3 yAxis3) const;
    /// Casts rays, about `_step` apart, from the face that `p1` spans with `p2` and `p4`, and draws the shortest that
    /// hits in yellow. `p3` is not used.
    void Detect(Vector3 p1, Vector3 p2, Vector3 p3, Vector3 p4, Vector3 _direction, float _maxDectDis,
                float _step) const;

    Ref<engine::SceneObject> m_goTarget;
    MeshType m_meshType = MeshType::Mesh;
    bool m_bIncludeChilds = false;
    Color color{0, 1, 0, 1};
    // These three act on the skinned kind only.
    bool m_bUseLocal = false;      ///< Takes the local bounds, and turns the corners as well as the centre.
    bool m_bAutoRotation = false;  ///< Takes the angles from the root bone.
    Vector3 m_v3EulerAngles{0};

protected:
    void OnFrame() override;

private:
    /// Front is -z. As a number, bit 0 means right, bit 1 bottom and bit 2 back.
    enum Corner {
        FrontTopLeft,
        FrontTopRight,
        FrontBottomLeft,
        FrontBottomRight,
        BackTopLeft,
        BackTopRight,
        BackBottomLeft,
        BackBottomRight,
        CornerCount,
    };

    template <class T>
    Ref<T> OfTarget(Ref<T>& cache) const;
    void MeasureSkin(const engine::SkinnedMeshRenderer& skin);
    const Bounds& ShownBounds() const;

    Ref<engine::MeshHolder> m_meshFilter;
    Ref<engine::MeshRenderer> m_meshRenderer;
    Ref<engine::SkinnedMeshRenderer> m_skinnedMeshRenderer;
    Bounds m_bounds{};
    Bounds m_boundses{};
    Bounds m_localBounds{};
    Bounds m_localBoundses{};
    Vector3 m_v3Position{0};  ///< Of the root bone.
    std::array<Vector3, CornerCount> m_corners{};
};

}  // namespace vokri::DudoDod
