/*
 * Passes messages to listeners in ascending order of priority until one reports that it has
 * handled them. A message without a delay is delivered inside `SendMsg`; one with a delay waits in
 * a queue that `CallUpdate` counts down. All state sits in one `Bus`, and handlers may change the
 * listeners or the queue during delivery.
 */
#include "core/bus/LocalMsgDispatch.h"

#include <algorithm>
#include <map>

#include "platform/scene/World.h"

namespace vokri {

using namespace engine;

namespace {

using WeakListener = std::weak_ptr<ILocalMsgListener*>;

struct Bus {
    std::vector<WeakListener> m_listMsgListener;
    /// By posting number, so that a pass finds its place again whatever a handler did to the queue.
    std::map<uint64_t, LocalMsgIterm> m_msgCache;
    uint64_t m_posted = 0;
    bool m_bPause = false;
    bool m_bHasInit = false;
};

// Never destroyed, so code that runs during program exit can still reach it.
Bus& TheBus() {
    static Bus& bus = *new Bus;
    return bus;
}

/// Null once the listener is gone. A component is gone before its memory is.
ILocalMsgListener* Living(const WeakListener& weak) {
    const auto self = weak.lock();
    if (!self) return nullptr;
    // A listener that is not an `Entity` has no destroyed state and counts as living while its
    // pointer can be locked.
    const auto* entity = dynamic_cast<const Entity*>(*self);
    return entity && entity->IsDestroyed() ? nullptr : *self;
}

}  // namespace

void LocalMsgDispatch::Init() {
    if (std::exchange(TheBus().m_bHasInit, true)) return;
    const Ref<SceneObject> object = SceneObject::Create("goLocalMsgDispatch");
    object->AddComponent<LocalMsgUpdater>();
    object->KeepAcrossScenes();
}

void LocalMsgDispatch::RegistListener(ILocalMsgListener* listener) {
    if (!listener) throw NullReferenceError("LocalMsgDispatch.RegistListener: no listener");
    std::vector<WeakListener>& listeners = TheBus().m_listMsgListener;
    // Prevents a double entry and also drops dead listeners. The sort below depends on that, since
    // it dereferences each locked pointer unchecked.
    RemoveListener(listener);
    listeners.push_back(listener->m_self);
    // The lowest number comes first, and equals keep their order of registration. With priorities
    // 1 and 3 present, a new 1 lands between them.
    std::ranges::stable_sort(listeners, {},
                             [](const WeakListener& weak) { return (*weak.lock())->GetLocalListenerPriority(); });
}

void LocalMsgDispatch::RemoveListener(ILocalMsgListener* listener) {
    std::erase_if(TheBus().m_listMsgListener, [listener](const WeakListener& weak) {
        const ILocalMsgListener* living = Living(weak);
        return !living || living == listener;
    });
}

void LocalMsgDispatch::CleanListener() {
    TheBus().m_listMsgListener.clear();
}

void LocalMsgDispatch::SendMsg(std::any objData, int iMsgType, float fDelayTime) {
    LocalMsgIterm message{iMsgType, std::move(objData), fDelayTime};
    // Pausing holds back only this queue; a message with no delay goes out even then.
    if (fDelayTime > 0)
        TheBus().m_msgCache.emplace(TheBus().m_posted++, std::move(message));
    else
        DispatchMsg(message);
}

void LocalMsgDispatch::DispatchMsg(const LocalMsgIterm& lcMsg) {
    // Handlers may register or remove listeners, so the loop runs over a copy. A listener added
    // meanwhile misses this message, and a removed one still gets it if it is alive when its turn
    // comes.
    const std::vector<WeakListener> snapshot = TheBus().m_listMsgListener;
    for (const WeakListener& weak : snapshot)
        if (ILocalMsgListener* listener = Living(weak);
            listener && listener->HandleLocalMsg(lcMsg.iMsgType, lcMsg.objData))
            return;
}

void LocalMsgDispatch::CleanMsg() {
    TheBus().m_msgCache.clear();
}

void LocalMsgDispatch::Pause() {
    TheBus().m_bPause = true;
}

void LocalMsgDispatch::Resume() {
    TheBus().m_bPause = false;
}

void LocalMsgDispatch::CallUpdate() {
    if (TheBus().m_bPause) return;
    auto& queue = TheBus().m_msgCache;
    // Messages that handlers post during this pass get this number or a higher one. They wait for
    // the next pass and lose none of their delay to this frame.
    const uint64_t postedBefore = TheBus().m_posted;
    for (auto entry = queue.begin(); entry != queue.end() && entry->first < postedBefore;) {
        const uint64_t number = entry->first;
        entry->second.fDelayTime -= Time::Delta();
        // Taken out of the queue before delivery, so a handler may clear the queue while its
        // message stays valid. Messages due in the same pass go out in posting order, not by
        // delay.
        if (entry->second.fDelayTime <= 0) DispatchMsg(queue.extract(entry).mapped());
        // The handler may have invalidated the iterator, so the place is found by number. After 3,
        // with 4 cleared and 7 left, the pass goes on at 7.
        entry = queue.upper_bound(number);
    }
}

}  // namespace vokri
