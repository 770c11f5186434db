#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace vokri::engine {

struct RoutineState;

/// What a routine waits for. Made by the functions below; it can be stored and awaited later.
struct Wait {
    enum class Kind { NextFrame, EndOfFrame, Seconds, RealSeconds, Until };

    Kind kind = Kind::NextFrame;
    float seconds = 0;
    std::function<bool()> isOver;
};

Wait NextFrame();
/// After drawing: in this frame if that is still to come, else in the next.
Wait EndOfFrame();
/// Scaled time. Like `RealSeconds` it waits until the next frame at least.
Wait Seconds(float seconds);
Wait RealSeconds(float seconds);

/// Tests `isOver` now and then once a frame; does not wait at all if it holds already.
template <class Predicate>
Wait Until(Predicate isOver) {
    // g++ 12 destroys a closure made inside a `co_await` expression twice. The routine's locals outlive the wait.
    static_assert(std::is_trivially_destructible_v<Predicate>, "capture by reference");
    return {Wait::Kind::Until, 0, isOver};
}

/// A coroutine that the frame loop resumes; `Component::StartRoutine` runs one. It must take its parameters by value,
/// and must not be a lambda with captures. It can `co_await`:
///
///   - a `Wait`;
///   - another `Routine`, which runs as part of this one and passes on what it throws;
///   - anything with `bool IsDone() const`, or a pointer to such a thing: a `RoutineHandle`, a request, a job.
///
/// What it throws is logged and ends it. Stopping it destroys its locals.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : m_frame(std::exchange(other.m_frame, nullptr)) {}
    ~Routine() {
        if (m_frame) m_frame.destroy();
    }

private:
    friend class Scheduler;

    struct WaitAwaiter {
        Wait wait;

        bool await_ready() const { return wait.kind == Wait::Kind::Until && wait.isOver(); }
        void await_suspend(Frame frame);
        void await_resume() const {}
    };

    struct NestedAwaiter {
        Frame inner;

        bool await_ready() const { return false; }
        Frame await_suspend(Frame outer) const;
        void await_resume() const;
    };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Frame frame) const noexcept;
        void await_resume() const noexcept {}
    };

    explicit Routine(Frame frame) : m_frame(frame) {}

    Frame m_frame;
};

struct Routine::promise_type {
    RoutineState* state = nullptr;
    Frame outer;
    std::exception_ptr failure;

    // Not an aggregate, or the compiler would fill the members from the coroutine's parameters.
    promise_type() {}

    Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
    std::suspend_always initial_suspend() const { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const {}
    void unhandled_exception() { failure = std::current_exception(); }

    WaitAwaiter await_transform(const Wait& wait) const { return {wait}; }
    NestedAwaiter await_transform(const Routine& inner) const { return {inner.m_frame}; }

    template <class Job>
    auto await_transform(const Job& job) const -> decltype(job.IsDone(), WaitAwaiter()) {
        return {Until([&job] { return job.IsDone(); })};
    }
    /// The pointer is copied, so the job outlives the wait even if the original is replaced.
    template <class Pointer>
    auto await_transform(const Pointer& job) const -> decltype(job->IsDone(), WaitAwaiter()) {
        return {{Wait::Kind::Until, 0, [job] { return job->IsDone(); }}};
    }
};

/// Refers to a started routine. Empty when nothing was started.
class RoutineHandle {
public:
    RoutineHandle() = default;

    explicit operator bool() const { return m_state != nullptr; }
    /// Whether it has finished or been stopped; true for an empty handle.
    bool IsDone() const;
    /// Harmless when it is done. A routine that stops itself runs on to its next wait.
    void Stop() const;

private:
    friend class Scheduler;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : m_state(std::move(state)) {}

    std::shared_ptr<RoutineState> m_state;
};

/// Runs a routine that belongs to no component, so that only its handle can stop it.
RoutineHandle StartDetachedRoutine(Routine routine);

}  // namespace vokri::engine

namespace vokri {
using engine::Routine;
using engine::RoutineHandle;
}  // namespace vokri
