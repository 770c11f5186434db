/*
 * Checks in which order a world calls the handlers of its components, and when it lets go of what
 * is destroyed. Probes append the handlers they reach to one shared list as "object.step", and a
 * test can store a reaction that runs in the middle of a step, to destroy, move or deactivate
 * objects while the world is still walking over them. A test builds objects, drives the world by
 * frames or notices, then takes the list and compares it whole, so a missing, extra or misplaced
 * step fails. Taking empties the list, so a comparison covers what came since the last one.
 */
#include <algorithm>
#include <array>
#include <map>

#include "platform/content/Template.h"
#include "tests/support/WorldTest.h"

namespace vokri::engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Tests push to it as well as probes, so posted work, phases and scene events are ordered together
// with the handlers.
std::vector<std::string> g_steps;
/// What a probe does when it reaches a step, by "object.step".
std::map<std::string, std::function<void()>> g_reactions;

// Leaves a list that is certainly empty, which merely moving from the vector would not promise.
std::vector<std::string> TakeSteps() {
    return std::exchange(g_steps, {});
}

class Probe : public Component {
protected:
    void OnCreate() override { Reach("create"); }
    void OnEnable() override { Reach("enable"); }
    void OnDisable() override { Reach("disable"); }
    void OnDestroy() override { Reach("destroy"); }

    // Records the step before running its reaction, so whatever the reaction causes is listed
    // after it: "a.frame", then "a.disable" and "a.destroy" if the reaction destroys "a".
    void Reach(const std::string& step) {
        g_steps.push_back(Name() + "." + step);
        // Takes the entry out of the map before the call. A stored reaction therefore runs once,
        // even if it leads to the same step again, and the extracted node keeps the function alive
        // while it runs.
        if (auto reaction = g_reactions.extract(g_steps.back())) reaction.mapped()();
    }
};

class FrameProbe : public Probe {
    void OnFirstFrame() override { Reach("first"); }
    void OnFixedStep() override { Reach("fixed"); }
    void OnFrame() override { Reach("frame"); }
    void OnLateFrame() override { Reach("late"); }
};

class NoticeProbe : public Probe {
public:
    // Reach is protected, so its address must be taken through this class and not through Probe.
    // Called by name with "hello" on "b", it records "b.hello".
    static void Describe(Type<NoticeProbe>& type) { type.Method("Hear", &NoticeProbe::Reach); }

private:
    void OnBeforeParentChange() override { Reach("leaving"); }
    void OnParentChanged() override { Reach("moved"); }
    void OnChildrenChanged() override { Reach("children"); }
    void OnAppPause(bool paused) override { Reach(paused ? "paused" : "resumed"); }
    void OnAppQuit() override { Reach("quit"); }
};

/// Shows when its memory is freed.
struct Holder : Component {
    // The use count of what a test puts here drops when this component's destructor runs, which
    // can be later than its destroy step.
    std::shared_ptr<void> held;
};

class LifeCycle : public test::WorldTest {
protected:
    LifeCycle() { TypeRegistry::Register<Probe>(); }

    /// An inactive "a" with the children "b" and "c", each with a probe.
    Ref<SceneObject> Family() {
        // The tree is inactive, so its probes have recorded nothing when this returns; their steps
        // begin once "a" is activated.
        const auto a = Spawn(R"({"name": "a", "active": false, "components": [{"Probe": {}}], "children": [
            {"name": "b", "components": [{"Probe": {}}]}, {"name": "c", "components": [{"Probe": {}}]}]})");
        b = a->GetTransform()->Child(0)->Object();
        c = a->GetTransform()->Child(1)->Object();
        return a;
    }

    Ref<SceneObject> b, c;
};

TEST_F(LifeCycle, AFrameRunsItsStagesInOrder) {
    const auto probe = Make<FrameProbe>("a");
    const auto note = [](const char* text) { return [text] { g_steps.push_back(text); }; };
    world.Post(note("posted"));
    world.At(Phase::Input).Add(note("input"));
    world.At(Phase::Canvas).Add(note("canvas"));
    world.At(Phase::Draw).Add(note("draw"));
    // A delay of 0 still waits for the frame, where the call falls between OnFrame and
    // OnLateFrame.
    probe->CallLater("call", 0, note("call"));
    // Destroy waits for the end of the frame, so "a" still passes through the stages and its last
    // two steps follow the drawing.
    Destroy(probe->Object());
    EXPECT_THAT(TakeSteps(), ElementsAre("a.create", "a.enable"));

    // 0.045 seconds hold two fixed steps but not a third. A frame of 0 seconds, as in other tests,
    // holds none.
    world.Step(0.045f);
    EXPECT_THAT(TakeSteps(), ElementsAre("posted", "input", "a.first", "a.fixed", "a.fixed", "a.frame", "call",
                                         "a.late", "canvas", "draw", "a.disable", "a.destroy"));
}

TEST_F(LifeCycle, AComponentAddedInMidFrameStartsWithTheNextFrame) {
    Make<FrameProbe>("a");
    // "b" is created and enabled at once, inside the handler of "a", but its frame stages wait:
    // even OnLateFrame, which is still to come in this frame, passes it by.
    g_reactions["a.frame"] = [&] { Make<FrameProbe>("b"); };
    world.Step(0);
    EXPECT_THAT(TakeSteps(),
                ElementsAre("a.create", "a.enable", "a.first", "a.frame", "b.create", "b.enable", "a.late"));
    world.Step(0);
    EXPECT_THAT(TakeSteps(), ElementsAre("b.first", "a.frame", "b.frame", "a.late", "b.late"));
}

TEST_F(LifeCycle, ActivationSettlesTheSubtreeBeforeTellingParentsFirst) {
    const auto a = Family();
    // A disabled component on an active object is still created, but not enabled, hence the lone
    // "c.create" below.
    c->GetComponent<Probe>()->SetEnabled(false);
    EXPECT_THAT(TakeSteps(), IsEmpty());

    // When the first handler runs, the whole subtree must already count as active, down to objects
    // whose own handlers have not been called.
    g_reactions["a.create"] = [&] { EXPECT_TRUE(c->IsActiveInHierarchy()); };
    a->SetActive(true);
    EXPECT_THAT(TakeSteps(), ElementsAre("a.create", "a.enable", "b.create", "b.enable", "c.create"));
}

TEST_F(LifeCycle, ActivationIsReentrant) {
    const auto a = Family();
    // Deactivating from within the walk cuts it short: "b" is not enabled and "c" is not created.
    // "a" alone had been enabled, so it alone is disabled.
    g_reactions["b.create"] = [&] { a->SetActive(false); };
    a->SetActive(true);
    EXPECT_THAT(TakeSteps(), ElementsAre("a.create", "a.enable", "b.create", "a.disable"));

    // "a" was created the first time and is now just enabled. "b" was created but never enabled,
    // so it gets a destroy step without a disable step, and the walk goes on to "c".
    g_reactions["a.enable"] = [&] { DestroyImmediate(b); };
    a->SetActive(true);
    EXPECT_THAT(TakeSteps(), ElementsAre("a.enable", "b.destroy", "c.create", "c.enable"));
}

TEST_F(LifeCycle, AHandlerMayDestroyItsOwnObjectAndAFailingStepStopsNoOther) {
    const auto a = Make<FrameProbe>("a");
    Make<FrameProbe>("b");
    Make<FrameProbe>("c");
    world.Step(0);
    TakeSteps();

    // "a" leaves the frame while its own handler is on the stack, so "a.late" does not follow.
    g_reactions["a.frame"] = [&] { DestroyImmediate(a->Object()); };
    // The handle to "a" is dead by now, so this throws out of "b.frame". The exception is logged,
    // and "b" still gets its late step.
    g_reactions["b.frame"] = [&] { a->SetEnabled(true); };
    world.Step(0);
    EXPECT_THAT(TakeSteps(),
                ElementsAre("a.frame", "a.disable", "a.destroy", "b.frame", "c.frame", "b.late", "c.late"));
    EXPECT_THAT(log.Exceptions(), ElementsAre(HasSubstr("FrameProbe has been destroyed")));
    log.Clear();
}

TEST_F(LifeCycle, ADeadHandleStaysDeadWhenItsSlotIsReused) {
    const auto first = SceneObject::Create("first");
    DestroyImmediate(first);
    const auto second = SceneObject::Create("second");
    world.Step(0);

    // A dead handle tests false as an empty one does, yet remembers that it was set. It must not
    // compare equal to "second", even if that object now lives in the same slot.
    EXPECT_FALSE(first);
    EXPECT_TRUE(first.WasSet());
    EXPECT_NE(first, second);
    EXPECT_THROW(first->Name(), NullReferenceError);
    EXPECT_THROW(second.Cast<Component>(), InvalidCastError);
}

/// Steps in the order of its number, and keeps copies of it that a neighbour's memory would overwrite.
struct Tally : Component {
    int number = 0;
    std::array<int, 40> copies{};

    void OnFrame() override { g_steps.push_back(std::to_string(number)); }
};

TEST_F(LifeCycle, EntitiesInFreedMemoryKeepTheirFieldsTheirHandlesAndTheirPlaceInTheFrame) {
    // Enough of them to fill many blocks of memory, so that whole blocks empty out and come back.
    constexpr int kCount = 3000;
    std::vector<Ref<Tally>> tallies;
    const auto make = [&](int number) {
        const Ref<Tally> tally = Make<Tally>("tally");
        tally->number = number;
        tally->copies.fill(number);
        tallies.push_back(tally);
    };
    // Keeps 750 of the first 3000: the odd numbers below 1500. That leaves gaps between survivors
    // in the first half and nothing alive in the second.
    const auto survives = [&](int number) { return number % 2 == 1 && number < kCount / 2; };

    for (int number = 0; number < kCount; ++number) make(number);
    for (int number = 0; number < kCount; ++number)
        if (!survives(number)) Destroy(tallies[number]->Object());
    // Destruction is carried out at the end of this frame, so the next batch is made after the
    // memory has been given up.
    world.Step(0);
    for (int number = kCount; number < 2 * kCount; ++number) make(number);
    TakeSteps();
    world.Step(0);

    std::vector<std::string> order;
    std::vector<int> wrong;
    for (int number = 0; number < 2 * kCount; ++number) {
        const Ref<Tally>& tally = tallies[number];
        const bool alive = number >= kCount || survives(number);
        if (alive) order.push_back(std::to_string(number));
        // A dead handle must stay false although a newcomer may occupy its memory. The fields are
        // read only behind the check for life, because using a dead handle throws.
        if (static_cast<bool>(tally) != alive ||
            (alive && (tally->number != number || std::ranges::count(tally->copies, number) != 40)))
            wrong.push_back(number);
    }
    EXPECT_THAT(wrong, IsEmpty());
    // Expects 1, 3, up to 1499, then 3000 to 5999: the order of creation, whatever addresses the
    // newcomers were given.
    EXPECT_EQ(TakeSteps(), order);
}

TEST_F(LifeCycle, LastStepsMayRearrangeTheDyingTree) {
    const size_t before = world.EntityCount();
    const auto a = Family();
    const auto guest = Make<Probe>("guest");
    a->SetActive(true);
    TakeSteps();

    // Moving "guest" under the dying tree disables it and dooms it too, while "c", moved out to
    // the root, is enabled again and survives.
    g_reactions["a.destroy"] = [&] {
        guest->GetTransform()->SetParent(a->GetTransform());
        c->GetTransform()->SetParent(nullptr);
    };
    // "a" is already being destroyed, so asking again adds no second round of steps.
    g_reactions["b.destroy"] = [&] { DestroyImmediate(a); };
    DestroyImmediate(a);
    EXPECT_THAT(TakeSteps(), ElementsAre("a.disable", "b.disable", "c.disable", "a.destroy", "guest.disable",
                                         "c.enable", "b.destroy", "guest.destroy"));

    // The probe's last step destroys the object that owns it. The entity count must return to its
    // start, with nothing left over from the nested destruction.
    g_reactions["c.destroy"] = [&] { DestroyImmediate(c); };
    DestroyImmediate(c->GetComponent<Probe>());
    EXPECT_EQ(world.EntityCount(), before);
}

TEST_F(LifeCycle, DelayedDestructionFollowsScaledTime) {
    const auto object = SceneObject::Create("a");
    Destroy(object, 0.3f);
    Time::SetScale(0);
    Frames(5, 0.1f);
    Time::SetScale(1);
    // A negative scale is refused and leaves the scale at 1. Two frames then bring the scaled time
    // to 0.2, short of 0.3, and the third reaches it; the five frames at scale 0 count in real
    // time alone.
    Time::SetScale(-1);
    Frames(2, 0.1f);
    EXPECT_TRUE(object);
    Frames(1, 0.1f);
    EXPECT_FALSE(object);
    EXPECT_FLOAT_EQ(Time::Real(), 0.8f);
}

TEST_F(LifeCycle, NoticesAndMessagesReachActiveObjects) {
    const auto a = Make<NoticeProbe>("a");
    const auto b = Make<NoticeProbe>("b");
    // "hidden" was created before it was deactivated, so it misses the notices and the quit step
    // but still gets its destroy step at shutdown.
    Make<NoticeProbe>("hidden")->Object()->SetActive(false);
    TakeSteps();

    b->GetTransform()->SetParent(a->GetTransform());
    world.NotifyPause(true);
    EXPECT_TRUE(world.SendMessage("b", "Hear", "hello"));
    EXPECT_FALSE(world.SendMessage("hidden", "Hear", "hello"));
    EXPECT_THAT(TakeSteps(), ElementsAre("b.leaving", "b.moved", "a.children", "a.paused", "b.paused", "b.hello"));

    // Both active objects are disabled before the first one is destroyed.
    world.Shutdown();
    EXPECT_THAT(TakeSteps(),
                ElementsAre("a.quit", "b.quit", "a.disable", "b.disable", "a.destroy", "b.destroy", "hidden.destroy"));
}

TEST_F(LifeCycle, ANoticeBetweenFramesFreesNothingUnderItsHandler) {
    const auto probe = Make<NoticeProbe>("a");
    const std::shared_ptr<int> memory = std::make_shared<int>();
    probe->AddComponent<Holder>()->held = memory;
    // The count stays at 2, the local pointer and the Holder, because the object must not be freed
    // while its handler runs, not even by a release of unused assets. After the next frame it is
    // 1.
    g_reactions["a.paused"] = [&] {
        DestroyImmediate(probe->Object());
        world.ReleaseUnusedAssets();
        EXPECT_EQ(memory.use_count(), 2);
    };
    world.NotifyPause(true);
    world.Step(0);
    EXPECT_EQ(memory.use_count(), 1);
}

TEST_F(LifeCycle, WhatADestructorDestroysLeavesTheFrameListsBeforeItIsFreed) {
    const auto victim = Make<FrameProbe>("victim");
    const std::shared_ptr<int> memory = std::make_shared<int>();
    victim->AddComponent<Holder>()->held = memory;
    const auto owner = Make<Holder>("owner");
    // A shared pointer made from null with a deleter still calls the deleter, so the victim is
    // destroyed from inside the owner's destructor.
    owner->held = std::shared_ptr<void>(nullptr, [&](void*) { DestroyImmediate(victim->Object()); });
    Destroy(owner);
    world.Step(0);
    EXPECT_FALSE(victim);
    // The victim's handle is dead, but its memory is still held until the next frame, which must
    // not call its handlers any more.
    EXPECT_EQ(memory.use_count(), 2);

    TakeSteps();
    world.Step(0);
    EXPECT_THAT(TakeSteps(), IsEmpty());
    EXPECT_EQ(memory.use_count(), 1);
}

TEST_F(LifeCycle, ASceneLoadReplacesAllButKeptObjectsAtTheEndOfTheFrame) {
    world.findScene = [](const std::string& name) -> SceneBuilder {
        const std::string type = name == "broken" ? "Unknown" : "Probe";
        const std::string json = R"({"objects": [{"name": ")" + name + R"(", "components": [{")" + type + "\": {}}]}]}";
        // Captures by copy, since the builder runs later, at the end of the frame, when the local
        // strings are gone.
        return [=] { return ReadScene(json, name); };
    };
    world.beforeFirstScene.Add([] { g_steps.push_back("load time"); });
    world.sceneLoaded.Add([](const std::string& name, SceneMode) { g_steps.push_back(name + " loaded"); });
    world.sceneUnloaded.Add([](const std::string& name) { g_steps.push_back(name + " unloaded"); });
    const auto kept = SceneObject::Create("kept");
    kept->KeepAcrossScenes();

    // Loads are queued: nothing happens until the frame ends, and then they run in the order of
    // the calls.
    world.LoadScene("one");
    world.LoadScene("extra", SceneMode::Additive);
    EXPECT_THAT(TakeSteps(), IsEmpty());
    world.Step(0);
    EXPECT_THAT(TakeSteps(), ElementsAre("load time", "one.create", "one.enable", "one loaded", "extra.create",
                                         "extra.enable", "extra loaded"));
    // Unloading between frames takes effect at once, without a step of the world.
    EXPECT_TRUE(world.UnloadScene("extra"));
    EXPECT_THAT(TakeSteps(), ElementsAre("extra.disable", "extra.destroy", "extra unloaded"));

    // "Unknown" is not a registered type, so the load fails and "one" stays. Its steps are not
    // taken here, so the next comparison also proves that the failure disturbed nothing.
    world.LoadScene("broken");
    world.Step(0);
    EXPECT_EQ(world.ActiveSceneName(), "one");
    log.Clear();

    world.LoadScene("two");
    world.Step(0);
    EXPECT_THAT(TakeSteps(),
                ElementsAre("one.disable", "one.destroy", "one unloaded", "two.create", "two.enable", "two loaded"));
    EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace vokri::engine
