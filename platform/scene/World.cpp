/*
 * Drives the main loop: `Step` runs posted actions, first frames, steps, routines and phases in a
 * fixed order, then destruction, scene loads and the freeing of memory. Components enter through
 * `OnEnabled`, wait for their first frame, and then stand in one list for each kind of step they
 * use. Disabling just sets a flag; `FreeMemory` takes the entries out later, so a list never
 * shrinks while it is walked. Loads, delayed destruction and posted actions are queued in `State`,
 * and most queues accept new entries while they are being worked off.
 */
#include "platform/scene/World.h"

#include <fmt/core.h>

#include <algorithm>
#include <bit>
#include <mutex>

#include "platform/base/Text.h"
#include "platform/scene/EntityStore.h"
#include "platform/scene/FrameClock.h"
#include "platform/scene/Scheduler.h"

namespace vokri::engine {
namespace {

struct LoadedScene {
    int id;
    std::string name;
};

struct SceneLoad {
    std::string name;
    SceneMode mode;
    SceneBuilder builder;
    Delegate<void(bool)> done;
};

// `due` is a moment of the scaled clock. The handle turns null if the entity is destroyed earlier
// by other means, and the entry is then dropped.
struct Doomed {
    Ref<Entity> entity;
    double due;
};

uint32_t CountHandles(const SceneObject& root) {
    uint32_t handles = 0;
    for (const Ref<Component>& component : root.GetComponentsInChildren<Component>(Inactive::Include)) {
        // Less the handles of this very walk.
        handles += component->HandleCount() - 1;
        // The object is counted at its transform, so one with five components still counts once.
        if (component == component->GetTransform()) handles += component->Object()->HandleCount() - 1;
    }
    return handles;
}

}  // namespace

struct World::State {
    std::vector<Transform*> roots;
    std::vector<Transform*> templates;

    // Handles rather than pointers, since a component may be destroyed while it waits.
    std::vector<Ref<Component>> awaitingFirstFrame;
    /// One list for each of `FrameSteps`. A disabled component keeps its entry until the frame ends.
    std::array<std::vector<Component*>, 3> stepped;
    // Lets `FreeMemory` skip the scan of the lists in a frame that disabled nothing.
    bool anyDisabled = false;

    std::vector<Doomed> doomed;
    std::vector<SceneLoad> loads;
    // Never empty, as `ActiveScene` reads the front unchecked. The nameless scene 0 stands in
    // until something is loaded.
    std::vector<LoadedScene> scenes{{0, ""}};  ///< The active one first.
    int lastSceneId = 0;
    bool loadTimeStepDone = false;
    // Also set during notices and shutdown, so that a release asked for meanwhile is put off.
    bool inFrame = false;
    bool releaseRequested = false;

    std::mutex postedMutex;
    std::vector<std::function<void()>> posted;
};

World::World() : m_state(std::make_unique<State>()) {}

World& World::Get() {
    // Never destroyed: a worker may still post while the process exits.
    static auto* const world = new World;
    return *world;
}

// The frame

void World::Step(float seconds) {
    // The exchange sets the flag and gives its old value, so a step or handler that calls `Step`
    // again throws before anything runs twice.
    if (std::exchange(m_state->inFrame, true)) throw std::logic_error("World.Step was called inside a frame");
    Scheduler& scheduler = Scheduler::Get();

    g_frameClock.BeginFrame(seconds);
    RunPosted();
    RunPhase(Phase::Input);
    // Before the step loops, so that a component has had `OnFirstFrame` by the time its other
    // steps run.
    RunFirstFrames();
    while (g_frameClock.NextFixedStep()) RunSteps(kFixedStep, &Component::OnFixedStep);
    RunSteps(kFrameStep, &Component::OnFrame);
    scheduler.RunCalls();
    scheduler.RunRoutines(false);
    RunPhase(Phase::Animation);
    RunSteps(kLateStep, &Component::OnLateFrame);
    RunPhase(Phase::Canvas);
    RunPhase(Phase::Draw);
    scheduler.RunRoutines(true);
    RunDestruction();
    RunSceneLoads();
    FreeMemory();
    // The flag is cleared before the release runs, so a request made by a `beforeRelease` handler
    // holds for the next frame.
    if (std::exchange(m_state->releaseRequested, false)) RunRelease();

    m_state->inFrame = false;
}

void World::Post(std::function<void()> action) {
    const std::lock_guard lock(m_state->postedMutex);
    m_state->posted.push_back(std::move(action));
}

void World::RunPosted() {
    std::vector<std::function<void()>> posted;
    {
        const std::lock_guard lock(m_state->postedMutex);
        // The lock covers just the swap. An action may thus call `Post` itself without a deadlock,
        // and what it posts runs in the next frame.
        posted.swap(m_state->posted);
    }
    for (const auto& action : posted) Guarded(action);
}

void World::RunPhase(Phase phase) {
    Guarded(At(phase));
}

// A component that has had its first frame goes straight back to the step lists; a new one has to
// wait for `RunFirstFrames`.
void World::OnEnabled(Component& component) {
    if (component.m_started)
        List(component);
    else
        m_state->awaitingFirstFrame.push_back(&component);
}

void World::OnDisabled() {
    m_state->anyDisabled = true;
}

void World::List(Component& component) {
    // Keeps a component from standing twice in a list when it is disabled and enabled again within
    // a frame. With steps 6 and `m_listed` 2, `missing` is 4, so it joins `stepped[2]` alone.
    const uint8_t missing = component.Steps() & ~component.m_listed;
    component.m_listed |= missing;
    for (size_t kind = 0; kind < m_state->stepped.size(); ++kind)
        if (missing & (1 << kind)) m_state->stepped[kind].push_back(&component);
}

void World::RunFirstFrames() {
    // What a first-frame step enables has its own in this frame too.
    std::vector<Ref<Component>>& waiting = m_state->awaitingFirstFrame;
    // By index, with the size read anew each time, because `OnFirstFrame` may enable components
    // and so grow the vector.
    for (size_t i = 0; i < waiting.size(); ++i) {
        Component* component = waiting[i].Get();
        // The order matters: one that is not live is passed over with `m_started` untouched, so
        // enabling it later queues it again. A second entry for the same component finds the flag
        // set and is skipped.
        if (!component || !component->m_live || std::exchange(component->m_started, true)) continue;
        List(*component);
        component->RunStep(&Component::OnFirstFrame, "OnFirstFrame");
    }
    waiting.clear();
}

namespace {

constexpr size_t kPrefetchAhead = 12;

/// Entities of one size lie together in the order they were made, but a list mixes sizes, and after much coming and
/// going its order is not that of memory, so a long list would wait for memory at each of them. A step mostly reads
/// the base class and the first fields after it.
void Prefetch(const Component* component) {
    constexpr size_t kCacheLine = 64;
    for (size_t line = 0; line < 3; ++line)
        __builtin_prefetch(reinterpret_cast<const char*>(component) + line * kCacheLine);
}

std::string_view StepName(FrameSteps kind) {
    return kind == kFixedStep ? "OnFixedStep" : kind == kFrameStep ? "OnFrame" : "OnLateFrame";
}

}  // namespace

void World::RunSteps(FrameSteps kind, void (Component::*step)()) {
    // The position of the bit is the index of the list: `kLateStep` is 4, which gives 2.
    const std::vector<Component*>& components = m_state->stepped[std::countr_zero<uint8_t>(kind)];
    const std::string_view name = StepName(kind);
    // `count` is fixed at the start, so what a step adds waits for the next run of this kind.
    // Indexing stays valid if the vector reallocates.
    for (size_t i = 0, count = components.size(); i < count; ++i) {
        if (i + kPrefetchAhead < count) Prefetch(components[i + kPrefetchAhead]);
        // The entry of a component disabled earlier in the frame is still here, so `m_live` has to
        // be checked at the moment of the call.
        if (Component* component = components[i]; component->m_live) component->RunStep(step, name);
    }
}

// Destruction

void Destroy(const Ref<Entity>& entity, float delay) {
    // A delay that is negative or not a number counts as 0. At scaled time 10, a delay of 2.5 is
    // due at 12.5; a null handle is ignored.
    if (entity) World::Get().m_state->doomed.push_back({entity, g_frameClock.scaled + (delay > 0 ? delay : 0)});
}

void World::RunDestruction() {
    // What a last step dooms goes in this frame too.
    std::vector<Doomed>& doomed = m_state->doomed;
    // The handle is copied because a last step may doom more entities and reallocate the vector
    // under a reference.
    for (size_t i = 0; i < doomed.size(); ++i)
        if (FrameClock::Reached(g_frameClock.scaled, doomed[i].due)) DestroyImmediate(Ref(doomed[i].entity));
    std::erase_if(doomed, [](const Doomed& entry) { return !entry.entity; });
}

void World::FreeMemory() {
    if (std::exchange(m_state->anyDisabled, false))
        for (size_t kind = 0; kind < m_state->stepped.size(); ++kind)
            std::erase_if(m_state->stepped[kind], [step = 1 << kind](Component* component) {
                // One that was disabled and enabled again before this point is live and keeps its
                // entry.
                if (component->m_live && (component->Steps() & step)) return false;
                // Without this, `List` would take the component for listed and never add it again.
                component->m_listed &= ~step;
                return true;
            });
    // Has to follow the sweep, since `stepped` holds plain pointers.
    EntityStore::Get().FreeRetired();
}

void World::ReleaseUnusedAssets() {
    if (m_state->inFrame)
        m_state->releaseRequested = true;
    else
        RunRelease();
}

void World::RunRelease() {
    Guarded(beforeRelease);
    // Freeing a material may leave its texture unused.
    for (bool found = true; found;) {
        FreeMemory();
        const std::vector<Ref<Entity>> unused = FindUnused();
        for (const Ref<Entity>& entity : unused) DestroyImmediate(entity);
        found = !unused.empty();
    }
    // The last search found nothing but still made and destroyed clones of the templates, after
    // the loop's own call.
    FreeMemory();
}

std::vector<Ref<Entity>> World::FindUnused() {
    std::vector<Ref<Entity>> unused;
    for (Entity* entity : EntityStore::Get().Living())
        if (entity->HandleCount() == 0 && dynamic_cast<Asset*>(entity)) unused.push_back(entity);

    // All counts are taken before the first clone exists and before `unused` holds a root, as both
    // could add handles and make a template look used.
    std::vector<std::pair<SceneObject*, uint32_t>> templates;
    for (const Transform* root : m_state->templates)
        templates.emplace_back(root->m_object, CountHandles(*root->m_object));

    // A template's own fields point into it too. A fresh clone has those handles and no others.
    for (const auto& [root, handles] : templates) {
        SceneObject& clone = root->CloneDormant();
        // If a fresh clone has 5 handles and the template 5, they are all its own; a sixth comes
        // from outside and keeps it.
        if (handles <= CountHandles(clone)) unused.push_back(root);
        clone.DestroyTree();
    }
    return unused;
}

size_t World::EntityCount() const {
    return EntityStore::Get().LivingCount();
}

// Scenes

std::vector<Transform*>& World::RootList(bool templates) {
    return templates ? m_state->templates : m_state->roots;
}

// Returns handles in a new vector, so callers may destroy or move roots while they walk it.
// Templates are left out.
std::vector<Ref<SceneObject>> World::Roots() const {
    std::vector<Ref<SceneObject>> roots;
    for (const Transform* root : m_state->roots) roots.push_back(root->m_object);
    return roots;
}

int World::ActiveScene() const {
    return m_state->scenes.front().id;
}

const std::string& World::ActiveSceneName() const {
    return m_state->scenes.front().name;
}

void World::LoadScene(std::string name, SceneMode mode) {
    LoadScene(std::move(name), mode, nullptr);
}

void World::LoadScene(std::string name, SceneMode mode, SceneBuilder builder, Delegate<void(bool)> done) {
    m_state->loads.push_back({std::move(name), mode, std::move(builder), std::move(done)});
}

void World::RunSceneLoads() {
    // The queue is emptied first, so a load requested by a builder or a handler waits for the next
    // frame.
    for (const SceneLoad& load : std::exchange(m_state->loads, {})) {
        if (!std::exchange(m_state->loadTimeStepDone, true)) Guarded(beforeFirstScene);
        bool loaded = false;
        // `loaded` changes only when `Load` returns, and `done` is called in a separate step, so
        // it hears false for a scene that failed.
        Guarded([&] { loaded = Load(load.name, load.mode, load.builder ? load.builder : findScene(load.name)); });
        Guarded([&] { load.done(loaded); });
    }
}

bool World::Load(const std::string& name, SceneMode mode, const SceneBuilder& builder) {
    if (!builder) {
        Log::Error(fmt::format("There is no scene named \"{}\"; {}", name, KnownScenes(name)));
        return false;
    }
    // Runs before the scene list is touched, so a builder that throws leaves the old scenes in
    // place.
    const std::vector<Ref<SceneObject>> roots = builder();

    std::vector<LoadedScene>& scenes = m_state->scenes;
    const int id = ++m_state->lastSceneId;
    // A single scene goes to the front and becomes the active one: 3 becomes 4, 3, and the loop
    // then unloads from the back until 4 is left. An additive one leaves the active scene as it
    // was.
    scenes.insert(mode == SceneMode::Single ? scenes.begin() : scenes.end(), {id, name});
    while (mode == SceneMode::Single && scenes.size() > 1) Unload(scenes.back().id);

    // The whole scene is active before any of it is told, so that a creation step finds the later roots.
    std::vector<Ref<Component>> affected;
    for (const Ref<SceneObject>& root : roots) {
        root->Place(nullptr, false);
        root->m_scene = id;
        root->Settle(true, affected);
    }
    for (const Ref<Component>& component : affected)
        if (component) component->Reconcile();
    Guarded([&] { sceneLoaded(name, mode); });
    return true;
}

std::string World::KnownScenes(const std::string& name) const {
    const std::vector<std::string> names = sceneNames();
    return names.empty() ? "none is known" : "the scenes are " + QuotedList(NearestFirst(name, names));
}

bool World::UnloadScene(std::string_view name) {
    std::vector<LoadedScene>& scenes = m_state->scenes;
    const auto scene = std::ranges::find(scenes, name, &LoadedScene::name);
    // An empty name is refused, so the nameless scene cannot be unloaded this way. Of two scenes
    // with one name, the first in the list goes.
    if (name.empty() || scene == scenes.end()) return false;
    // Copied out, as the `push_back` below may invalidate the iterator.
    const int id = scene->id;
    if (scenes.size() == 1) scenes.push_back({++m_state->lastSceneId, ""});
    Unload(id);
    return true;
}

void World::Unload(int id) {
    const auto scene = std::ranges::find(m_state->scenes, id, &LoadedScene::id);
    const std::string name = std::move(scene->name);
    // `id` must be in the list. The entry goes before the objects do, so a root made by a last
    // step joins a scene that stays.
    m_state->scenes.erase(scene);

    // Again and again, as a last step may turn a child into a root of this scene.
    for (bool found = true; std::exchange(found, false);) {
        for (const Ref<SceneObject>& root : Roots()) {
            // The list is a snapshot: an earlier destruction may have ended this root, begun to,
            // or put it under a root of another scene.
            if (!root || root->m_destroying || root->Root().m_scene != id) continue;
            root->DestroyTree();
            found = true;
        }
    }
    if (!name.empty()) Guarded([&] { sceneUnloaded(name); });
}

// The application

bool World::SendMessage(std::string_view objectName, std::string_view method, std::string text) {
    const Ref<SceneObject> object = SceneObject::Find(objectName);
    if (object && object->SendMessage(method, std::move(text))) return true;
    Log::Error(fmt::format("The message \"{}\" to \"{}\" has no receiver", method, objectName));
    return false;
}

void World::Broadcast(const std::function<void(Component&)>& notice) {
    // Like a frame, this frees no memory while a handler runs.
    const bool wasInFrame = std::exchange(m_state->inFrame, true);
    // The components are gathered first, so each handle is checked again in case an earlier
    // handler destroyed its component.
    for (const Ref<Component>& component : FindAll<Component>())
        if (component && component->HearsNotices()) Guarded([&] { notice(*component); });
    // Restored rather than cleared, since the notice may have come from inside a frame.
    m_state->inFrame = wasInFrame;
}

void World::NotifyPause(bool paused) {
    Broadcast([&](Component& component) { component.OnAppPause(paused); });
}

void World::NotifyFocus(bool focused) {
    Broadcast([&](Component& component) { component.OnAppFocus(focused); });
}

void World::Shutdown() {
    Broadcast([](Component& component) { component.OnAppQuit(); });
    // A last step may create a service's keeper object anew; a few rounds settle that.
    constexpr int kRounds = 4;
    m_state->inFrame = true;
    // `Roots` is asked anew in each round and so finds the objects that the round before created.
    for (int round = 0; round < kRounds; ++round)
        for (const Ref<SceneObject>& root : Roots()) DestroyImmediate(root);
    m_state->inFrame = false;
    FreeMemory();
}

}  // namespace vokri::engine
