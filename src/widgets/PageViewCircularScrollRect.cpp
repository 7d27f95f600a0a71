/*
 * Turns a scrolling list into pages by sliding the normalized scroll position towards m_TargetPos.
 * ShowList computes one position per page; a drag suspends the slide, and EndDrag or
 * SetToPageIndex picks the next target and refills that page's cell. Update does the movement in
 * every case, so changing pages means changing the target.
 */
#include "widgets/PageViewCircularScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace ws {

void PageViewCircularScrollRect::ShowList(int num, int index) {
    if (num <= 0) return;
    index = std::clamp(index, 0, num - 1);
    CircularScrollRect::ShowList(num, index);
    m_ListPageValue.assign(num, 0.f);
    // Five pages stand at 0, 0.25, 0.5, 0.75 and 1. A single page keeps 0, which avoids dividing
    // by zero.
    for (int i = 0; i < num && num > 1; ++i) m_ListPageValue[i] = float(i) / float(num - 1);
    m_NowIndex = index;
    m_IsClearList = true;
    m_TargetPos = m_ListPageValue[index];
}

void PageViewCircularScrollRect::Update() {
    if (m_IsDrag || !m_ScrollRect || m_ListPageValue.empty()) return;
    // Covers a share of the remaining distance, so the slide slows as it nears the page. The cap
    // at 1 stops a long frame from overshooting.
    const float k = std::min(1.f, engine::Time::DeltaTime() * m_SlideSpeed);
    if (m_Direction == e_Direction::Horizontal) {
        const float now = m_ScrollRect->HorizontalNormalizedPosition();
        if (std::fabs(now - m_TargetPos) > 1e-4f)
            m_ScrollRect->SetHorizontalNormalizedPosition(now + (m_TargetPos - now) * k);
    } else {
        const float now = m_ScrollRect->VerticalNormalizedPosition();
        if (std::fabs(now - m_TargetPos) > 1e-4f)
            m_ScrollRect->SetVerticalNormalizedPosition(now + (m_TargetPos - now) * k);
    }
}

void PageViewCircularScrollRect::OnBeginDrag(engine::PointerEventData&) {
    m_IsDrag = true;
}

void PageViewCircularScrollRect::OnEndDrag(engine::PointerEventData&) {
    if (!m_ScrollRect) return;
    const engine::Vec2 v = m_ScrollRect->Velocity();
    EndDrag(m_Direction == e_Direction::Horizontal ? v.x : v.y);
}

void PageViewCircularScrollRect::EndDrag(float velocity) {
    m_IsDrag = false;
    const int count = int(m_ListPageValue.size());
    if (count <= 1) return;
    // A slow release leaves the target alone, so Update slides back to the current page.
    if (std::fabs(velocity) < kSwipeSpeed) return;
    m_NowIndex = std::clamp(m_NowIndex + (velocity < 0 ? 1 : -1), 0, count - 1);
    m_TargetPos = m_ListPageValue[m_NowIndex];
    // A swipe held at the first or last page by the clamp does not refill the same page again.
    if (m_NowIndex != m_LastIndex) FillPage(m_NowIndex);
    m_LastIndex = m_NowIndex;
}

void PageViewCircularScrollRect::SetToPageIndex(int index) {
    if (index < 0 || index >= int(m_ListPageValue.size())) return;
    m_IsDrag = false;
    m_NowIndex = index;
    m_TargetPos = m_ListPageValue[index];
    FillPage(index);
}

void PageViewCircularScrollRect::FillPage(int page) {
    if (page < 0 || page >= int(m_CellInfos.size())) return;
    // A page without a live cell is skipped.
    if (engine::GameObject* cell = m_CellInfos[page].obj.Get()) FuncCallback(cell, page, false);
}

}  // namespace ws
