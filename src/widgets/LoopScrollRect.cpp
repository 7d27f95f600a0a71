/*
 * Shows a long list with a small set of row objects that move between the pool m_Items and
 * m_VisualItems, which is ordered by row index and covers m_StartIndex up to but not including
 * m_LastIndex. RefreshScrollView measures the view, sizes the content and the pool, and draws the
 * first rows. Update then shifts the range as the content scrolls, while Redraw rebuilds it after
 * a jump. Update stays idle until Ready has set m_IsData and cleared m_IsMoveToAning, and also
 * while MoveTo runs.
 */
#include "widgets/LoopScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace ws {
using engine::GameObject;
using engine::Handle;
using engine::RectTransform;
using engine::Vec2;

void LoopScrollRect::Start() {
    m_ReadyRoutine = StartCoroutine(Ready());
}

engine::Routine LoopScrollRect::Ready() {
    co_await engine::WaitForEndOfFrame();
    m_IsData = true;
    m_IsMoveToAning = false;
}

LoopScrollRectItem* LoopScrollRect::MakeRow() {
    RectTransform* content = Content();
    if (!ItemCell || !content) return nullptr;
    GameObject* go = engine::Templates::Instantiate<RectTransform>(ItemCell, content->GetGameObject(), "Row");
    auto* row = go ? go->GetComponent<LoopScrollRectItem>() : nullptr;
    if (!row) {
        if (go) engine::Object::Destroy(go);
        engine::Log::Error("LoopScrollRect", "the row template has no LoopScrollRectItem");
        return nullptr;
    }
    auto* rt = go->TransformAs<RectTransform>();
    rt->SetLocalScale({1, 1, 1});
    // Anchors and pivot at the top centre let PlaceRow count downwards from the content's top
    // edge.
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetPivot({0.5f, 1});
    if (m_RowHeight <= 0) m_RowHeight = rt->SizeDelta().y;
    go->SetActive(false);
    return row;
}

// Rows are taken from the front and returned to the back; handles whose row is gone are dropped on
// the way.
LoopScrollRectItem* LoopScrollRect::TakeRow() {
    while (!m_Items.empty()) {
        LoopScrollRectItem* row = m_Items.front().Get();
        m_Items.erase(m_Items.begin());
        if (!row) continue;
        row->GetGameObject()->SetActive(true);
        return row;
    }
    engine::Log::Warning("LoopScrollRect", "没有元素了");
    return nullptr;
}

void LoopScrollRect::ReturnRow(LoopScrollRectItem* row) {
    if (!row) return;
    m_Items.emplace_back(row);
    row->GetGameObject()->SetActive(false);
}

void LoopScrollRect::PlaceRow(LoopScrollRectItem* row, int index) {
    // With rows of 90, Spacing 10 and Top 20, row 3 lands at -320.
    row->GetGameObject()->TransformAs<RectTransform>()->SetAnchoredPosition(
        {0, -(index * LineHeight()) - Top});
}

void LoopScrollRect::RefreshScrollView(int Index, int Count) {
    // A Count of 0 is refused for every Index, which leaves the list as it was.
    if (Index >= Count || Index < 0 || Count < 0) return;
    RectTransform* content = Content();
    auto* view = GetGameObject()->TransformAs<RectTransform>();
    if (!content || !view) return;
    m_IsData = false;
    m_IsMoveToAning = true;
    m_DataCount = Count;
    // The row height comes from the first row the template makes.
    if (m_RowHeight <= 0 && m_Items.empty() && m_VisualItems.empty())
        if (LoopScrollRectItem* first = MakeRow()) m_Items.emplace_back(first);
    const float h = LineHeight();
    // The last row has no gap after it: 250 rows of 90 with Spacing 10 take 24990.
    m_ItemsHeight = h * Count - Spacing;
    content->SetSizeDelta({m_TotalWidth, m_ItemsHeight + Bottom + Top});
    m_TotalWidth = view->Rect().width;
    m_TotalHeight = view->Rect().height;
    // A view of 500 with a line height of 100 gives 6: five lines to fill it and one more for a
    // row that is partly scrolled out.
    m_VisualNums = h > 0 ? int(std::ceil(m_TotalHeight / h)) + 1 : 1;

    // All rows go back to the pool first, so the size of m_Items is the full row count that the
    // loops below trim or top up.
    for (auto& row : m_VisualItems) ReturnRow(row.Get());
    m_VisualItems.clear();
    while (int(m_Items.size()) > m_VisualNums) {
        if (LoopScrollRectItem* surplus = m_Items.back().Get())
            engine::Object::Destroy(surplus->GetGameObject());
        m_Items.pop_back();
    }
    while (int(m_Items.size()) < m_VisualNums) {
        LoopScrollRectItem* row = MakeRow();
        if (!row) break;
        m_Items.emplace_back(row);
    }
    // Needs the content size, view height and row count set above, as both the target offset and
    // the drawn range depend on them.
    RefreshItemByIndex(Index);
    if (m_MoveRoutine) StopCoroutine(m_MoveRoutine);
    if (m_ReadyRoutine) StopCoroutine(m_ReadyRoutine);
    // Before the object first runs, its Start starts the routine.
    if (GetGameObject()->ActiveInHierarchy()) m_ReadyRoutine = StartCoroutine(Ready());
}

Vec2 LoopScrollRect::GetItemAnchoredPositionByIndex(int index) const {
    RectTransform* content = Content();
    if (index < 0 || index >= m_DataCount || !content) return {0, 0};
    // Steps back so that the row lands mid-view: with m_VisualNums 6, index 10 scrolls to row 8,
    // and a view five lines high shows rows 8 to 12.
    if (CurShowPlace == ShowPlaceType::Center) index = std::max(index - m_VisualNums / 2 + 1, 0);
    const float contentHeight = content->SizeDelta().y;
    // The outer max wins when the content is shorter than the view, giving 0 instead of a negative
    // offset.
    const float y = std::max(0.f, std::min(LineHeight() * index + Top, contentHeight - m_TotalHeight));
    return {content->AnchoredPosition().x, y};
}

void LoopScrollRect::Redraw() {
    RectTransform* content = Content();
    const float h = LineHeight();
    const float y = content->AnchoredPosition().y;
    m_StartIndex = std::max(int(std::floor((y - Top) / h)), 0);
    // One row fewer than m_VisualNums is drawn, so one stays pooled for Update to bring in. At
    // offset 250 with line height 100, Top 0 and m_VisualNums 6, rows 2 to 6 are drawn.
    m_LastIndex = std::min(m_StartIndex + m_VisualNums - 1, m_DataCount);
    for (auto& row : m_VisualItems) ReturnRow(row.Get());
    m_VisualItems.clear();
    for (int i = m_StartIndex; i < m_LastIndex; ++i) {
        LoopScrollRectItem* row = TakeRow();
        if (!row) break;
        PlaceRow(row, i);
        m_VisualItems.emplace_back(row);
        row->RefreshItem(i);
    }
}

void LoopScrollRect::RefreshItemByIndex(int index) {
    if (index < 0 || index >= m_DataCount) return;
    RectTransform* content = Content();
    if (!content) return;
    // Leftover scroll speed would carry the content away from the position set next.
    ScrollRect->StopMovement();
    content->SetAnchoredPosition(GetItemAnchoredPositionByIndex(index));
    Redraw();
}

void LoopScrollRect::MoveToItemByIndex(int index, float delay) {
    if (index < 0 || index >= m_DataCount) return;
    const Vec2 target = GetItemAnchoredPositionByIndex(index);
    if (m_MoveRoutine) StopCoroutine(m_MoveRoutine);
    // Here delay is the length of the move in seconds, not a wait before it; zero or less jumps at
    // once.
    if (delay <= 0) {
        RefreshItemByIndex(index);
        return;
    }
    m_MoveRoutine = StartCoroutine(MoveTo(target, delay));
}

engine::Routine LoopScrollRect::MoveTo(Vec2 target, float delay) {
    // Scrolling is switched off so that user input does not compete with the move.
    if (ScrollRect) ScrollRect->SetEnabled(false);
    m_IsMoveToAning = true;
    RectTransform* content = Content();
    const Vec2 from = content ? content->AnchoredPosition() : Vec2{};
    float elapsed = 0;
    while (true) {
        co_await engine::WaitForEndOfFrame();
        elapsed += engine::Time::DeltaTime();
        // Fetched again after each wait, because the content may have gone in the meantime.
        content = Content();
        if (!content) co_return;
        const bool done = elapsed >= delay;
        // Forcing 1 on the last step lands exactly on the target. A move from 0 to 400 over 2
        // seconds stands at 100 after 0.5.
        const float t = done ? 1.f : elapsed / delay;
        content->SetAnchoredPosition({from.x + (target.x - from.x) * t, from.y + (target.y - from.y) * t});
        Redraw();
        if (done) break;
    }
    m_IsMoveToAning = false;
    if (ScrollRect) ScrollRect->SetEnabled(true);
}

// Each call drops and adds at most one row per end, so a larger scroll is caught up over several
// frames. Both removals come before both additions, so that a row freed at one end can serve the
// other in the same call.
void LoopScrollRect::Update() {
    RectTransform* content = Content();
    if (!m_IsData || m_IsMoveToAning || !content || m_VisualItems.empty()) return;
    const float h = LineHeight();
    const float y = content->AnchoredPosition().y;
    const int s = m_StartIndex;
    // The first row goes once it and its gap are above the view: with line height 100, Top 0 and
    // start 2, beyond offset 300.
    if (y > Top + h * (m_StartIndex + 1) && m_LastIndex < m_DataCount) {
        ReturnRow(m_VisualItems.front().Get());
        m_VisualItems.erase(m_VisualItems.begin());
        ++m_StartIndex;
    }
    // The last row goes once its top is more than Spacing below the view's bottom edge.
    if (y < Top + h * (m_LastIndex - 1) - Spacing - m_TotalHeight && m_StartIndex > 0 &&
        !m_VisualItems.empty()) {
        --m_LastIndex;
        ReturnRow(m_VisualItems.back().Get());
        m_VisualItems.pop_back();
    }
    if (y < h * s + Top && m_StartIndex > 0) {
        if (LoopScrollRectItem* row = TakeRow()) {
            --m_StartIndex;
            m_VisualItems.insert(m_VisualItems.begin(), Handle<LoopScrollRectItem>(row));
            row->RefreshItem(m_StartIndex);
            PlaceRow(row, m_StartIndex);
        }
    }
    // The view's bottom edge has passed the end of the last row. m_LastIndex is the next row to
    // show, so it is advanced only after that row is filled.
    if (y > h * m_LastIndex - Spacing + Top - m_TotalHeight && m_LastIndex < m_DataCount) {
        if (LoopScrollRectItem* row = TakeRow()) {
            m_VisualItems.emplace_back(row);
            PlaceRow(row, m_LastIndex);
            row->RefreshItem(m_LastIndex);
            ++m_LastIndex;
        }
    }
}

}  // namespace ws
