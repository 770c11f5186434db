#include "core/behaviour/GKReflectBehaviour.h"
#include "core/behaviour/GKSingletonBehaviour.h"
#include "core/behaviour/MonoSingleton.h"
#include "tests/support/WorldTest.h"

namespace vokri::engine {

/// Stands in for a component of the engine.
struct Dial : Component {
    static void Describe(Type<Dial>& type) {
        type.Base<Component>()
            .Field("value", &Dial::value)
            .Property("twice", &Dial::Twice, &Dial::Turn)
            .Method("Turn", &Dial::Turn);
    }
    int Twice() const { return 2 * value; }
    void Turn(int steps) {
        if (steps < 0) throw std::out_of_range("backwards");
        value += steps;
    }
    int value = 1;
};

struct Plaque : Component {
    static void Describe(Type<Plaque>& type) { type.Base<Component>().Field("value", &Plaque::value); }
    std::string value = "text";
};

}  // namespace vokri::engine

namespace vokri::test {
namespace {

using namespace engine;
using namespace testing;

struct Service : GKSingletonBehaviour<Service> {
    void OnCreate() override {
        if (asksForItself) seenWhileCreated = Instance();
    }
    static inline bool asksForItself = false;
    Ref<Service> seenWhileCreated;
};

struct Simple : MonoSingleton<Simple> {};

using Singletons = WorldTest;

TEST_F(Singletons, AreCreatedOnceEvenWhenTheirCreationAsksAgain) {
    Service::asksForItself = true;
    EXPECT_FALSE(Service::Exists());
    const Ref<Service> service = Service::Instance();
    EXPECT_EQ(service->Name(), "Service");
    EXPECT_EQ(service->seenWhileCreated, service);
    EXPECT_THAT(world.FindAll<Service>(), ElementsAre(Service::GetInstance()));
}

TEST_F(Singletons, AdoptAndKeepOneThatIsAlreadyPlaced) {
    const Ref<Service> placed = Make<Service>();
    EXPECT_EQ(Service::Instance(), placed);
    EXPECT_TRUE(placed->Object()->IsKeptAcrossScenes());
}

TEST_F(Singletons, StayClosedAfterAnyOfTheirTypeIsDestroyedUntilInitialized) {
    const Ref<Service> first = Service::Instance();
    DestroyImmediate(Make<Service>());
    EXPECT_FALSE(Service::Instance());
    Service::Initialize();
    EXPECT_EQ(Service::Instance(), first);

    world.Shutdown();
    EXPECT_FALSE(Service::Instance());
}

TEST_F(Singletons, TheSimpleKindKeepsTheFirstOfSeveral) {
    const Ref<Simple> first = Make<Simple>();
    first->AddComponent<Simple>();
    const Ref<SceneObject> other = Make<Simple>()->Object();
    EXPECT_EQ(Simple::GetInstance(), first);
    EXPECT_THAT(world.FindAll<Simple>(), ElementsAre(first));
    EXPECT_FALSE(other || first->Object()->IsKeptAcrossScenes());
    EXPECT_THAT(log.Warnings(), ElementsAre(HasSubstr("of type \"Simple\". Keeping the first.")));

    Simple::DeleteInstance();
    EXPECT_FALSE(first);
    EXPECT_TRUE(Simple::GetInstance()->Object()->IsKeptAcrossScenes());
}

class Reflection : public WorldTest {
protected:
    struct Tool : GKReflectBehaviour {
        Tool() : GKReflectBehaviour(nextType) {}
        static inline std::string nextType;
    };

    Reflection() { TypeRegistry::Register<Dial, Plaque, Service>(); }

    Ref<Tool> Wrap(std::string type) {
        Tool::nextType = std::move(type);
        return Make<Tool>();
    }
};

TEST_F(Reflection, ReachesTheMembersOfItsOwnType) {
    const Ref<Tool> dial = Wrap("Dial");
    dial->InvokeMethod("Turn", {4});
    EXPECT_EQ(dial->GetFieldValue<int>("value"), 5);
    EXPECT_EQ(dial->GetPropertyValue<int>("twice"), 10);
    EXPECT_EQ(dial->GetFieldValue<float>("value"), std::nullopt);
    EXPECT_EQ(Wrap("Plaque")->GetFieldValue<std::string>("value"), "text");
    EXPECT_THROW(dial->InvokeMethod("Turn", {-1}), InvocationError);
}

TEST_F(Reflection, StartsAfreshAfterBeingDisabled) {
    const Ref<Tool> dial = Wrap("Dial");
    dial->InvokeMethod("Turn", {4});
    const Ref<Component> first = dial->instance();
    dial->SetEnabled(false);
    EXPECT_FALSE(first);
    EXPECT_EQ(dial->GetFieldValue<int>("value"), 1);
}

TEST_F(Reflection, LogsEveryMissAndAnswersEmpty) {
    const Ref<Tool> dial = Wrap("Dial");
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(dial->GetFieldValue("twice").has_value());
    EXPECT_EQ(log.Count("Could not find method twice"), 2);

    const Ref<Tool> foreign = Wrap("Service");
    EXPECT_EQ(foreign->baseType(), nullptr) << "not a type of the engine";
    foreign->InvokeMethod("Turn");
    EXPECT_FALSE(foreign->instance());
    EXPECT_EQ(log.Count("Could not find method Turn") + log.Count("Could not create editor !"), 2);
}

}  // namespace
}  // namespace vokri::test
