#pragma once
// A map that enumerates its entries in insertion order. Lookups go through a hash index; erasing
// keeps the order of the rest. Levels have a handful of entries, so a vector plus index is plenty.
#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    // Inserts or, for an existing key, overwrites the value in place (the order is kept).
    V& Set(const K& key, V value) {
        auto it = m_Index.find(key);
        if (it != m_Index.end()) return m_Items[it->second].second = std::move(value);
        m_Index.emplace(key, m_Items.size());
        m_Items.emplace_back(key, std::move(value));
        return m_Items.back().second;
    }
    // Adds only when the key is new; returns false (and leaves the map alone) otherwise.
    bool TryAdd(const K& key, V value) {
        if (m_Index.count(key)) return false;
        Set(key, std::move(value));
        return true;
    }
    V* Find(const K& key) {
        auto it = m_Index.find(key);
        return it == m_Index.end() ? nullptr : &m_Items[it->second].second;
    }
    const V* Find(const K& key) const {
        auto it = m_Index.find(key);
        return it == m_Index.end() ? nullptr : &m_Items[it->second].second;
    }
    bool Contains(const K& key) const { return m_Index.count(key) != 0; }
    bool Erase(const K& key) {
        auto it = m_Index.find(key);
        if (it == m_Index.end()) return false;
        size_t pos = it->second;
        m_Index.erase(it);
        m_Items.erase(m_Items.begin() + std::ptrdiff_t(pos));
        for (auto& [k, i] : m_Index)
            if (i > pos) --i;
        return true;
    }
    void Clear() {
        m_Items.clear();
        m_Index.clear();
    }
    size_t Size() const { return m_Items.size(); }
    bool Empty() const { return m_Items.empty(); }
    // The i-th entry in insertion order.
    value_type& At(size_t i) { return m_Items[i]; }
    const value_type& At(size_t i) const { return m_Items[i]; }

    iterator begin() { return m_Items.begin(); }
    iterator end() { return m_Items.end(); }
    const_iterator begin() const { return m_Items.begin(); }
    const_iterator end() const { return m_Items.end(); }

private:
    std::vector<value_type> m_Items;
    std::unordered_map<K, size_t, Hash> m_Index;
};

}  // namespace engine
