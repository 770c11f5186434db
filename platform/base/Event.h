#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vokri::engine {

/// Names one listener of one event. Tokens are never reused, so removing a stale or empty one does nothing.
enum class ListenerToken : uint64_t { None };

ListenerToken NewListenerToken();

/// A callback field with any number of listeners, called in the order they were added. One thread at a time.
///
/// A listener may change, clear or destroy the event. A raise calls the listeners that it started with, except those
/// taken out by `Remove` in the meantime. Raising allocates nothing.
template <class... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;

    Event() = default;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    ListenerToken Add(Function function) {
        const ListenerToken token = NewListenerToken();
        Edit().push_back(std::make_shared<Listener>(Listener{token, std::move(function)}));
        return token;
    }

    void Remove(ListenerToken token) {
        for (size_t i = 0; i < Count(); ++i) {
            if ((*m_listeners)[i]->token != token) continue;
            List& listeners = Edit();
            listeners[i]->token = ListenerToken::None;
            listeners.erase(listeners.begin() + i);
            return;
        }
    }

    void Clear() { m_listeners.reset(); }
    size_t Count() const { return m_listeners ? m_listeners->size() : 0; }
    const Function& At(size_t index) const { return (*m_listeners)[index]->function; }

    void operator()(Args... args) const {
        if (!m_listeners) return;
        const std::shared_ptr<const List> listeners = m_listeners;
        for (const auto& listener : *listeners)
            if (listener->token != ListenerToken::None) listener->function(args...);
    }

private:
    struct Listener {
        ListenerToken token;
        Function function;
    };
    using List = std::vector<std::shared_ptr<Listener>>;

    /// The list, copied first if a raise is walking it.
    List& Edit() {
        if (!m_listeners)
            m_listeners = std::make_shared<List>();
        else if (m_listeners.use_count() > 1)
            m_listeners = std::make_shared<List>(*m_listeners);
        return *m_listeners;
    }

    std::shared_ptr<List> m_listeners;
};

template <class Signature>
class Delegate;

/// A callback field with at most one listener, which may replace, clear or destroy it from inside its own call.
/// Calling an empty delegate does nothing and gives a value-initialised result.
template <class Result, class... Args>
class Delegate<Result(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate> && std::is_invocable_r_v<Result, F&, Args...>)
        Delegate(F function) {
        if (Function held = std::move(function)) m_function = std::make_shared<const Function>(std::move(held));
    }

    explicit operator bool() const { return m_function != nullptr; }

    Result operator()(Args... args) const {
        if (!m_function) return Result();
        const auto function = m_function;
        return (*function)(std::forward<Args>(args)...);
    }

private:
    using Function = std::function<Result(Args...)>;
    std::shared_ptr<const Function> m_function;
};

}  // namespace vokri::engine

namespace vokri {
using engine::Delegate;
using engine::Event;
using engine::ListenerToken;
}  // namespace vokri
