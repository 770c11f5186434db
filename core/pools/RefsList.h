#pragma once

#include "core/pools/IndexedSet.h"
#include "core/pools/ObjectPool.h"

namespace vokri {

/// A pool that also lists the elements it has handed out, in an order that releases change. Main thread only.
template <class T>
class RefsList {
public:
    std::shared_ptr<T> Allocate() {
        std::shared_ptr<T> item = m_Inactive.Get();
        m_Active.AddUnique(item);
        return item;
    }

    /// An element from elsewhere joins the idle ones too.
    void Release(std::shared_ptr<T> item) {
        m_Active.Remove(item);
        m_Inactive.Release(std::move(item));
    }

    int Count() const { return m_Active.Count(); }
    const std::shared_ptr<T>& operator[](int index) const { return m_Active[index]; }

    void Clear() {
        m_Active.Clear();
        m_Inactive.Clear();
    }

private:
    IndexedSet<std::shared_ptr<T>> m_Active;
    ObjectPool<T> m_Inactive;
};

}  // namespace vokri
