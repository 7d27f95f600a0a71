#pragma once
// The cells of one answer. Words fit a grid row, so up to kInline positions live inside the object and a
// parsed level needs no allocation per answer; longer lists move to the heap. Reads like a
// std::vector<Int2> (size, [], iteration, front/back, comparison) and converts to one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/core/Math.h"

namespace ws {

class PositionList {
public:
    static constexpr size_t kInline = 12;
    using value_type = engine::Int2;
    using size_type = size_t;
    using iterator = engine::Int2*;
    using const_iterator = const engine::Int2*;
    using reference = engine::Int2&;
    using const_reference = const engine::Int2&;

    PositionList() = default;
    PositionList(std::initializer_list<engine::Int2> list) {
        reserve(list.size());
        for (engine::Int2 p : list) push_back(p);
    }
    PositionList(const PositionList& o) : m_Heap(o.m_Heap), m_Size(o.m_Size) { CopyInline(o); }
    PositionList& operator=(const PositionList& o) {
        if (this != &o) {
            m_Heap = o.m_Heap;
            m_Size = o.m_Size;
            CopyInline(o);
        }
        return *this;
    }
    // The source is left empty, so it stays usable.
    PositionList(PositionList&& o) noexcept : m_Heap(std::move(o.m_Heap)), m_Size(o.m_Size) {
        CopyInline(o);
        o.m_Heap.clear();
        o.m_Size = 0;
    }
    PositionList& operator=(PositionList&& o) noexcept {
        if (this != &o) {
            m_Heap = std::move(o.m_Heap);
            m_Size = o.m_Size;
            CopyInline(o);
            o.m_Heap.clear();
            o.m_Size = 0;
        }
        return *this;
    }

    size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    engine::Int2* data() { return m_Size <= kInline ? m_Inline.items : m_Heap.data(); }
    const engine::Int2* data() const { return m_Size <= kInline ? m_Inline.items : m_Heap.data(); }
    engine::Int2& operator[](size_t i) { return data()[i]; }
    const engine::Int2& operator[](size_t i) const { return data()[i]; }
    engine::Int2& front() { return data()[0]; }
    const engine::Int2& front() const { return data()[0]; }
    engine::Int2& back() { return data()[m_Size - 1]; }
    const engine::Int2& back() const { return data()[m_Size - 1]; }
    iterator begin() { return data(); }
    iterator end() { return data() + m_Size; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + m_Size; }

    void reserve(size_t n) {
        if (n > kInline) m_Heap.reserve(n);
    }
    void push_back(engine::Int2 p) {
        if (m_Size < kInline) {
            m_Inline.items[m_Size++] = p;
            return;
        }
        if (m_Size == kInline) m_Heap.assign(m_Inline.items, m_Inline.items + kInline);  // moving to the heap
        m_Heap.push_back(p);
        ++m_Size;
    }
    // New elements are (0, 0).
    void resize(size_t n) {
        if (n <= kInline) {
            if (m_Size > kInline)
                std::copy(m_Heap.begin(), m_Heap.begin() + std::ptrdiff_t(n), m_Inline.items);
            for (size_t i = m_Size; i < n; ++i) m_Inline.items[i] = engine::Int2();
            m_Heap.clear();
        } else {
            if (m_Size <= kInline) m_Heap.assign(m_Inline.items, m_Inline.items + m_Size);
            m_Heap.resize(n);
        }
        m_Size = n;
    }
    void clear() {
        m_Heap.clear();
        m_Size = 0;
    }

    operator std::vector<engine::Int2>() const { return std::vector<engine::Int2>(begin(), end()); }

    friend bool operator==(const PositionList& a, const PositionList& b) {
        return Equal(a, b.begin(), b.size());
    }
    friend bool operator==(const PositionList& a, const std::vector<engine::Int2>& b) {
        return Equal(a, b.data(), b.size());
    }

private:
    static bool Equal(const PositionList& a, const engine::Int2* b, size_t n) {
        if (a.size() != n) return false;
        for (size_t i = 0; i < n; ++i) {
            if (a[i] != b[i]) return false;
        }
        return true;
    }

    void CopyInline(const PositionList& o) {
        if (m_Size <= kInline) std::copy(o.m_Inline.items, o.m_Inline.items + m_Size, m_Inline.items);
    }

    // Slots past m_Size are never read, so they are left unset: building a list costs only its writes.
    union Inline {
        Inline() {}
        engine::Int2 items[kInline];
    } m_Inline;
    std::vector<engine::Int2> m_Heap;  // used once there are more than kInline
    size_t m_Size = 0;
};

}  // namespace ws
