#pragma once
// GridLayoutGroup: places children in equal cells, row by row from the top-left.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint : int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vec2 CellSize() const { return m_CellSize; }
    void SetCellSize(Vec2 s) { m_CellSize = s; }
    Vec2 Spacing() const { return m_Spacing; }
    void SetSpacing(Vec2 s) { m_Spacing = s; }
    Constraint GetConstraint() const { return m_Constraint; }
    void SetConstraint(Constraint c) { m_Constraint = c; }
    int ConstraintCount() const { return m_ConstraintCount; }
    // At least 1.
    void SetConstraintCount(int n) { m_ConstraintCount = n < 1 ? 1 : n; }

    void ApplyLayout() override;
    float PreferredWidth() override;
    float PreferredHeight() override;
    // Columns and rows the current children fill.
    void CellCounts(int& columns, int& rows) const;

private:
    Vec2 m_CellSize{100, 100};
    Vec2 m_Spacing;
    Constraint m_Constraint = Constraint::Flexible;
    int m_ConstraintCount = 2;
};

}  // namespace engine
