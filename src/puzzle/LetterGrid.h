#pragma once
// The cells of a level by position. Levels are dense rectangles, so one slot per cell in row-major order
// replaces a hash map: a lookup is an index and building a level costs one allocation. Reads like
// engine::OrderedMap (Find, Contains, Size, iteration over (position, cell) pairs in row-major order).
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "puzzle/LetterData.h"

namespace ws {

class LetterGrid {
public:
    using value_type = std::pair<engine::Int2, LetterData>;

    // Makes rows x columns cells, each knowing its position, with letter 0. Negative sizes give no cells.
    void Reset(int32_t rows, int32_t columns) {
        m_Cells.clear();
        m_Rows = rows > 0 && columns > 0 ? rows : 0;
        m_Columns = m_Rows > 0 ? columns : 0;
        m_Cells.reserve(size_t(m_Rows) * size_t(m_Columns));
        for (int32_t r = 0; r < m_Rows; ++r) {
            for (int32_t c = 0; c < m_Columns; ++c) {
                const engine::Int2 pos(r, c);
                m_Cells.push_back(value_type(pos, LetterData{pos, 0}));
            }
        }
    }
    // Like Reset, with the letters given row-major (rows x columns of them).
    void Assign(int32_t rows, int32_t columns, const char16_t* letters) {
        Reset(0, 0);
        m_Rows = rows > 0 && columns > 0 ? rows : 0;
        m_Columns = m_Rows > 0 ? columns : 0;
        m_Cells.reserve(size_t(m_Rows) * size_t(m_Columns));
        for (int32_t r = 0; r < m_Rows; ++r) {
            for (int32_t c = 0; c < m_Columns; ++c) {
                const engine::Int2 pos(r, c);
                m_Cells.push_back(value_type(pos, LetterData{pos, *letters++}));
            }
        }
    }
    void Clear() { Reset(0, 0); }

    LetterData* Find(engine::Int2 pos) {
        return Inside(pos) ? &m_Cells[size_t(pos.x) * size_t(m_Columns) + size_t(pos.y)].second : nullptr;
    }
    const LetterData* Find(engine::Int2 pos) const { return const_cast<LetterGrid*>(this)->Find(pos); }
    bool Contains(engine::Int2 pos) const { return Inside(pos); }
    size_t Size() const { return m_Cells.size(); }
    bool Empty() const { return m_Cells.empty(); }
    // The i-th cell in row-major order; the position is fixed, only the letter may change.
    value_type& At(size_t i) { return m_Cells[i]; }
    const value_type& At(size_t i) const { return m_Cells[i]; }

    std::vector<value_type>::const_iterator begin() const { return m_Cells.begin(); }
    std::vector<value_type>::const_iterator end() const { return m_Cells.end(); }

private:
    bool Inside(engine::Int2 pos) const {
        return pos.x >= 0 && pos.x < m_Rows && pos.y >= 0 && pos.y < m_Columns;
    }

    int32_t m_Rows = 0;
    int32_t m_Columns = 0;
    std::vector<value_type> m_Cells;
};

}  // namespace ws
