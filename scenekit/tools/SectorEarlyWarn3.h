#pragma once

#include "platform/scene/Component.h"

namespace vokri::engine {
class Mesh;
class MeshHolder;
}  // namespace vokri::engine

namespace vokri::GameBase::GameTools {

/// The marking on the ground that warns of a coming blow: the outline of a rectangle, or part of a ring. Both lie in
/// the object's x-z plane and point along +x. It starts as a rectangle 2 wide and 1 long, and owns the mesh it shows.
class SectorEarlyWarn3 : public engine::Component {
public:
    static constexpr int kMaxSegments = 1'000'000;

    static void Describe(engine::Type<SectorEarlyWarn3>& type);

    /// A new mesh, which belongs to the caller. Below 360 degrees two thin wedges mark its straight edges.
    /// Without segments there is no ring to see; more than `kMaxSegments` throw `std::invalid_argument`.
    static Ref<engine::Mesh> CreateSector(float radius, float innerradius, float angledegree, int segments);

    /// `height` is the length along x.
    void setRect(float width, float height);
    /// A ring half a unit wide.
    void setSector(float radius, float angleDegree, int segments);
    void setSector2(float radius, float innerradius, float angleDegree, int segments);

    // Settings that content leaves here for the game logic; the component does not read them.
    float Radius = 6;
    float innerRadius = 3;
    float angleDegree = 360;
    int Segments = 60;
    Ref<engine::Mesh> mesh1;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Show(const Ref<engine::Mesh>& mesh);

    Ref<engine::MeshHolder> meshFilter;
    Ref<engine::Mesh> m_shown;
};

}  // namespace vokri::GameBase::GameTools
