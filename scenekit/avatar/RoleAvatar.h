#pragma once

#include "platform/scene/Component.h"

namespace vokri::engine {
class Mesh;
class SkinnedMeshRenderer;
}  // namespace vokri::engine

namespace vokri::GameZEL {

/// Sits on the root of a part template, beside its skinned renderer, and names the bones that the part needs.
class EquipmentMesh : public engine::Component {
public:
    static void Describe(engine::Type<EquipmentMesh>& type);

    // These two are kept for the game logic.
    Ref<engine::SkinnedMeshRenderer> smr;
    Ref<engine::Mesh> mesh;

    /// In the order of the mesh's bone indices. One that the skeleton lacks is left out, which shifts the rest.
    std::vector<std::string> bones;
    std::string rootBoneName;
};

/// Which effect hangs on which bone, by their names.
struct EquipEffect {
    /// Only the effect may be missing.
    EquipEffect(const Ref<engine::SceneObject>& boneObject, const Ref<engine::SceneObject>& effectObject);

    std::string bone;
    std::optional<std::string> effect;
};

/// Builds the player's figure below its object, from the templates in "MainGame/RolePrefab/": a skeleton, three parts
/// bound to it by bone name, and a weapon. A missing template throws `NullReferenceError`, and what was built stays.
class RoleAvatar : public engine::Component {
public:
    static void Describe(engine::Type<RoleAvatar>& type);

    /// A second call builds a second figure beside the first, and only the weapon moves over.
    void InitRole();
    /// Without a `mWeaponParent` the new weapon becomes a root of the scene.
    void UpdateWeapon(const std::string& weaponName);
    void SetGo(const Ref<engine::SceneObject>& go) { mGo = go; }

    Ref<engine::SceneObject> mGo;  ///< The skeleton.
    Ref<engine::SceneObject> mWeapon;
    Ref<engine::Transform> mWeaponParent;
};

}  // namespace vokri::GameZEL
