// Every registered component goes through its whole life with nothing but its defaults. Under the sanitizers this finds
// what a component's own tests, which set it up properly, do not reach.

#include <fmt/core.h>

#include <set>

#include "apps/common/AllTypes.h"
#include "platform/base/Text.h"
#include "tests/support/DeviceTest.h"

namespace vokri {
namespace {

using namespace engine;

/// These cannot work without references or children from content, and say so by throwing. No other may throw.
const std::set<std::string_view> kNeedContent = {
    "DudoDod.TriskMirror",
    "DudoDod.TriskMirrorPlane",
    "DudoDod.UIWidgetKit.UIDynamicJoystick",
    "DudoDod.VFXKit.ProjectorShadow",
    "DudoDod.VFXKit.VFXParticleCulling",
    "GameBase.GameTools.UVScroller",
    "GameZEL.CombineMesh",
    "HotUpdateUtils.LoadDll",
    "DudoDod.UIWidgetKit.GDropDown",
    "UIPCertification",
    "UIPEnvConfig",
    "UIPVideo",
};

std::vector<const TypeInfo*> AllComponentTypes() {
    RegisterAllTypes();
    std::vector<const TypeInfo*> types = TypeRegistry::All();
    std::erase_if(types, [](const TypeInfo* type) { return !type->IsCreatable(); });
    return types;
}

class EveryComponent : public test::DeviceTest, public testing::WithParamInterface<const TypeInfo*> {};

TEST_P(EveryComponent, IsLoadedSteppedClonedAndDestroyed) {
    const TypeInfo& type = *GetParam();
    Spawn(R"({"name": "Camera", "tag": "MainCamera", "components": [{"Camera": {}}]})");
    const auto canvas = Spawn(R"({"name": "Canvas", "components": [{"Canvas": {}}, {"EventSystem": {}}]})");
    const auto place = [&] {
        return Spawn(fmt::format(R"({{"name": "Subject", "components": [{{"RectTransform": {{}}}}, {{"{}": {{}}}}]}})",
                                 type.Name()),
                     canvas->GetTransform());
    };

    // Some destroy their object by themselves, as soon as they are created or when they have nothing to do.
    const Ref<SceneObject> original = place();
    Frames(3);
    if (original) {
        const Ref<SceneObject> clone = Instantiate(original, canvas ? canvas->GetTransform() : nullptr);
        if (clone && original->GetComponent(type)) {
            EXPECT_TRUE(clone->GetComponent(type));
        }
        Frames(3);
        if (clone) clone->SetActive(false);
        Frames(1);
        if (clone) clone->SetActive(true);
        DestroyImmediate(original);
        Frames(1);
        if (clone && clone->GetComponent(type) != clone->GetTransform()) DestroyImmediate(clone->GetComponent(type));
        Frames(1);
        Destroy(clone);
        Frames(2);
        EXPECT_FALSE(clone);
    }

    if (kNeedContent.contains(type.Name())) {
        world.Shutdown();
        EXPECT_THAT(log.Exceptions(), testing::Not(testing::IsEmpty()));
        log.Clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, EveryComponent, testing::ValuesIn(AllComponentTypes()),
                         [](const auto& info) { return Replace(info.param->Name(), ".", "_"); });

}  // namespace
}  // namespace vokri
