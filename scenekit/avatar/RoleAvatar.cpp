/*
 * Assembles a character at run time from separately stored templates. `InitRole` instantiates the
 * skeleton and indexes its transforms by name, then `AddPart` uses that table to bind each part's
 * mesh to the skeleton's own transforms, so that animating the skeleton moves the parts too. The
 * same table supplies the mount for the weapon, which `UpdateWeapon` can swap later. The skeleton
 * therefore has to come first, and `mWeaponParent` has to be set before the weapon is hung.
 */
#include "scenekit/avatar/RoleAvatar.h"

#include "core/content/AssetUtilU5.h"
#include "platform/base/OrderedMap.h"
#include "platform/render/Animation.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"

namespace vokri::GameZEL {
using namespace engine;

namespace {

constexpr const char* kSkeleton = "player_skin";
// Each name is both a template and the name of the object built from it. The template's root has
// to carry a skinned renderer and an `EquipmentMesh`, since `AddPart` reads both.
constexpr const char* kParts[] = {"head_001", "cloak_001", "hero_001"};

/// The active transforms of a skeleton by name. Of two with one name, the later counts.
class BoneTable {
public:
    explicit BoneTable(const SceneObject& skeleton) {
        for (const Ref<Transform>& bone : skeleton.GetComponentsInChildren<Transform>()) m_bones[bone->Name()] = bone;
    }

    // Gives null for an unknown name. `AddPart` skips such a bone, while a root bone or weapon
    // mount is stored as null.
    Ref<Transform> Find(std::string_view name) const {
        const auto found = m_bones.find(name);
        return found == m_bones.end() ? nullptr : found->second;
    }

private:
    TextMap<Ref<Transform>> m_bones;
};

Ref<SceneObject> InstantiateRoleTemplate(const std::string& name) {
    return Instantiate(AssetUtilU5::LoadObjectTemplate("MainGame/RolePrefab/" + name, true).Cast<SceneObject>());
}

void PutOnPlayerLayer(SceneObject& object) {
    object.SetLayer(Layers::FromName("Player"));
}

void Mount(SceneObject& object, const Ref<Transform>& parent, Vector3 degrees = Vector3(0)) {
    PutOnPlayerLayer(object);
    const Ref<Transform> transform = object.GetTransform();
    transform->SetParent(parent);
    transform->SetLocalPosition(Vector3(0));
    transform->SetLocalEulerAngles(degrees);
    transform->SetLocalScale(Vector3(1));
}

// The template only lends its data: the part that stays is a new renderer directly below the
// skeleton, and the instantiated copy is thrown away.
void AddPart(const std::string& name, const Ref<Transform>& skeleton, const BoneTable& table) {
    const Ref<SceneObject> part = SceneObject::Create(name, skeleton);
    PutOnPlayerLayer(*part);
    const Ref<SkinnedMeshRenderer> target = part->AddComponent<SkinnedMeshRenderer>();

    // The copy lasts until the end of the frame, which comes after drawing.
    const Ref<SceneObject> copy = InstantiateRoleTemplate(name);
    copy->SetActive(false);
    Destroy(copy);
    const Ref<SkinnedMeshRenderer> source = copy->GetComponent<SkinnedMeshRenderer>();
    const Ref<EquipmentMesh> equipment = copy->GetComponent<EquipmentMesh>();

    for (const std::string& boneName : equipment->bones) {
        const Ref<Transform> bone = table.Find(boneName);
        if (!bone) continue;
        PutOnPlayerLayer(*bone->Object());
        target->bones.push_back(bone);
    }
    target->mesh = source->mesh;
    target->SetSharedMaterials(source->OwnMaterials());
    target->SetLocalBounds(source->LocalBounds());
    target->rootBone = table.Find(equipment->rootBoneName);
}

}  // namespace

void EquipmentMesh::Describe(Type<EquipmentMesh>& type) {
    type.Base<Component>()
        .Field("smr", &EquipmentMesh::smr)
        .Field("mesh", &EquipmentMesh::mesh)
        .Field("bones", &EquipmentMesh::bones)
        .Field("rootBoneName", &EquipmentMesh::rootBoneName);
}

EquipEffect::EquipEffect(const Ref<SceneObject>& boneObject, const Ref<SceneObject>& effectObject)
    : bone(boneObject->Name()) {
    if (effectObject) effect = effectObject->Name();
}

void RoleAvatar::Describe(Type<RoleAvatar>& type) {
    type.Base<Component>()
        .Field("mGo", &RoleAvatar::mGo)
        .Field("mWeapon", &RoleAvatar::mWeapon)
        .Field("mWeaponParent", &RoleAvatar::mWeaponParent)
        .Method("InitRole", &RoleAvatar::InitRole)
        .Method("UpdateWeapon", &RoleAvatar::UpdateWeapon);
}

void RoleAvatar::InitRole() {
    Log::Info("RoleAvatar:InitRole");
    // `Mount` gives the skeleton no rotation of its own, so the whole figure takes this half turn
    // from its parent.
    GetTransform()->SetLocalEulerAngles({0, 180, 0});

    mGo = InstantiateRoleTemplate(kSkeleton);
    mGo->SetName(kSkeleton);
    Mount(*mGo, GetTransform());
    // Built before the parts are added, so it holds the skeleton's transforms and not the part
    // objects that `AddPart` puts below them.
    const BoneTable table(*mGo);
    for (const char* part : kParts) AddPart(part, mGo->GetTransform(), table);

    mWeaponParent = table.Find("weapon_all");
    UpdateWeapon("weapon_001");

    const Ref<StateAnimator> animator = mGo->GetComponent<StateAnimator>();
    animator->animatesOffScreen = true;
    animator->Play("idle");
}

void RoleAvatar::UpdateWeapon(const std::string& weaponName) {
    // The old weapon goes before the new one is loaded, so a name that fails to load leaves the
    // figure without a weapon.
    DestroyImmediate(mWeapon);
    mWeapon = InstantiateRoleTemplate(weaponName);
    Mount(*mWeapon, mWeaponParent, {-90, 90, 0});
}

}  // namespace vokri::GameZEL
