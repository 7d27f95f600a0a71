/*
 * Lays out a one-cell-per-line list with room for a tips area after the open cell, driven by
 * m_IsExpand and m_CurOpenIndex. A click enters at OnClickCell, which settles the expand flag, and
 * goes on to ShowExpandCell, which sets the open index, resizes the content and then moves, fills
 * or pools the cells. The overrides for position, content size and range read those two fields, so
 * both must be set before a layout runs.
 */
#include "widgets/ExpandCircularScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"

namespace ws {
using engine::GameObject;
using engine::Handle;
using engine::RectTransform;
using engine::Vec3;

void ExpandCircularScrollRect::Init(ExpandCallback callback) {
    m_Row = 1;
    m_ExpandCallback = std::move(callback);
    // The base gets no callback because the FuncCallback override calls m_ExpandCallback instead.
    CircularScrollRect::Init(nullptr);
}

void ExpandCircularScrollRect::FuncCallback(GameObject* cell, int index, bool needInit) {
    if (m_ExpandCallback)
        m_ExpandCallback(cell, index, needInit, m_IsExpand && index == m_CurOpenIndex, false);
}

Vec3 ExpandCircularScrollRect::CulCellPosition(int i) {
    const bool vertical = m_Direction == e_Direction::Vertical;
    const float size = vertical ? m_CellObjectHeight : m_CellObjectWidth;
    float offset = Top + i * size + (i + 1) * m_Spacing;
    // The usual gap after the open cell gives way to gap, tips, gap. With cells of 100, m_Spacing
    // 10, Top 0, tips of 50 and m_TipsSpacing 5, cell 2 sits at 230, or at 280 when cell 1 is
    // open.
    if (m_IsExpand && m_CurOpenIndex >= 0 && i > m_CurOpenIndex)
        offset += m_ExpandTipsHeight + 2 * m_TipsSpacing - m_Spacing;
    return vertical ? Vec3{0, -offset, 0} : Vec3{offset, 0, 0};
}

void ExpandCircularScrollRect::CulContentSize(int num) {
    CircularScrollRect::CulContentSize(num);
    if (!m_IsExpand) return;
    if (m_Direction == e_Direction::Vertical)
        m_ContentHeight += TipsExtent();
    else
        m_ContentWidth += TipsExtent();
    m_ContentRectTrans->SetSizeDelta({m_ContentWidth, m_ContentHeight});
}

bool ExpandCircularScrollRect::IsOutRange(float pos, int index) {
    const float c = ContentOffset();
    // The open cell counts as in range until its tips have left too: with cells of 100 and an
    // extent of 55 it goes once its top is more than 155 past the edge, not 100.
    const float reach = m_IsExpand && index == m_CurOpenIndex ? TipsExtent() : 0.f;
    if (m_Direction == e_Direction::Vertical)
        return c + pos > m_CellObjectHeight + reach || c + pos < -m_PlaneHeight - TipsExtent();
    return c + pos < -m_CellObjectWidth - reach || c + pos > m_PlaneWidth + TipsExtent();
}

void ExpandCircularScrollRect::ShowList(int num, int index, bool isOpen, int IndexNotCanOpen) {
    if (num <= 0) return;
    m_IndexNotCanOpen = IndexNotCanOpen;
    index = std::clamp(index, 0, num - 1);
    // For the position that may not open, isOpen is ignored and the earlier expand state stays.
    if (index != m_IndexNotCanOpen) {
        m_IsExpand = isOpen;
        if (isOpen) m_CurOpenIndex = index;
    }
    CircularScrollRect::ShowList(num, index);
    m_IsClearList = true;
}

void ExpandCircularScrollRect::OnClickCell(int Index, bool isExpand) {
    if (Index == m_IndexNotCanOpen) return;
    // A click on another cell while one is open matches no branch: the flag stays true and the
    // opening moves to the new cell.
    if (m_CurOpenIndex < 0)
        m_IsExpand = !m_IsExpand;
    else if (!m_IsExpand)
        m_IsExpand = true;
    else if (Index == m_CurOpenIndex)
        m_IsExpand = isExpand;
    ShowExpandCell(Index);
}

void ExpandCircularScrollRect::ShowExpandCell(int Index) {
    if (Index < 0 || Index >= int(m_CellInfos.size()) || !m_CellInfos[Index].obj) return;
    const int previous = m_CurOpenIndex;
    m_CurOpenIndex = Index;
    CulContentSize(int(m_CellInfos.size()));
    const bool vertical = m_Direction == e_Direction::Vertical;
    for (CellInfo& info : m_CellInfos) {
        info.pos = CulCellPosition(info.Index);
        const bool out = IsOutRange(vertical ? info.pos.y : info.pos.x, info.Index);
        GameObject* cell = info.obj.Get();
        if (!out && cell) {
            engine::DOAnchorPos(Handle<RectTransform>(cell->TransformAs<RectTransform>()),
                                {info.pos.x, info.pos.y}, kMoveSeconds);
        } else if (!out) {
            if (GameObject* fresh = GetPoolsObj()) {
                PlaceCell(fresh, info.pos, info.Index);
                info.obj = Handle<GameObject>(fresh);
                FuncCallback(fresh, info.Index, true);
            }
        } else if (cell) {
            // The handle is cleared with the return to the pool, since the object may next serve
            // another index.
            SetPoolsObj(cell);
            info.obj = {};
        }
    }
    // The cell that closed and the one that opened redraw with their animation (once when the same).
    auto redraw = [this](int i) {
        // Bypasses FuncCallback, which passes false for showAni. A previous index of -1 ends at
        // the range check.
        if (i < 0 || i >= int(m_CellInfos.size()) || !m_ExpandCallback) return;
        if (GameObject* cell = m_CellInfos[i].obj.Get())
            m_ExpandCallback(cell, i, false, m_IsExpand && i == m_CurOpenIndex, true);
    };
    if (previous != Index) redraw(previous);
    redraw(Index);
}

}  // namespace ws
