#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace vokri::engine {

/// Holds the mesh that the `MeshRenderer` on its object draws. It does not own the mesh.
class MeshHolder : public Component {
public:
    static void Describe(Type<MeshHolder>& type);

    Ref<Mesh> mesh;
};

/// Draws the rigid mesh of its object's `MeshHolder`.
class MeshRenderer : public Renderer {
public:
    Bounds WorldBounds() const override;
};

/// Draws a mesh that bones deform.
class SkinnedMeshRenderer : public Renderer {
public:
    static void Describe(Type<SkinnedMeshRenderer>& type);

    Ref<Mesh> mesh;
    /// In the order of the mesh's bind poses.
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;

    /// In the space of the root bone, or of the object without one. The mesh's own until some are set.
    Bounds LocalBounds() const;
    void SetLocalBounds(const Bounds& bounds) { m_localBounds = bounds; }
    Bounds WorldBounds() const override;

    /// Makes `baked` a rigid copy of the mesh in its current pose, relative to the object's position and rotation.
    /// A missing bone leaves its share of a vertex at rest. Throws `NullReferenceError` without a mesh.
    void Bake(Mesh& baked) const;

private:
    std::optional<Bounds> m_localBounds;
};

/// A new object that draws a square of side 1 around its origin, facing -z.
Ref<SceneObject> CreateQuad(std::string name, const Ref<Transform>& parent = nullptr);

}  // namespace vokri::engine
