#pragma once

#include <optional>

#include "platform/scene/Component.h"

namespace vokri::engine {

/// Resumes routines and makes delayed calls, each in the order they were started. Internal to the scene layer.
class Scheduler {
public:
    static Scheduler& Get();

    /// Lists the routine without running it, so that its owner can note the handle first.
    RoutineHandle Add(Routine routine);
    static void Resume(const RoutineHandle& routine);
    static void Stop(RoutineState& routine);

    void AddCall(Component& owner, std::string_view name, float delay, std::optional<float> interval,
                 std::function<void()> action);
    bool HasCall(const Component& owner, std::string_view name) const;
    /// Without a name, all of the owner's.
    void CancelCalls(const Component& owner, std::optional<std::string_view> name);

    void RunCalls();
    void RunRoutines(bool endOfFrame);

private:
    struct Call {
        const Component* owner;  ///< Null once the call is over.
        std::string name;
        double due;
        int64_t frame;
        std::optional<float> interval;
        std::function<void()> action;
    };

    std::vector<RoutineHandle> m_routines;
    std::vector<std::unique_ptr<Call>> m_calls;
};

}  // namespace vokri::engine
