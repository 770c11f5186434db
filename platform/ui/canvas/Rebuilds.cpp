/*
 * Collects layout and graphics work in two queues and serves it in rounds during the canvas phase.
 * A job waits in m_waiting until BeginRound moves it to m_round, where it is run and then closed
 * by EndRound. New jobs go to m_waiting alone, so the loops over m_round stay valid while a job
 * queues more. The phase handler flushes, raises the event, and flushes again if work is waiting
 * by then.
 */
#include "platform/ui/canvas/Rebuilds.h"

#include <algorithm>

#include "platform/scene/World.h"
#include "platform/ui/canvas/Canvas.h"

namespace vokri::engine::Rebuilds {
namespace {

constexpr int kMaxRounds = 8;

/// An element to rebuild, or a pass to run on a rectangle.
struct Job {
    Ref<Component> owner;
    Rebuildable* element = nullptr;
    void (*pass)(RectTransform&) = nullptr;
    int depth = 0;
    size_t arrival = 0;
};

/// Holds one job for each owner. Once it has grown, nothing here allocates.
class Queue {
public:
    bool IsEmpty() const { return m_waiting.empty(); }

    void Add(const Job& job) {
        if (!job.owner || IsWaiting(job.owner.Id())) return;
        // The mark stores the whole id, not just a flag, so another entity with the same index is
        // not mistaken for one that waits.
        const EntityId id = job.owner.Id();
        if (id.index >= m_marks.size()) m_marks.resize(id.index + 1);
        m_marks[id.index] = id;
        m_waiting.push_back(job);
    }

    // Clearing the mark is enough for a waiting job, because BeginRound skips it. A job of the
    // running round loses its owner but keeps its place, since Run may be iterating at this
    // moment.
    void Remove(EntityId id) {
        Unmark(id);
        for (Job& job : m_round)
            if (job.owner.Id() == id) job.owner = nullptr;
    }

    /// Takes what waits now. Whatever is added from here on belongs to the next round.
    void BeginRound() {
        // An owner removed and queued again sits here twice. The first entry takes the mark, and
        // the second finds none and is dropped.
        for (const Job& job : m_waiting)
            if (Unmark(job.owner.Id()) && job.owner) m_round.push_back(job);
        m_waiting.clear();
    }

    void SortParentsFirst() {
        for (size_t i = 0; i < m_round.size(); ++i) {
            Job& job = m_round[i];
            job.arrival = i;
            for (Ref<Transform> above = job.owner->GetTransform(); above; above = above->Parent()) ++job.depth;
        }
        // The sort is not stable by itself, so the arrival number keeps jobs of equal depth in the
        // order they were queued.
        std::ranges::sort(m_round, {}, [](const Job& job) { return std::pair(job.depth, job.arrival); });
    }

    void Run(RebuildStage stage) {
        for (const Job& job : m_round) {
            // Checked again in each stage, as an earlier job may have removed or destroyed this
            // owner.
            if (!job.owner) continue;
            if (job.element)
                Guarded([&] { job.element->Rebuild(stage); });
            else if (stage == RebuildStage::Layout)
                Guarded([&] { job.pass(static_cast<RectTransform&>(*job.owner)); });
        }
    }

    void EndRound(void (Rebuildable::*complete)()) {
        for (const Job& job : m_round)
            if (job.owner && job.element) Guarded([&] { (job.element->*complete)(); });
        m_round.clear();
    }

private:
    bool IsWaiting(EntityId id) const { return id.index < m_marks.size() && m_marks[id.index] == id; }

    bool Unmark(EntityId id) {
        if (!IsWaiting(id)) return false;
        m_marks[id.index] = {};
        return true;
    }

    std::vector<Job> m_waiting;  ///< A job counts only while its owner is marked.
    std::vector<Job> m_round;
    std::vector<EntityId> m_marks;  ///< By entity index.
};

struct State {
    State();

    Queue layout;
    Queue graphics;
    Event<> beforeDraw;
    bool flushing = false;
    bool inLayout = false;
};

State& GetState() {
    // Never deleted, so the queues outlive static destruction at exit.
    static auto* const state = new State;
    return *state;
}

State::State() {
    World::Get().At(Phase::Canvas).Add([this] {
        Flush();
        Guarded(beforeDraw);
        if (!layout.IsEmpty() || !graphics.IsEmpty()) Flush();
    });
}

void RunLayout(State& state) {
    state.inLayout = true;
    state.layout.BeginRound();
    state.layout.SortParentsFirst();
    for (const RebuildStage stage : {RebuildStage::PreLayout, RebuildStage::Layout, RebuildStage::PostLayout})
        state.layout.Run(stage);
    state.layout.EndRound(&Rebuildable::LayoutComplete);
    // Reset only after the completion calls, which therefore still count as part of the layout.
    state.inLayout = false;
}

void RunGraphics(Queue& graphics) {
    graphics.BeginRound();
    graphics.Run(RebuildStage::Graphics);
    graphics.EndRound(&Rebuildable::GraphicUpdateComplete);
}

}  // namespace

void Start() {
    GetState();
}

void QueueLayout(const Ref<Rebuildable>& element) {
    GetState().layout.Add({.owner = element.Cast<Component>(), .element = element.Get()});
}

void QueueLayout(const Ref<RectTransform>& root, void (*pass)(RectTransform& root)) {
    GetState().layout.Add({.owner = root, .pass = pass});
}

void QueueGraphic(const Ref<Rebuildable>& element) {
    GetState().graphics.Add({.owner = element.Cast<Component>(), .element = element.Get()});
}

void Remove(const Ref<Rebuildable>& element) {
    if (!element) return;
    GetState().layout.Remove(element.Id());
    GetState().graphics.Remove(element.Id());
}

bool IsRebuildingLayout() {
    return GetState().inLayout;
}

void Flush() {
    State& state = GetState();
    if (std::exchange(state.flushing, true)) return;
    // By index: a resize notice may switch canvases.
    for (size_t i = 0; i < Canvas::All().size(); ++i) Guarded([i] { Canvas::All()[i]->FitToScreen(); });

    // Graphics work may queue layout again, which opens another round. If layout never settles,
    // round 8 builds the meshes anyway, and what is still queued stays for the next flush.
    for (int round = 1; round <= kMaxRounds && !(state.layout.IsEmpty() && state.graphics.IsEmpty()); ++round) {
        RunLayout(state);
        // Meshes wait until the layout has settled, so that each is built once.
        if (state.layout.IsEmpty() || round == kMaxRounds) RunGraphics(state.graphics);
    }
    state.flushing = false;
}

Event<>& BeforeDraw() {
    return GetState().beforeDraw;
}

}  // namespace vokri::engine::Rebuilds
