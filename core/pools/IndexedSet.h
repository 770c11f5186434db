#pragma once

#include <algorithm>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace vokri {

/// A list without duplicates whose membership test and removal take constant time. The price is its order: a removal
/// moves the last element into the gap. It is therefore walked by index, and has no iterators to go stale.
/// A bad index throws `std::out_of_range`, a duplicate `std::invalid_argument`; both leave the set as it was.
template <class T>
class IndexedSet {
public:
    int Count() const { return static_cast<int>(m_List.size()); }
    bool IsReadOnly() const { return false; }
    bool Contains(const T& item) const { return m_Dictionary.contains(item); }
    /// -1 when absent.
    int IndexOf(const T& item) const {
        const auto found = m_Dictionary.find(item);
        return found == m_Dictionary.end() ? -1 : found->second;
    }

    const T& operator[](int index) const { return m_List.at(index); }
    /// Replaces the element at `index`.
    void Set(int index, T value) {
        T& slot = m_List.at(index);
        if (slot == value) return;
        if (!m_Dictionary.emplace(value, index).second) ThrowDuplicate();
        m_Dictionary.erase(slot);
        slot = std::move(value);
    }

    void Add(const T& item) {
        if (!AddUnique(item)) ThrowDuplicate();
    }
    bool AddUnique(const T& item) {
        if (!m_Dictionary.emplace(item, Count()).second) return false;
        m_List.push_back(item);
        return true;
    }
    /// Always throws `std::logic_error`.
    [[noreturn]] void Insert(int /*index*/, const T& /*item*/) {
        throw std::logic_error(
            "Random Insertion is semantically invalid, since this structure does not guarantee ordering.");
    }

    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index >= 0) RemoveAt(index);
        return index >= 0;
    }
    void RemoveAt(int index) {
        m_Dictionary.erase(m_List.at(index));
        if (index != Count() - 1) {
            m_List[index] = std::move(m_List.back());
            m_Dictionary[m_List[index]] = index;
        }
        m_List.pop_back();
    }
    template <class Predicate>
    void RemoveAll(Predicate match) {
        for (int index = 0; index < Count();) {
            if (match((*this)[index]))
                RemoveAt(index);
            else
                ++index;
        }
    }
    void Clear() {
        m_List.clear();
        m_Dictionary.clear();
    }

    /// Stable. The comparison answers below 0 when its first argument comes first.
    template <class Comparison>
    void Sort(Comparison sortLayoutFunction) {
        std::ranges::stable_sort(m_List, [&](const T& a, const T& b) { return sortLayoutFunction(a, b) < 0; });
        for (int index = 0; index < Count(); ++index) m_Dictionary[m_List[index]] = index;
    }

    /// Always throws `std::logic_error`: walk the indices from 0 to `Count() - 1`.
    [[noreturn]] void GetEnumerator() const { throw std::logic_error("IndexedSet.GetEnumerator is not implemented"); }

    void CopyTo(std::span<T> array, int arrayIndex) const {
        if (arrayIndex < 0 || arrayIndex + m_List.size() > array.size())
            throw std::out_of_range("IndexedSet.CopyTo: the array is too short");
        std::ranges::copy(m_List, array.begin() + arrayIndex);
    }

private:
    [[noreturn]] static void ThrowDuplicate() { throw std::invalid_argument("the element is already in the set"); }

    std::vector<T> m_List;
    std::unordered_map<T, int> m_Dictionary;
};

}  // namespace vokri
