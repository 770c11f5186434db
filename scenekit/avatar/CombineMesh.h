#pragma once

#include "platform/base/OrderedMap.h"
#include "platform/scene/Component.h"

namespace vokri::engine {
class Mesh;
class SkinnedMeshRenderer;
}  // namespace vokri::engine

namespace vokri::GameZEL {

/// In its first frame, dresses the built-in skeleton "targetmodel" in model "003" of six parts of the built-in figure
/// "FemaleSource", whose renderers are named "type-model". It merges them into one mesh for the skinned renderer on its
/// own object. The skeleton and the hidden figure stay in the scene. A missing or repeated variant is an error.
class CombineMesh : public engine::Component {
protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    using Skin = Ref<engine::SkinnedMeshRenderer>;

    void Load();
    void IndexSource();
    Skin AddWorkingRenderer(const std::string& type, const engine::Transform& place) const;
    void ChangeMesh(const std::string& type, const std::string& model);
    void Merge();
    /// The skeleton's transforms that have the name of `bone`.
    std::vector<Ref<engine::Transform>> NamesakesOf(const engine::Transform& bone) const;

    Ref<engine::SceneObject> tempAvatar;
    Ref<engine::SceneObject> targetSkeleton;
    std::vector<Ref<engine::Transform>> allBones;
    TextMap<TextMap<Skin>> skinData;            ///< The source's renderers by type and model.
    OrderedMap<std::string, Skin> skinPerform;  ///< A working renderer for each type, in the order they are merged.
    Ref<engine::Mesh> m_merged;
};

}  // namespace vokri::GameZEL
