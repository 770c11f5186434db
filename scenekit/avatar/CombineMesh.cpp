/*
 * Builds a figure from separate parts and merges them into one skinned mesh on this object's own
 * renderer. OnFirstFrame runs the steps in the order they depend on: load a hidden source figure
 * and a target skeleton, index the source's renderers by type and model, copy one model per type
 * to a working renderer, then merge. Source bones are matched to the target's by name. skinData
 * holds the source renderers and skinPerform the working ones.
 */
#include "scenekit/avatar/CombineMesh.h"

#include <fmt/core.h>

#include "platform/base/Text.h"
#include "platform/content/BuiltIn.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/World.h"

namespace vokri::GameZEL {
using namespace engine;

namespace {

constexpr const char* kSourceFigure = "FemaleSource";

Ref<SceneObject> InstantiateBuiltIn(const std::string& name) {
    const Ref<SceneObject> original = BuiltIn::Load<SceneObject>(name);
    if (!original) throw ContentError(fmt::format("there is no built-in template \"{}\"", name));
    return Instantiate(original);
}

template <class Item>
void Append(std::vector<Item>& list, const std::vector<Item>& more) {
    list.insert(list.end(), more.begin(), more.end());
}

}  // namespace

void CombineMesh::OnFirstFrame() {
    Load();
    IndexSource();
    // Each type needs a source renderer named like coat-003; if one is missing, ChangeMesh throws
    // and Merge is not reached.
    for (const char* type : {"coat", "head", "hair", "pant", "foot", "hand"}) ChangeMesh(type, "003");
    Merge();
}

void CombineMesh::OnDestroy() {
    // A renderer that stays goes on drawing it.
    if (Object()->IsBeingDestroyed()) Destroy(m_merged);
}

void CombineMesh::Load() {
    tempAvatar = InstantiateBuiltIn(kSourceFigure);
    tempAvatar->SetActive(false);
    targetSkeleton = InstantiateBuiltIn("targetmodel");
    // Taken before IndexSource hangs the working parts under the skeleton, so that those parts are
    // not matched as bones.
    allBones = targetSkeleton->GetComponentsInChildren<Transform>();
}

void CombineMesh::IndexSource() {
    // Load has switched the figure off, so inactive objects must be included in the search.
    for (const Skin& source : tempAvatar->GetComponentsInChildren<SkinnedMeshRenderer>(Inactive::Include)) {
        const std::vector<std::string> pieces = Split(source->Name(), '-');
        // The name coat-003 gives type coat and model 003. Names without a dash are skipped and
        // pieces after the second are ignored, so coat-003-a would clash with coat-003.
        if (pieces.size() < 2) continue;
        const std::string& type = pieces[0];
        const std::string& model = pieces[1];
        // The first renderer of a type decides where the working one is placed; later models of
        // that type share it.
        if (!skinPerform.Contains(type)) skinPerform.Add(type, AddWorkingRenderer(type, *source->GetTransform()));
        if (!skinData[type].emplace(model, source).second)
            throw ContentError(fmt::format("{} has \"{}-{}\" twice", kSourceFigure, type, model));
    }
}

CombineMesh::Skin CombineMesh::AddWorkingRenderer(const std::string& type, const Transform& place) const {
    const Ref<Transform> part = SceneObject::Create(type, targetSkeleton->GetTransform())->GetTransform();
    part->SetLocalPosition(place.LocalPosition());
    part->SetLocalRotation(place.LocalRotation());
    return part->AddComponent<SkinnedMeshRenderer>();
}

void CombineMesh::ChangeMesh(const std::string& type, const std::string& model) {
    // Looking up an unknown model adds an empty entry, which the next check turns into an error.
    const Skin source = skinData[type][model];
    if (!source) throw ContentError(fmt::format("{} has no \"{}-{}\"", kSourceFigure, type, model));

    const Skin working = skinPerform[type];
    working->mesh = source->mesh;
    working->SetSharedMaterials(source->SharedMaterials());
    // The mesh refers to its bones by index, so they are added in the source's order.
    for (const Ref<Transform>& bone : source->bones) Append(working->bones, NamesakesOf(*bone));
}

void CombineMesh::Merge() {
    std::vector<Mesh::Piece> pieces;
    std::vector<Ref<Material>> materials;
    std::vector<Ref<Transform>> bones;
    for (const auto& [type, working] : skinPerform) {
        // A type that was not chosen has no mesh.
        if (working->mesh) {
            Append(materials, working->SharedMaterials());
            for (size_t i = 0; i < working->mesh->subMeshes.size(); ++i) {
                // Each piece brings its own copy of the bind poses, so it needs its own run of bones.
                pieces.push_back({working->mesh, static_cast<int>(i)});
                // For example, 2 sub-meshes and 30 bones add 60 entries. The bone itself came from
                // allBones, so the search finds at least one.
                for (const Ref<Transform>& bone : working->bones) bones.push_back(NamesakesOf(*bone).front());
            }
        }
        // Outside the mesh check, so that unused parts go as well. ChangeMesh needs these
        // renderers and so has to come before Merge.
        DestroyImmediate(working->Object());
    }

    SkinnedMeshRenderer& own = *GetComponent<SkinnedMeshRenderer>();
    // Also kept in m_merged, so that OnDestroy can release the mesh.
    own.mesh = m_merged = Mesh::Combine(pieces);
    own.bones = std::move(bones);
    own.SetSharedMaterials(std::move(materials));
}

// Names must match exactly. The result follows the order of allBones and is empty when nothing
// matches.
std::vector<Ref<Transform>> CombineMesh::NamesakesOf(const Transform& bone) const {
    std::vector<Ref<Transform>> namesakes;
    for (const Ref<Transform>& candidate : allBones)
        if (candidate->Name() == bone.Name()) namesakes.push_back(candidate);
    return namesakes;
}

}  // namespace vokri::GameZEL
