#pragma once

#include <any>
#include <deque>
#include <vector>

#include "core/behaviour/GKSingletonBehaviour.h"

namespace vokri {

using TimerCallback = Delegate<void()>;
using TimerArgCallback = Delegate<void(const std::any& param)>;

/// Calls back after a delay and then at an interval, on game time or real time. Main thread only.
///
/// Each frame visits the 500 newest events at most, newest first. An interval counts from the frame in which the event
/// last fired, so firings drift by up to a frame each. A callback may schedule, pause and cancel any event, its own
/// too; what it throws is logged.
class TimerManager : public GKSingletonBehaviour<TimerManager> {
public:
    /// One scheduled callback. Events are reused, so keep the id and not the pointer.
    class TimerEvent {
    public:
        int id = 0;  ///< 0 while it is free or was refused. Ids are never reused.
        TimerCallback func1;
        TimerArgCallback func2;  ///< Called after `func1`, with `param`.
        std::any param;
        int loops = 0;  ///< Firings left; -1 is for ever.
        bool useRealTime = false;
        bool paused = false;
        float interval = 0;
        float dueTime = 0;

        /// Cancels the event and returns it to the pool. Harmless to repeat.
        void Recycle();

    private:
        friend class TimerManager;

        explicit TimerEvent(TimerManager& owner) : m_owner(&owner) {}

        float Now() const;
        void HandleUpdate();
        void Fire();

        TimerManager* m_owner;
    };

    /// Gives the event's id. `loops` of 0 fires once, like 1. Without a callback, or with `loops` below -1, this logs
    /// an error and gives 0.
    int Schedule(TimerCallback func1, TimerArgCallback func2, std::any param, float firstDelay, float interval,
                 int loops, bool useRealTime = false);
    /// First fires after one interval.
    int AddEvent(TimerCallback func, float interval, int loops, bool useRealTime = false);

    // Each answers whether an active event has this id.
    /// A paused event keeps its remaining time, but one that is already due still fires.
    bool PauseEvent(int id);
    bool UnpauseEvent(int id);
    bool CancelEvent(int id);

    TimerEvent* FindEvent(int id) const;

protected:
    void OnFrame() override;

private:
    static constexpr int m_maxEventPerFrame = 500;

    TimerEvent& Activate();
    bool SetPaused(int id, bool paused);

    std::deque<TimerEvent> m_events;        ///< Owns every event, at an address that never changes.
    std::vector<TimerEvent*> m_activeList;  ///< Newest last.
    std::deque<TimerEvent*> m_poolList;
};

}  // namespace vokri
