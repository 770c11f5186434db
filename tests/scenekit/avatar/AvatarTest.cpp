/*
 * Exercises the building of a figure from a skeleton, skinned parts and a weapon, and the merging
 * of several skinned parts into one mesh. Both fixtures write JSON templates into a package, open
 * it and then let the component under test load them by name. The avatar tests start the work with
 * InitRole or UpdateWeapon, while the combining tests create the component and run a frame.
 * Results are read from the transforms, renderers, draw record and log of the test world.
 */
#include "core/content/AssetUtilU5.h"
#include "platform/content/BuiltIn.h"
#include "platform/render/Animation.h"
#include "platform/render/Drawing.h"
#include "platform/render/MeshRenderer.h"
#include "scenekit/avatar/RoleAvatar.h"
#include "tests/scenekit/vfx/VfxTest.h"
#include "tests/support/DeviceTest.h"

namespace vokri::test {
namespace {

using namespace engine;
using namespace GameZEL;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

template <class T>
std::vector<std::string> NamesOf(const std::vector<Ref<T>>& entities) {
    std::vector<std::string> names;
    for (const Ref<T>& entity : entities) names.push_back(entity->Name());
    return names;
}

/// Built-in content that a test writes before it opens it. "one.mesh" and "two.mesh" have that many sub-meshes.
class FigureTest : protected TestDevice, public VfxTest {
protected:
    FigureTest() {
        // The string stops inside the JSON object, so each mesh adds its own index lists and the
        // closing brace. The second list of two.mesh is reversed, which makes that sub-mesh
        // recognizable after a merge.
        const std::string triangle = R"({"vertices": [[0, 0, 0], [0, 1, 0], [1, 0, 0]], "subMeshes": )";
        Write("one.mesh", triangle + "[[0, 1, 2]]}");
        Write("two.mesh", triangle + "[[0, 1, 2], [2, 1, 0]]}");
        Write("cloth.mat", "{}");
        Write("fur.mat", "{}");
    }

    void Write(const std::string& path, const std::string& text) { package.Write("resources/" + path, text); }
    void Open() { BuiltIn::Open(package.Path()); }
};

class AvatarAssembly : public FigureTest {
protected:
    // The avatar member is initialized before this body runs, so it exists before any content
    // does. Nothing may need the templates until a test calls InitRole or UpdateWeapon.
    AvatarAssembly() {
        // Each oddity here feeds a check: the root is off the origin, "arm" occurs twice, "tail"
        // is inactive, "run" precedes "idle", and the animator starts with animatesOffScreen off.
        WriteRole("player_skin", R"("components": [{"Transform": {"localPosition": [5, 5, 5]}},
                {"StateAnimator": {"layers": [{"states": ["run", "idle"]}], "animatesOffScreen": false}}],
            "children": [{"name": "hip", "children": [{"name": "arm"}, {"name": "tail", "active": false}]},
                         {"name": "arm", "children": [{"name": "weapon_all"}]}])");
        // The skeleton has no "wing" and its "tail" is inactive, so two of these four bones must
        // drop out.
        WritePart("head_001", R"("bones": ["arm", "wing", "tail", "hip"], "rootBoneName": "hip")");
        WritePart("cloak_001", R"("bones": ["wing"], "rootBoneName": "wing")");
        WritePart("hero_001", R"("bones": ["hip"])");
        WriteRole("weapon_001", R"("children": [{"name": "blade"}])");
        Open();
        AssetUtilU5::LoadAssetMode = LoadAssetModes::Resources;
    }

    // The body is a list of JSON members without the enclosing braces, because the name is put in
    // front of it.
    void WriteRole(const std::string& name, const std::string& body) {
        Write("vokridat/MainGame/RolePrefab/" + name + ".template", R"({"name": ")" + name + "\", " + body + "}");
    }
    void WritePart(const std::string& name, const std::string& bones) {
        WriteRole(name, R"("components": [{"SkinnedMeshRenderer": {"mesh": "one.mesh", "materials": ["cloth.mat"],
            "localBounds": {"center": [0, 0, 5], "size": [2, 2, 2]}}}, {"EquipmentMesh": {)" +
                            bones + "}}]");
    }
    // An empty path gives the skeleton's root itself.
    Ref<Transform> At(const std::string& path) const { return avatar->mGo->GetTransform()->Find(path); }

    Ref<RoleAvatar> avatar = With<RoleAvatar>(R"({"Transform": {"localScale": [2, 2, 2]}}, {"RoleAvatar": {}})");
};

TEST_F(AvatarAssembly, BindsThePartsToTheSkeletonByName) {
    avatar->InitRole();
    EXPECT_EQ(avatar->mGo->Path(), "Object/player_skin");
    EXPECT_THAT(At("")->Position(), Near(Vector3(0)));
    EXPECT_THAT(At("")->Forward(), Near(-kForward));
    EXPECT_THAT(At("")->LocalScale(), Near(Vector3(1)));
    EXPECT_THAT(NamesOf(At("")->Children()), ElementsAre("hip", "arm", "head_001", "cloak_001", "hero_001"));

    const auto head = At("head_001")->GetComponent<SkinnedMeshRenderer>();
    const auto cloak = At("cloak_001")->GetComponent<SkinnedMeshRenderer>();
    // The four names shrink to two without leaving gaps, in the part's own order. "arm" resolves
    // to the root's direct child, not to the one below the hip.
    EXPECT_EQ(head->bones, std::vector({At("arm"), At("hip")}));
    EXPECT_EQ(head->rootBone, At("hip"));
    EXPECT_THAT(cloak->bones, IsEmpty());
    EXPECT_FALSE(cloak->rootBone);
    EXPECT_EQ(cloak->mesh, BuiltIn::Load<Mesh>("one"));
    // The template gives a full size of 2, while Bounds holds half sizes, hence 1. The bounds
    // survive even though the cloak found no bone at all.
    EXPECT_EQ(cloak->LocalBounds(), (Bounds{{0, 0, 5}, {1, 1, 1}}));
    EXPECT_NE(cloak->SharedMaterial(), head->SharedMaterial());

    // Inactive objects are included so that "tail" would show up if it had been given the layer.
    // The expected list also lacks "weapon_all", "blade" and one of the two arms, so the layer
    // does not go to the whole subtree.
    std::vector<Ref<Transform>> onLayer = avatar->GetComponentsInChildren<Transform>(Inactive::Include);
    std::erase_if(onLayer, [](const auto& each) { return each->Object()->Layer() != Layers::FromName("Player"); });
    EXPECT_THAT(NamesOf(onLayer),
                ElementsAre("player_skin", "hip", "arm", "weapon_001(Clone)", "head_001", "cloak_001", "hero_001"));

    const auto animator = avatar->mGo->GetComponent<StateAnimator>();
    EXPECT_EQ(animator->CurrentState(0), "idle");
    EXPECT_TRUE(animator->animatesOffScreen);
}

TEST_F(AvatarAssembly, TheTemporaryCopiesAreNeverDrawnAndNothingOutlastsTheFigure) {
    avatar->InitRole();
    const Ref<SkinnedMeshRenderer> head = At("head_001")->GetComponent<SkinnedMeshRenderer>();
    // The id is kept because the renderer dies with the figure and cannot be asked for its
    // material afterwards.
    const EntityId ownMaterial = head->SharedMaterial().Id();
    Frames(1);
    // A reference turns false once its entity is destroyed, so a temporary copy that was drawn and
    // then removed would be caught here.
    for (const RendererDraw& draw : Drawing::Record().renderers) EXPECT_TRUE(draw.renderer);
    EXPECT_THAT(NamesOf(world.Roots()), ElementsAre("Main", "Object"));
    world.ReleaseUnusedAssets();
    EXPECT_TRUE(head->SharedMaterial());

    Destroy(avatar->Object());
    // Destroy takes effect later, so frames must pass before the material counts as unused.
    Frames(2);
    world.ReleaseUnusedAssets();
    EXPECT_FALSE(Ref<Material>::FromId(ownMaterial));
}

TEST_F(AvatarAssembly, HoldsOneWeaponAtATime) {
    avatar->UpdateWeapon("weapon_001");
    // Without a skeleton the weapon has no parent yet. InitRole replaces it with one that hangs on
    // "weapon_all".
    const Ref<SceneObject> loose = avatar->mWeapon;
    EXPECT_FALSE(loose->GetTransform()->Parent());
    EXPECT_THAT(loose->GetTransform()->Forward(), Near(kUp));
    EXPECT_THAT(loose->GetTransform()->Right(), Near(-kForward));

    avatar->InitRole();
    // The replaced skeleton can still be inspected within the same frame, which lets the test see
    // that its weapon is gone.
    const Ref<SceneObject> firstSkeleton = avatar->mGo;
    avatar->InitRole();
    EXPECT_FALSE(loose);
    EXPECT_EQ(firstSkeleton->GetTransform()->Find("arm/weapon_all")->ChildCount(), 0);
    EXPECT_EQ(avatar->mWeapon->GetTransform()->Parent(), At("arm/weapon_all"));
    EXPECT_THAT(avatar->mWeapon->GetTransform()->LocalScale(), Near(Vector3(1)));

    // The failed load throws and leaves the clone without a weapon, while the original avatar
    // keeps its own. An effect lookup without a weapon gives no value instead of failing.
    const auto clone = Instantiate(avatar->Object())->GetComponent<RoleAvatar>();
    EXPECT_THROW(clone->UpdateWeapon("weapon_404"), NullReferenceError);
    EXPECT_EQ(log.Count("LoadAsset error:"), 1);
    EXPECT_FALSE(clone->mWeapon);
    EXPECT_EQ(EquipEffect(avatar->mGo, clone->mWeapon).effect, std::nullopt);
    EXPECT_EQ(EquipEffect(avatar->mGo, avatar->mWeapon).effect, "weapon_001(Clone)");
}

class MeshCombining : public FigureTest {
protected:
    /// The source figure has these renderers: hair in two sub-meshes of fur on the spine and the hip, and all else in
    /// cloth on the hip. Only the skeleton has a second spine.
    Ref<SkinnedMeshRenderer> Combine(const std::vector<std::string>& parts) {
        std::string children = R"({"name": "hip"}, {"name": "spine"})";
        for (const std::string& part : parts)
            children += R"(, {"name": ")" + part + R"(", "components": [{"SkinnedMeshRenderer": )" +
                        (part.starts_with("hair-003")
                             ? R"({"mesh": "two.mesh", "materials": ["fur.mat", "fur.mat"], "bones": ["spine", "hip"]})"
                             : R"({"mesh": "one.mesh", "materials": ["cloth.mat"], "bones": ["hip"]})") +
                        "}]}";
        Write("FemaleSource.template", R"({"name": "Source", "children": [)" + children + "]}");
        Write("targetmodel.template", R"({"name": "Bare", "children": [
            {"name": "hip", "children": [{"name": "spine"}]}, {"name": "spine"}]})");
        // Opening comes after both writes, and a test may call Combine again, which rewrites the
        // templates and opens the package anew.
        Open();
        const auto own = With<SkinnedMeshRenderer>(R"({"SkinnedMeshRenderer": {}}, {"CombineMesh": {}})");
        Frames(1);
        return own;
    }

    // Expects exactly one exception since the last clearing, and clears the log so that the next
    // call sees just its own.
    void ExpectFailure(const Ref<SkinnedMeshRenderer>& own, const std::string& message) {
        EXPECT_FALSE(own->mesh);
        EXPECT_THAT(log.Exceptions(), ElementsAre(HasSubstr(message)));
        log.Clear();
    }
};

TEST_F(MeshCombining, MergesTheChosenPartsInTheSourcesOrder) {
    const auto own = Combine(
        {"hair-001", "coat-003", "hat-003", "eyes", "hair-003-long", "head-003", "pant-003", "foot-003", "hand-003"});
    const Ref<Mesh> merged = own->mesh;
    // Nine parts go in and seven sub-meshes come out: the long hair gives two, and five others
    // give one each.
    ASSERT_EQ(merged->subMeshes.size(), 7u);
    // The hair's second list is 2, 1, 0. Its vertices are appended behind the three of the first
    // sub-mesh, so 3 is added to each index.
    EXPECT_THAT(merged->subMeshes[1], ElementsAre(5, 4, 3));
    EXPECT_THAT(NamesOf(own->SharedMaterials()),
                ElementsAre("fur", "fur", "cloth", "cloth", "cloth", "cloth", "cloth"));

    const Ref<Transform> skeleton = SceneObject::Find("Bare(Clone)")->GetTransform();
    const Ref<Transform> hip = skeleton->Find("hip");
    const Ref<Transform> spine = skeleton->Find("hip/spine");
    // Bones are listed per sub-mesh, and a name counts once for each match in the skeleton. Each
    // hair sub-mesh therefore gives spine, spine, hip, and the five cloth ones give a hip each: 2
    // * 3 + 5 = 11. Both spine entries point to the one below the hip.
    EXPECT_EQ(own->bones, std::vector({spine, spine, hip, spine, spine, hip, hip, hip, hip, hip, hip}));
    EXPECT_THAT(NamesOf(skeleton->Children()), ElementsAre("hip", "spine"));
    EXPECT_FALSE(SceneObject::Find("Source(Clone)")) << "it is hidden";

    Destroy(own->Object());
    Frames(2);
    EXPECT_FALSE(merged);
}

TEST_F(MeshCombining, BadContentEndsItWithAnError) {
    // The package has not been opened yet, so the very first template is missing.
    const auto own = With<SkinnedMeshRenderer>(R"({"SkinnedMeshRenderer": {}}, {"CombineMesh": {}})");
    Frames(1);
    ExpectFailure(own, "no built-in template \"FemaleSource\"");
    ExpectFailure(Combine({"coat-003", "head-002"}), "no \"head-003\"");
    // "coat-003-b" counts as another "coat-003", because what follows the number is not part of
    // the key.
    ExpectFailure(Combine({"coat-003", "coat-003-b"}), "\"coat-003\" twice");
}

}  // namespace
}  // namespace vokri::test
