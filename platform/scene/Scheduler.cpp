/*
 * Runs coroutines and delayed calls from the frame loop. Awaiting stores the wait in the shared
 * RoutineState, RunRoutines tests it in each pass, and Resume continues the innermost coroutine
 * until its next wait or its end. Routines and calls that end or are cancelled are only marked,
 * and leave their lists after the loop, so that code run from a pass may start and stop others.
 */
#include "platform/scene/Scheduler.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/scene/FrameClock.h"

namespace vokri::engine {

struct RoutineState {
    Routine::Frame root;
    Routine::Frame innermost;
    Wait wait;
    double due = 0;
    int64_t frame = 0;  ///< In which the wait began.
    bool running = false;
    bool done = false;
};

namespace {

double ClockOf(const Wait& wait) {
    return wait.kind == Wait::Kind::RealSeconds ? g_frameClock.real : g_frameClock.scaled;
}

bool IsWaitOver(RoutineState& routine, bool endOfFrame) {
    const Wait& wait = routine.wait;
    // The pass at the end of the frame resumes only EndOfFrame waits, and the other pass leaves
    // exactly those alone.
    if (endOfFrame || wait.kind == Wait::Kind::EndOfFrame) return endOfFrame && wait.kind == Wait::Kind::EndOfFrame;
    if (wait.kind != Wait::Kind::Until)
        return g_frameClock.frame > routine.frame && FrameClock::Reached(ClockOf(wait), routine.due);

    // The test is the routine's own code: it may throw, or stop the routine whose locals it reads.
    bool over = false;
    // Makes Stop only mark the routine while the test reads its locals; the Stop below then
    // destroys them.
    routine.running = true;
    try {
        over = wait.isOver();
    } catch (...) {
        Log::CurrentException();
        routine.done = true;
    }
    routine.running = false;
    if (routine.done) Scheduler::Stop(routine);
    return over && !routine.done;
}

/// Also turns NaN into 0.
float NotNegative(float seconds) {
    return seconds > 0 ? seconds : 0;
}

}  // namespace

Wait NextFrame() {
    return {Wait::Kind::NextFrame};
}

Wait EndOfFrame() {
    return {Wait::Kind::EndOfFrame};
}

Wait Seconds(float seconds) {
    return {Wait::Kind::Seconds, seconds};
}

Wait RealSeconds(float seconds) {
    return {Wait::Kind::RealSeconds, seconds};
}

void Routine::WaitAwaiter::await_suspend(Frame frame) {
    RoutineState& routine = *frame.promise().state;
    routine.innermost = frame;
    // Seconds(0.5) begun at scaled time 2 in frame 10 is due at 2.5, and not before frame 11.
    // Kinds without a duration add 0.
    routine.due = ClockOf(wait) + NotNegative(wait.seconds);
    routine.frame = g_frameClock.frame;
    routine.wait = std::move(wait);
}

Routine::Frame Routine::NestedAwaiter::await_suspend(Frame outer) const {
    // The inner coroutine shares the state, so its waits are stored there and it becomes the one
    // to resume. Returning its handle starts it at once.
    inner.promise().state = outer.promise().state;
    inner.promise().outer = outer;
    return inner;
}

void Routine::NestedAwaiter::await_resume() const {
    if (inner.promise().failure) std::rethrow_exception(inner.promise().failure);
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Frame frame) const noexcept {
    // The outer coroutine goes on within the same Resume call; the root has none, so control
    // returns to the scheduler.
    if (const Frame outer = frame.promise().outer) return outer;
    return std::noop_coroutine();
}

bool RoutineHandle::IsDone() const {
    return !m_state || m_state->done;
}

void RoutineHandle::Stop() const {
    // A copy, as the routine's locals may hold this very handle.
    if (const auto state = m_state) Scheduler::Stop(*state);
}

RoutineHandle StartDetachedRoutine(Routine routine) {
    const RoutineHandle handle = Scheduler::Get().Add(std::move(routine));
    Scheduler::Resume(handle);
    return handle;
}

Scheduler& Scheduler::Get() {
    static auto* const scheduler = new Scheduler;
    return *scheduler;
}

RoutineHandle Scheduler::Add(Routine routine) {
    const auto state = std::make_shared<RoutineState>();
    state->root = state->innermost = std::exchange(routine.m_frame, nullptr);
    state->root.promise().state = state.get();
    return m_routines.emplace_back(RoutineHandle(state));
}

void Scheduler::Resume(const RoutineHandle& handle) {
    RoutineState& routine = *handle.m_state;
    // Keeps an awaited job alive until the routine has had its look at it.
    const Wait finished = std::exchange(routine.wait, {});
    routine.running = true;
    routine.innermost.resume();
    routine.running = false;

    if (const std::exception_ptr failure = routine.root.promise().failure)
        Guarded([&] { std::rethrow_exception(failure); });
    if (routine.done || routine.root.done()) Stop(routine);
}

void Scheduler::Stop(RoutineState& routine) {
    routine.done = true;
    // A frame cannot be destroyed while its code runs; Resume or IsWaitOver calls Stop again once
    // that code returns. An empty root means that the frame is gone or, if a local's destructor
    // calls Stop, is just being destroyed.
    if (routine.running || !routine.root) return;
    routine.wait = {};
    std::exchange(routine.root, nullptr).destroy();
}

void Scheduler::RunRoutines(bool endOfFrame) {
    // Routines added during the pass lie beyond `count` and wait for the next one. The handle is
    // copied for Resume because such an addition can move the vector's elements.
    for (size_t i = 0, count = m_routines.size(); i < count; ++i) {
        RoutineState& routine = *m_routines[i].m_state;
        if (!routine.done && IsWaitOver(routine, endOfFrame)) Resume(RoutineHandle(m_routines[i]));
    }
    std::erase_if(m_routines, [](const RoutineHandle& routine) { return routine.IsDone(); });
}

void Scheduler::AddCall(Component& owner, std::string_view name, float delay, std::optional<float> interval,
                        std::function<void()> action) {
    m_calls.push_back(std::make_unique<Call>(Call{&owner, std::string(name), g_frameClock.scaled + NotNegative(delay),
                                                  g_frameClock.frame, interval, std::move(action)}));
}

bool Scheduler::HasCall(const Component& owner, std::string_view name) const {
    return std::ranges::any_of(m_calls, [&](const auto& call) { return call->owner == &owner && call->name == name; });
}

void Scheduler::CancelCalls(const Component& owner, std::optional<std::string_view> name) {
    // Clearing the owner leaves the action in place, as a call may cancel itself while it runs.
    for (const auto& call : m_calls)
        if (call->owner == &owner && (!name || call->name == *name)) call->owner = nullptr;
}

void Scheduler::RunCalls() {
    const FrameClock& clock = g_frameClock;
    for (size_t i = 0, count = m_calls.size(); i < count; ++i) {
        Call& call = *m_calls[i];
        if (!call.owner || call.frame == clock.frame || !FrameClock::Reached(clock.scaled, call.due)) continue;
        // Updated before the action runs, so HasCall no longer finds a single call from inside it.
        // With due 2 and interval 0.5, a run at 2.1 sets 2.5, but a run at 3.2 sets 3.2, so missed
        // runs do not pile up.
        if (call.interval)
            call.due = std::max(call.due + NotNegative(*call.interval), clock.scaled);
        else
            call.owner = nullptr;
        Guarded(call.action);
    }
    std::erase_if(m_calls, [](const auto& call) { return !call->owner; });
}

}  // namespace vokri::engine
