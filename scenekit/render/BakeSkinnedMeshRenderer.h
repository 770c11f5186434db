#pragma once

#include "platform/scene/Component.h"

namespace vokri::engine {
class Mesh;
class MeshHolder;
class SkinnedMeshRenderer;
}  // namespace vokri::engine

namespace vokri::DudoDod {

/// Copies the pose of a skinned mesh, in every frame, into a rigid mesh on an object of its own. That copy stands at
/// the world origin, turned like the original, and outlives the component with the last pose.
class BakeSkinnedMeshRenderer : public engine::Component {
public:
    static void Describe(engine::Type<BakeSkinnedMeshRenderer>& type);

    Ref<engine::SkinnedMeshRenderer> m_skillRenderer;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    Ref<engine::SceneObject> m_goMeshTrailing;
    Ref<engine::MeshHolder> m_meshFilter;
    Ref<engine::Mesh> m_baked;  ///< One mesh serves every frame.
};

}  // namespace vokri::DudoDod
