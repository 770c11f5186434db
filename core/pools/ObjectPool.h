#pragma once

#include <memory>
#include <vector>

#include "platform/base/Errors.h"
#include "platform/base/Event.h"
#include "platform/base/Log.h"

namespace vokri {

/// A stack of idle objects that are handed out again instead of being made anew. Main thread only.
/// Elements are shared, so one that is never returned, or outlives the pool, is simply freed by its last holder.
template <class T>
class ObjectPool {
public:
    using Action = Delegate<void(T&)>;

    explicit ObjectPool(Action actionOnGet = nullptr, Action actionOnRelease = nullptr)
        : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}

    /// The element that was returned last, or a new one.
    std::shared_ptr<T> Get() {
        if (m_Stack.empty()) {
            m_Stack.push_back(std::make_shared<T>());
            ++m_countAll;
        }
        std::shared_ptr<T> element = std::move(m_Stack.back());
        m_Stack.pop_back();
        m_ActionOnGet(*element);
        return element;
    }

    /// The element must not be idle already. The pool notices only the same one twice in a row, and then does not
    /// stack it again; the callback hears of it all the same.
    void Release(std::shared_ptr<T> element) {
        if (!element) throw engine::NullReferenceError("ObjectPool.Release: no element");
        m_ActionOnRelease(*element);
        if (!m_Stack.empty() && m_Stack.back() == element)
            return engine::Log::Error("Internal error. Trying to destroy object that is already released to pool.");
        m_Stack.push_back(std::move(element));
    }

    /// Drops the idle elements and stops counting those handed out.
    void Clear() {
        m_Stack.clear();
        m_countAll = 0;
    }

    /// How many the pool has made since it was last cleared.
    int countAll() const { return m_countAll; }
    int countInactive() const { return static_cast<int>(m_Stack.size()); }
    int countActive() const { return countAll() - countInactive(); }

private:
    std::vector<std::shared_ptr<T>> m_Stack;
    Action m_ActionOnGet;
    Action m_ActionOnRelease;
    int m_countAll = 0;
};

/// The process-wide pool of lists of `T`. A list comes out empty, with the capacity that it had. Main thread only.
template <class T>
class ListPool {
public:
    using List = std::vector<T>;

    static std::shared_ptr<List> Get() { return Pool().Get(); }
    static void Release(std::shared_ptr<List> toRelease) { Pool().Release(std::move(toRelease)); }

private:
    static void Clear(List& l) { l.clear(); }

    static ObjectPool<List>& Pool() {
        static ObjectPool<List>& s_ListPool = *new ObjectPool<List>(nullptr, &Clear);
        return s_ListPool;
    }
};

}  // namespace vokri
