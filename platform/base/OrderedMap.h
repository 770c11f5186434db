#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vokri::engine {

/// Lets a map with `std::string` keys be searched by a view, with no copy. Pair it with `std::equal_to<>`.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

template <class Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

/// A hash map that is walked in the order its keys were added. Adding and removing invalidate pointers and iterators;
/// removing takes linear time. Keys must not be changed through an iterator.
template <class Key, class Value>
class OrderedMap {
    static constexpr bool kTextKeys = std::is_same_v<Key, std::string>;

public:
    using value_type = std::pair<Key, Value>;
    using const_iterator = typename std::vector<value_type>::const_iterator;
    using KeyView = std::conditional_t<kTextKeys, std::string_view, const Key&>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries) Set(key, value);
    }

    /// Null when the key is absent.
    const Value* Find(KeyView key) const {
        const auto found = m_positions.find(key);
        return found == m_positions.end() ? nullptr : &m_entries[found->second].second;
    }
    Value* Find(KeyView key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }
    bool Contains(KeyView key) const { return Find(key) != nullptr; }

    /// False, and no change, when the key is already there.
    bool Add(KeyView key, Value value) {
        if (!m_positions.try_emplace(Key(key), m_entries.size()).second) return false;
        m_entries.emplace_back(Key(key), std::move(value));
        return true;
    }

    /// A key that is already there keeps its place.
    void Set(KeyView key, Value value) {
        if (Value* existing = Find(key))
            *existing = std::move(value);
        else
            Add(key, std::move(value));
    }

    Value& operator[](KeyView key) {
        if (Value* existing = Find(key)) return *existing;
        Add(key, Value());
        return m_entries.back().second;
    }

    bool Remove(KeyView key) {
        const auto found = m_positions.find(key);
        if (found == m_positions.end()) return false;
        const size_t removed = found->second;
        m_positions.erase(found);
        for (auto& [other, position] : m_positions)
            if (position > removed) --position;
        m_entries.erase(m_entries.begin() + removed);
        return true;
    }

    void Clear() {
        m_positions.clear();
        m_entries.clear();
    }

    std::vector<Key> Keys() const {
        std::vector<Key> keys;
        for (const auto& entry : m_entries) keys.push_back(entry.first);
        return keys;
    }

    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    auto begin() { return m_entries.begin(); }
    auto end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

private:
    std::vector<value_type> m_entries;
    std::conditional_t<kTextKeys, TextMap<size_t>, std::unordered_map<Key, size_t>> m_positions;
};

}  // namespace vokri::engine

namespace vokri {
using engine::OrderedMap;
using engine::TextMap;
}  // namespace vokri
