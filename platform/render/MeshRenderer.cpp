/*
 * Gives rigid and skinned renderers their world boxes, poses a skinned mesh on the CPU and builds
 * quads. Rigid drawing takes its mesh from the `MeshHolder` on the same object, while a skinned
 * renderer refers to its mesh and bones directly. `Bake` first makes one matrix for each bone,
 * then `Blend` mixes them for each vertex. All quads from `CreateQuad` share one mesh, so an edit
 * to it shows on each of them.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/Volumes.h"
#include "platform/scene/World.h"

namespace vokri::engine {
namespace {

/// The blend of the bones' matrices; `rest` stands in for the weight that no bone takes.
Matrix4 Blend(const BoneWeights& vertex, const std::vector<Matrix4>& bones, const Matrix4& rest) {
    Matrix4 blend(0);
    float unclaimed = 1;
    for (int i = 0; i < 4; ++i) {
        // A negative index turns into a huge one here, so the range check drops it too.
        const auto bone = static_cast<size_t>(vertex.bones[i]);
        if (bone >= bones.size()) continue;
        blend += bones[bone] * vertex.weights[i];
        unclaimed -= vertex.weights[i];
    }
    // The shares add up to one. With 0.5 on a known bone and 0.5 on an index out of range, `rest`
    // fills in the other half.
    return blend + rest * unclaimed;
}

Ref<Mesh> SharedQuad() {
    // Remembered without a handle, so that it counts as unused once no object shows it.
    static EntityId id;
    if (const auto existing = Ref<Mesh>::FromId(id)) return existing;
    const Ref<Mesh> quad = CreateAsset<Mesh>();
    quad->SetName("Quad");
    quad->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
    quad->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    quad->subMeshes = {{0, 1, 2, 2, 3, 0}};
    // Needs the vertices and triangles set above.
    quad->RecalculateNormals();
    id = quad.Id();
    return quad;
}

}  // namespace

void MeshHolder::Describe(Type<MeshHolder>& type) {
    type.Base<Component>().Field("mesh", &MeshHolder::mesh);
}

Bounds MeshRenderer::WorldBounds() const {
    const Ref<MeshHolder> holder = GetComponent<MeshHolder>();
    if (!holder || !holder->mesh) return Renderer::WorldBounds();
    return TransformBounds(GetTransform()->LocalToWorld(), holder->mesh->GetBounds());
}

void SkinnedMeshRenderer::Describe(Type<SkinnedMeshRenderer>& type) {
    type.Base<Renderer>()
        .Field("mesh", &SkinnedMeshRenderer::mesh)
        .Field("bones", &SkinnedMeshRenderer::bones)
        .Field("rootBone", &SkinnedMeshRenderer::rootBone)
        .Field("localBounds", &SkinnedMeshRenderer::m_localBounds);
}

Bounds SkinnedMeshRenderer::LocalBounds() const {
    return m_localBounds.value_or(mesh ? mesh->GetBounds() : Bounds());
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    return TransformBounds((rootBone ? rootBone : GetTransform())->LocalToWorld(), LocalBounds());
}

void SkinnedMeshRenderer::Bake(Mesh& baked) const {
    const Mesh& source = *mesh;
    const Ref<Transform> transform = GetTransform();
    // The scale is left out on purpose of the inverse, so it ends up in the vertices: on an
    // unparented object scaled by 2, an unboned vertex at x = 1 is baked at x = 2.
    const Matrix4 worldToObject = Inverse(Trs(transform->Position(), transform->Rotation(), {1, 1, 1}));
    const Matrix4 rest = worldToObject * transform->LocalToWorld();
    // A bone needs both a transform and a bind pose. Indices past the shorter list fall to `rest`
    // in `Blend`, and an empty bone slot keeps the `rest` set here.
    std::vector<Matrix4> poses(std::min(bones.size(), source.bindPoses.size()), rest);
    for (size_t i = 0; i < poses.size(); ++i)
        if (bones[i]) poses[i] = worldToObject * bones[i]->LocalToWorld() * source.bindPoses[i];

    std::vector<Vector3> vertices = source.Vertices();
    baked.normals = source.normals;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Matrix4 pose = i < source.boneWeights.size() ? Blend(source.boneWeights[i], poses, rest) : rest;
        vertices[i] = MultiplyPoint(pose, vertices[i]);
        if (i < baked.normals.size()) baked.normals[i] = Normalized(MultiplyVector(pose, baked.normals[i]));
    }
    baked.SetVertices(std::move(vertices));
    baked.subMeshes = source.subMeshes;
    baked.uv = source.uv;
    baked.colors = source.colors;
    // The vertices already contain the pose, so weights left here would deform them a second time.
    baked.boneWeights.clear();
    baked.bindPoses.clear();
}

Ref<SceneObject> CreateQuad(std::string name, const Ref<Transform>& parent) {
    const Ref<SceneObject> object = SceneObject::Create(std::move(name), parent);
    object->AddComponent<MeshHolder>()->mesh = SharedQuad();
    object->AddComponent<MeshRenderer>();
    return object;
}

}  // namespace vokri::engine
