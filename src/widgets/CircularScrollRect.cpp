/*
 * Init measures the view and one sample cell, and ShowList then sizes the content, scrolls it and
 * builds one CellInfo per entry, with a position for each but an object only for those in range.
 * From then on ScrollRectListener compares the stored positions with the content offset, returns
 * cells that left to the pool and fills those that came in. Init has to succeed before ShowList
 * has any effect: it sets m_isInited, while m_IsInited is set by ShowList and opens the scroll
 * handling. Layout and range tests are virtual, so an override must keep positions, content size
 * and IsOutRange consistent with each other.
 */
#include "widgets/CircularScrollRect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"

namespace ws {
using engine::GameObject;
using engine::Handle;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

// A second call after a successful one only replaces the callback. A missing scroll view, content
// or rect returns with m_isInited still false, so ShowList does nothing and Init can be called
// again.
void CircularScrollRect::Init(FunCallback callback) {
    m_FunCallback = std::move(callback);
    if (m_isInited) return;
    m_ScrollRect = Handle<engine::ScrollRect>(GetGameObject()->GetComponent<engine::ScrollRect>());
    rectTrans = Handle<RectTransform>(GetGameObject()->TransformAs<RectTransform>());
    if (!m_ScrollRect || !m_ScrollRect->Content() || !rectTrans) return;
    m_ContentRectTrans = Handle<RectTransform>(m_ScrollRect->Content());
    // m_Row is the number of cells across the scrolling direction and is used as a divisor
    // throughout, so 0 or less becomes 1.
    m_Row = std::max(m_Row, 1);
    if (GameObject* cell = MakeCell()) {
        auto* rt = cell->TransformAs<RectTransform>();
        m_CellObjectWidth = rt->SizeDelta().x;
        m_CellObjectHeight = rt->SizeDelta().y;
        SetPoolsObj(cell);
    }
    m_PlaneWidth = rectTrans->Rect().width;
    m_PlaneHeight = rectTrans->Rect().height;
    // Read before the anchors change, because stretched anchors make the size depend on the
    // parent. Once the anchors meet in one corner sizeDelta is the size itself, and the measured
    // values are written back through it.
    m_ContentWidth = m_ContentRectTrans->Rect().width;
    m_ContentHeight = m_ContentRectTrans->Rect().height;
    m_ContentRectTrans->SetPivot({0, 1});
    m_ContentRectTrans->SetAnchors({0, 1}, {0, 1});
    m_ContentRectTrans->SetSizeDelta({m_ContentWidth, m_ContentHeight});
    // Listeners that others added to this event earlier are dropped as well.
    m_ScrollRect->onValueChanged.RemoveAllListeners();
    Handle<CircularScrollRect> self(this);
    m_ScrollRect->onValueChanged.AddListener([self](Vec2 v) {
        if (CircularScrollRect* list = self.Get()) list->ScrollRectListener(v);
    });
    m_isInited = true;
}

float CircularScrollRect::CellPitch() const {
    return (m_Direction == e_Direction::Vertical ? m_CellObjectHeight : m_CellObjectWidth) + m_Spacing;
}

Vec3 CircularScrollRect::CulCellPosition(int i) {
    const int line = i / m_Row, column = i % m_Row;
    if (m_Direction == e_Direction::Vertical)
        return {column * (m_CellObjectWidth + m_Spacing), -(Top + line * (m_CellObjectHeight + m_Spacing)),
                0};
    return {Top + line * (m_CellObjectWidth + m_Spacing), -(column * (m_CellObjectHeight + m_Spacing)), 0};
}

// Later cells come into view by moving the content left (negative x) or up (positive y). The limit
// is content size minus view size: with content 1000 wide and a view of 400, a computed 700
// becomes -600. Content no larger than the view stays at 0.
Vec2 CircularScrollRect::CulContentPosition(int index) {
    if (index <= 0) return {0, 0};
    if (m_Direction == e_Direction::Horizontal) {
        const float x = (index / m_Row) * (m_CellObjectWidth + m_Spacing);
        return {-std::max(0.f, std::min(x, m_ContentWidth - m_PlaneWidth)), 0};
    }
    const float y = ((index - 1) / m_Row) * (m_CellObjectHeight + m_Spacing);
    return {0, std::max(0.f, std::min(y, m_ContentHeight - m_PlaneHeight))};
}

void CircularScrollRect::CulContentSize(int num) {
    // Rounds up so a part-filled line gets its full space: 7 cells with m_Row 3 give (7 + 2) / 3 =
    // 3 lines.
    const int lines = (num + m_Row - 1) / m_Row;
    if (m_Direction == e_Direction::Vertical) {
        m_ContentHeight = std::max(Top + Bottom + (m_Spacing + m_CellObjectHeight) * lines, m_PlaneHeight);
    } else {
        m_ContentWidth = std::max(Top + Bottom + (m_Spacing + m_CellObjectWidth) * lines, m_PlaneWidth);
    }
    m_ContentRectTrans->SetSizeDelta({m_ContentWidth, m_ContentHeight});
}

float CircularScrollRect::ContentOffset() const {
    const Vec2 p = m_ContentRectTrans->AnchoredPosition();
    return m_Direction == e_Direction::Vertical ? p.y : p.x;
}

// c + pos is the cell's leading edge measured from the view's top or left. Vertical with a view of
// 300 and cells of 50: at offset 200 a cell at -140 gives 60, more than 50, so it is wholly above
// the view; one at -160 gives 40 and still shows. A cell just touching an edge counts as in range.
bool CircularScrollRect::IsOutRange(float pos, int) {
    const float c = ContentOffset();
    if (m_Direction == e_Direction::Vertical) return c + pos > m_CellObjectHeight || c + pos < -m_PlaneHeight;
    return c + pos < -m_CellObjectWidth || c + pos > m_PlaneWidth;
}

// The last argument is true when the cell was just taken from the pool for this index and false on
// a refill; it is there for overrides and not used here.
void CircularScrollRect::FuncCallback(GameObject* cell, int index, bool) {
    if (m_FunCallback) m_FunCallback(cell, index);
}

GameObject* CircularScrollRect::GetPoolsObj() {
    GameObject* cell = nullptr;
    // Handles whose object has been destroyed are discarded on the way to a usable cell.
    while (!poolsObj.empty() && !cell) {
        cell = poolsObj.back().Get();
        poolsObj.pop_back();
    }
    if (!cell) cell = MakeCell();
    if (!cell) return nullptr;
    cell->GetTransform()->SetLocalScale({1, 1, 1});
    cell->TransformAs<RectTransform>()->SetAnchoredPosition({0, 0});
    cell->SetActive(true);
    return cell;
}

GameObject* CircularScrollRect::MakeCell() {
    if (!m_CellGameObject || !m_ContentRectTrans) return nullptr;
    GameObject* cell = engine::Templates::Instantiate<RectTransform>(
        m_CellGameObject, m_ContentRectTrans->GetGameObject(), "Cell");
    if (!cell) return nullptr;
    auto* rt = cell->TransformAs<RectTransform>();
    // The same top-left pivot and anchors as the content, so that CulCellPosition's results can be
    // used directly as anchored positions.
    rt->SetPivot({0, 1});
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetAnchoredPosition({0, 0});
    return cell;
}

void CircularScrollRect::SetPoolsObj(GameObject* cell) {
    if (!cell) return;
    // A cell still gliding (an opening list moves its cells) would otherwise carry on toward its old
    // place once it is reused somewhere else.
    engine::TweenManager::Instance().Kill(static_cast<const void*>(cell->TransformAs<RectTransform>()));
    poolsObj.emplace_back(cell);
    cell->SetActive(false);
}

void CircularScrollRect::PlaceCell(GameObject* cell, Vec3 pos, int index) {
    cell->TransformAs<RectTransform>()->SetAnchoredPosition({pos.x, pos.y});
    cell->SetName(std::to_string(index));
}

// -1 stands for no live cell yet. ShowList resets and feeds these bounds while scrolling does not,
// so they describe the range at the last ShowList.
void CircularScrollRect::NoteLive(int i) {
    if (m_MinIndex < 0 || i < m_MinIndex) m_MinIndex = i;
    if (i > m_MaxIndex) m_MaxIndex = i;
}

void CircularScrollRect::ShowList(int num, int index) {
    if (num <= 0 || !m_isInited) return;
    m_MinIndex = m_MaxIndex = -1;
    // The order matters: CulContentPosition limits the offset by the new content size, and the
    // range tests below read the offset set here.
    CulContentSize(num);
    m_ContentRectTrans->SetAnchoredPosition(CulContentPosition(std::clamp(index, 0, num - 1)));

    const bool shownBefore = m_MaxCount >= 0;
    // Entries below keep carry over their position and cell. From 10 entries to 6, keep is 6 and
    // the cells of 6 to 9 go to the pool; from 10 to 15, keep is 10 and 10 to 14 are laid out new.
    // m_IsClearList, like a first call, makes it 0.
    const int keep = !shownBefore || m_IsClearList ? 0 : std::min(num, m_MaxCount);
    if (shownBefore)
        for (size_t i = keep; i < m_CellInfos.size(); ++i)
            if (GameObject* cell = m_CellInfos[i].obj.Get()) SetPoolsObj(cell);

    std::vector<CellInfo> infos(num);
    const float axis = m_Direction == e_Direction::Vertical ? 1.f : 0.f;
    for (int i = 0; i < num; ++i) {
        CellInfo& info = infos[i];
        info.Index = i;
        if (i >= keep) {
            info.pos = CulCellPosition(i);
            const float pos = axis ? info.pos.y : info.pos.x;
            // The entry keeps its position without an object, which is what lets
            // ScrollRectListener fill it later.
            if (IsOutRange(pos, i)) continue;
            GameObject* cell = GetPoolsObj();
            if (!cell) continue;
            PlaceCell(cell, info.pos, i);
            info.obj = Handle<GameObject>(cell);
            FuncCallback(cell, i, true);
            NoteLive(i);
            continue;
        }
        const CellInfo& old = m_CellInfos[i];
        // Kept entries are not laid out again, so changed spacing or margins reach them only when
        // m_IsClearList is set.
        info.pos = old.pos;
        const float pos = axis ? info.pos.y : info.pos.x;
        GameObject* cell = old.obj.Get();
        if (IsOutRange(pos, i)) {
            if (cell) SetPoolsObj(cell);
            continue;
        }
        bool needInit = false;
        if (!cell) {
            cell = GetPoolsObj();
            needInit = true;
        }
        if (!cell) continue;
        PlaceCell(cell, info.pos, i);
        cell->SetActive(true);
        info.obj = Handle<GameObject>(cell);
        FuncCallback(cell, i, needInit);
        NoteLive(i);
    }
    m_CellInfos = std::move(infos);
    m_MaxCount = num;
    // Until now ScrollRectListener has ignored scroll events.
    m_IsInited = true;
}

// Takes the offset from the content, not from the argument, so MoveTo can pass an empty value.
// Both passes walk the whole list, so the cost of a scroll step grows with the entry count even
// though few cells are live.
void CircularScrollRect::ScrollRectListener(Vec2) {
    if (!m_IsInited) return;
    const bool vertical = m_Direction == e_Direction::Vertical;
    // Cells that left go back first, so the ones coming in reuse them instead of making new ones.
    for (CellInfo& info : m_CellInfos) {
        GameObject* cell = info.obj.Get();
        if (cell && IsOutRange(vertical ? info.pos.y : info.pos.x, info.Index)) {
            SetPoolsObj(cell);
            info.obj = {};
        }
    }
    for (CellInfo& info : m_CellInfos) {
        // Cells that stayed in range are skipped, so scrolling calls the fill callback just for
        // those coming in.
        if (info.obj || IsOutRange(vertical ? info.pos.y : info.pos.x, info.Index)) continue;
        if (GameObject* fresh = GetPoolsObj()) {
            PlaceCell(fresh, info.pos, info.Index);
            info.obj = Handle<GameObject>(fresh);
            FuncCallback(fresh, info.Index, true);
        }
    }
}

void CircularScrollRect::UpdateList() {
    const bool vertical = m_Direction == e_Direction::Vertical;
    for (CellInfo& info : m_CellInfos)
        if (GameObject* cell = info.obj.Get())
            if (!IsOutRange(vertical ? info.pos.y : info.pos.x, info.Index))
                FuncCallback(cell, info.Index, false);
}

void CircularScrollRect::UpdateCell(int index) {
    const int i = index - 1;
    // 0 or a number past the end is ignored. An entry without a live cell needs nothing either, as
    // it is filled when it scrolls in.
    if (i < 0 || i >= int(m_CellInfos.size())) return;
    CellInfo& info = m_CellInfos[i];
    GameObject* cell = info.obj.Get();
    const bool vertical = m_Direction == e_Direction::Vertical;
    if (cell && !IsOutRange(vertical ? info.pos.y : info.pos.x, i)) FuncCallback(cell, i, false);
}

int CircularScrollRect::LiveCount() const {
    int n = 0;
    for (const CellInfo& info : m_CellInfos) n += info.obj ? 1 : 0;
    return n;
}

void CircularScrollRect::TweenMoveToPos(int index, float delayTime) {
    if (!m_isInited) return;
    // Two routines would pull the content toward different targets. The stopped one may have left
    // the scroll view disabled; its successor enables it again on finishing.
    if (m_MoveRoutine) StopCoroutine(m_MoveRoutine);
    m_MoveRoutine = StartCoroutine(MoveTo(CulContentPosition(index), delayTime));
}

engine::Routine CircularScrollRect::MoveTo(Vec2 target, float delay) {
    // Keeps the scroll view from moving the content while the routine does.
    if (m_ScrollRect) m_ScrollRect->SetEnabled(false);
    float elapsed = 0;
    while (true) {
        co_await engine::WaitForEndOfFrame();
        elapsed += engine::Time::DeltaTime();
        RectTransform* content = m_ContentRectTrans.Get();
        // The content may have been destroyed during the wait.
        if (!content) co_return;
        // Tested before the division below, so a delay of 0 jumps to the target on the first
        // frame.
        if (elapsed >= delay) {
            content->SetAnchoredPosition(target);
            ScrollRectListener({});
            break;
        }
        const Vec2 p = content->AnchoredPosition();
        // The fraction applies to the distance still left, not to the whole way. From 0 to 100
        // over 1 s in steps of 0.25 s, the content passes 25, 62.5 and 90.625 and then lands on
        // 100.
        const float t = elapsed / delay;
        content->SetAnchoredPosition({p.x + (target.x - p.x) * t, p.y + (target.y - p.y) * t});
        // Called directly so that cells are recycled and filled during the move without relying on
        // the disabled view's event.
        ScrollRectListener({});
    }
    if (m_ScrollRect) m_ScrollRect->SetEnabled(true);
}

}  // namespace ws
