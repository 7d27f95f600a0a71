/*
 * Places children in equal cells. CellCounts derives columns and rows from the child count, the
 * constraint and the current width, and both measuring and placing start from it. ApplyLayout then
 * aligns the block of cells as a whole inside the padding and gives each child its slot in child
 * order.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::CellCounts(int& columns, int& rows) const {
    int n = int(LayoutChildren().size());
    RectTransform* rt = rectTransform();
    float width = rt ? rt->Size().x : 0;
    switch (m_Constraint) {
        case Constraint::FixedColumnCount:
            columns = m_ConstraintCount;
            break;
        case Constraint::FixedRowCount:
            // Rounds up: 7 children in 2 rows give (7 + 2 - 1) / 2 = 4 columns.
            columns = (n + m_ConstraintCount - 1) / m_ConstraintCount;
            break;
        case Constraint::Flexible: {
            float pitch = m_CellSize.x + m_Spacing.x;
            // n columns have n - 1 gaps, so one spacing is added back: width 320, cells 100,
            // spacing 10 and no padding give 330 / 110 = 3. The 0.001 below keeps rounding error
            // from losing a column that fits exactly.
            float room = width - m_Padding.left - m_Padding.right + m_Spacing.x;
            columns = pitch > 0 ? int(std::floor(room / pitch + 0.001f)) : 1;
            break;
        }
    }
    columns = std::clamp(columns, 1, std::max(1, n));
    rows = n > 0 ? (n + columns - 1) / columns : 0;
}

float GridLayoutGroup::PreferredWidth() {
    int columns, rows;
    CellCounts(columns, rows);
    // A flexible grid asks for one row of all its children, because the counted columns depend on
    // the width it already has.
    if (m_Constraint == Constraint::Flexible) columns = std::max(1, int(LayoutChildren().size()));
    return m_Padding.left + m_Padding.right + float(columns) * m_CellSize.x +
           float(columns - 1) * m_Spacing.x;
}

float GridLayoutGroup::PreferredHeight() {
    int columns, rows;
    CellCounts(columns, rows);
    return m_Padding.top + m_Padding.bottom + float(rows) * m_CellSize.y +
           float(std::max(0, rows - 1)) * m_Spacing.y;
}

void GridLayoutGroup::ApplyLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) return;
    int columns, rows;
    CellCounts(columns, rows);
    Vec2 size = rt->Size();
    float usedW = float(columns) * m_CellSize.x + float(columns - 1) * m_Spacing.x;
    float usedH = float(rows) * m_CellSize.y + float(rows - 1) * m_Spacing.y;
    Vec2 align = AlignmentFraction();
    float x0 = m_Padding.left + (size.x - m_Padding.left - m_Padding.right - usedW) * align.x;
    float y0 = m_Padding.top + (size.y - m_Padding.top - m_Padding.bottom - usedH) * align.y;
    for (size_t i = 0; i < children.size(); ++i) {
        int col = int(i) % columns, row = int(i) / columns;
        PlaceChild(children[i], x0 + float(col) * (m_CellSize.x + m_Spacing.x),
                   y0 + float(row) * (m_CellSize.y + m_Spacing.y), m_CellSize);
    }
}

}  // namespace engine
