#pragma once
// A map that enumerates its entries in insertion order. Entries live in one vector; lookups go
// through a flat open-addressing index of entry numbers (no allocation per entry), rebuilt when it
// fills up or after an erase. Erasing keeps the order of the rest.
#include <cstdint>
#include <functional>
#include <tuple>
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
        auto [found, added] = TryEmplace(key, std::move(value));
        if (!added) *found = std::move(value);
        return *found;
    }
    // Adds only when the key is new; returns false (and leaves the map alone) otherwise.
    bool TryAdd(const K& key, V value) { return TryEmplace(key, std::move(value)).second; }
    // Adds the key with a value made from args when the key is new; an existing entry is left alone (args
    // unused). Gives the entry's value and whether it was added. The key is hashed once either way.
    template <class Key, class... Args>
    std::pair<V*, bool> TryEmplace(Key&& key, Args&&... args) {
        size_t slot = 0;
        const int32_t i = Probe(key, slot);
        if (i >= 0) return {&m_Items[size_t(i)].second, false};
        m_Items.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::forward<Key>(key)),
                             std::forward_as_tuple(std::forward<Args>(args)...));
        if (m_Items.size() * 2 > m_Slots.size())
            Rehash(SlotsFor(m_Items.size()));
        else
            m_Slots[slot] = uint32_t(m_Items.size());  // the empty slot where the probe stopped
        return {&m_Items.back().second, true};
    }
    V* Find(const K& key) {
        int32_t i = IndexOf(key);
        return i < 0 ? nullptr : &m_Items[size_t(i)].second;
    }
    const V* Find(const K& key) const {
        int32_t i = IndexOf(key);
        return i < 0 ? nullptr : &m_Items[size_t(i)].second;
    }
    bool Contains(const K& key) const { return IndexOf(key) >= 0; }
    bool Erase(const K& key) {
        int32_t i = IndexOf(key);
        if (i < 0) return false;
        m_Items.erase(m_Items.begin() + i);
        Rehash(m_Slots.size());
        return true;
    }
    void Clear() {
        m_Items.clear();
        m_Slots.clear();
    }
    // Makes room for n entries without further reallocation.
    void Reserve(size_t n) {
        m_Items.reserve(n);
        if (SlotsFor(n) > m_Slots.size()) Rehash(SlotsFor(n));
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
    // Slot count (a power of two) that keeps the index at most half full.
    static size_t SlotsFor(size_t n) {
        size_t s = 16;
        while (s < n * 2) s *= 2;
        return s;
    }
    size_t Mix(const K& key) const {
        uint64_t h = uint64_t(Hash()(key));
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        return size_t(h);
    }
    int32_t IndexOf(const K& key) const {
        size_t slot = 0;
        return Probe(key, slot);
    }
    // The entry number of key, or -1 with `slot` set to the empty slot that ended the search (left alone
    // when there is no index yet).
    int32_t Probe(const K& key, size_t& slot) const {
        if (m_Slots.empty()) return -1;
        const size_t mask = m_Slots.size() - 1;
        for (size_t s = Mix(key) & mask;; s = (s + 1) & mask) {
            const uint32_t entry = m_Slots[s];
            if (entry == 0) {
                slot = s;
                return -1;
            }
            if (m_Items[entry - 1].first == key) return int32_t(entry - 1);
        }
    }
    void Place(size_t item) {
        size_t mask = m_Slots.size() - 1;
        size_t s = Mix(m_Items[item].first) & mask;
        while (m_Slots[s] != 0) s = (s + 1) & mask;
        m_Slots[s] = uint32_t(item + 1);
    }
    void Rehash(size_t slots) {
        m_Slots.assign(slots < 16 ? 16 : slots, 0);
        for (size_t i = 0; i < m_Items.size(); ++i) Place(i);
    }
    std::vector<value_type> m_Items;
    std::vector<uint32_t> m_Slots;  // 0 = empty, else entry number + 1
};

}  // namespace engine
