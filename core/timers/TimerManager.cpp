/*
 * Runs timed callbacks from the frame update. Schedule takes an event from the pool, fills it and
 * puts it at the end of the active list; OnFrame walks that list, and each event decides in
 * HandleUpdate whether to fire, wait or leave. Recycle takes an event out of the list and back to
 * the pool, whether it ran out, was cancelled or was refused. Ids come from one counter, so an id
 * tells whether an event still serves the same schedule.
 */
#include "core/timers/TimerManager.h"

#include <fmt/core.h>

#include <algorithm>

namespace vokri {

using namespace engine;

namespace {

constexpr int kForever = -1;

int eventIdentifyID = 0;

}  // namespace

void TimerManager::TimerEvent::Recycle() {
    // The erase count doubles as the guard: an event that is no longer active must not enter the
    // pool twice.
    if (std::erase(m_owner->m_activeList, this) == 0) return;
    m_owner->m_poolList.push_back(this);
    // What the callbacks hold is released last, as its destructors may use the timers.
    const TimerEvent ended = std::exchange(*this, TimerEvent(*m_owner));
}

float TimerManager::TimerEvent::Now() const {
    return useRealTime ? Time::Real() : Time::Now();
}

void TimerManager::TimerEvent::HandleUpdate() {
    // A refused Schedule leaves its event in the active list with id 0, and this is where it goes
    // back to the pool.
    if (id == 0) {
        Log::Error("TimerEvent HandleUpdate Error: id == 0");
        Recycle();
    } else if (Now() >= dueTime) {
        Fire();
    } else if (paused) {
        // Moving the due time along with the clock keeps the remaining wait constant: 2 seconds to
        // go stay 2 seconds to go.
        dueTime += useRealTime ? Time::UnscaledDelta() : Time::Delta();
    }
}

void TimerManager::TimerEvent::Fire() {
    // After each callback this event may be free, or already serve another schedule.
    const int firedId = id;
    Guarded(func1);
    if (id != firedId) return;
    if (func2) Guarded([this] { func2(std::any(param)); });
    if (id != firedId) return;

    // A loops of 3 fires at 3, 2 and 1 and recycles on reaching 0; the check for kForever comes
    // first so that -1 is never counted down.
    if (loops != kForever && --loops <= 0)
        Recycle();
    else
        dueTime = Now() + interval;
}

int TimerManager::Schedule(TimerCallback func1, TimerArgCallback func2, std::any param, float firstDelay,
                           float interval, int loops, bool useRealTime) {
    TimerEvent& event = Activate();
    if (!func1 && !func2) {
        Log::Error("TimerEvent Init Error: func == null");
        return 0;
    }
    if (loops < kForever) {
        Log::Error(fmt::format("TimerEvent init Error: loops = {}", loops));
        return 0;
    }
    event.func1 = std::move(func1);
    event.func2 = std::move(func2);
    event.param = std::move(param);
    event.interval = interval;
    event.loops = loops;
    event.useRealTime = useRealTime;
    // Now() picks its clock by useRealTime, so that field has to be set before this line.
    event.dueTime = event.Now() + firstDelay;
    return event.id = ++eventIdentifyID;
}

int TimerManager::AddEvent(TimerCallback func, float interval, int loops, bool useRealTime) {
    return Schedule(std::move(func), nullptr, {}, interval, interval, loops, useRealTime);
}

bool TimerManager::PauseEvent(int id) {
    return SetPaused(id, true);
}

bool TimerManager::UnpauseEvent(int id) {
    return SetPaused(id, false);
}

bool TimerManager::CancelEvent(int id) {
    TimerEvent* event = FindEvent(id);
    if (event) event->Recycle();
    return event != nullptr;
}

TimerManager::TimerEvent* TimerManager::FindEvent(int id) const {
    const auto found = std::ranges::find(m_activeList, id, &TimerEvent::id);
    return found == m_activeList.end() ? nullptr : *found;
}

void TimerManager::OnFrame() {
    // By index, because callbacks change the list.
    auto position = std::ssize(m_activeList) - 1;
    for (int visited = 0; visited < m_maxEventPerFrame; ++visited, --position) {
        // The size is checked again at each step. If callbacks cancel so many events that the
        // position lies past the end, the round stops and the rest wait for the next frame.
        if (position < 0 || position >= std::ssize(m_activeList)) break;
        m_activeList[position]->HandleUpdate();
    }
}

TimerManager::TimerEvent& TimerManager::Activate() {
    // The event is built here because its constructor is private, open to this class but not to
    // the deque.
    if (m_poolList.empty()) m_poolList.push_back(&m_events.emplace_back(TimerEvent(*this)));
    m_activeList.push_back(m_poolList.front());
    m_poolList.pop_front();
    return *m_activeList.back();
}

bool TimerManager::SetPaused(int id, bool paused) {
    TimerEvent* event = FindEvent(id);
    if (event) event->paused = paused;
    return event != nullptr;
}

}  // namespace vokri
