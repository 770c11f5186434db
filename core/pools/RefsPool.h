#pragma once

#include <concepts>
#include <deque>
#include <memory>

namespace vokri {

/// An element of a `RefsPool`.
class IRefs {
public:
    virtual ~IRefs() = default;

    /// Returns the object to its initial state.
    virtual void Reset() = 0;
};

/// A first-in, first-out pool of objects that are reset as they are handed out. Main thread only.
template <std::derived_from<IRefs> T>
class RefsPool {
public:
    /// The process-wide pool of `T`.
    static RefsPool& Pool() {
        static RefsPool& pool = *new RefsPool;
        return pool;
    }

    /// A new element is reset too.
    std::shared_ptr<T> Allocate() {
        std::shared_ptr<T> element = TakeOldest(m_FreeQueue);
        if (!element) element = std::make_shared<T>();
        element->Reset();
        return element;
    }
    void Recycle(std::shared_ptr<T> element) { m_FreeQueue.push_back(std::move(element)); }

    // A plain queue for the callers' own use, apart from the idle elements.
    void Enqueue(std::shared_ptr<T> obj) { m_Queue.push_back(std::move(obj)); }
    /// Null when it is empty.
    std::shared_ptr<T> Dequeue() { return TakeOldest(m_Queue); }

    void Clear() {
        m_Queue.clear();
        m_FreeQueue.clear();
    }

private:
    using Queue = std::deque<std::shared_ptr<T>>;

    static std::shared_ptr<T> TakeOldest(Queue& queue) {
        if (queue.empty()) return nullptr;
        std::shared_ptr<T> oldest = std::move(queue.front());
        queue.pop_front();
        return oldest;
    }

    Queue m_Queue;
    Queue m_FreeQueue;
};

}  // namespace vokri
