#pragma once
// A vertical recycling list on the engine's scroll view: the content is as tall as every row, but
// only as many row objects exist as fit the view plus one; a row that scrolls out at one end is
// reused at the other and told its new row index (LoopScrollRectItem::RefreshItem).
//
//   loop->ItemCell = [](GameObject& row) { row.AddComponent<MyRow>(); ...a fixed-height rect... };
//   loop->ScrollRect = Handle<ScrollRect>(scroll);
//   loop->RefreshScrollView(0, 250);
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "widgets/LoopScrollRectItem.h"

namespace ws {

enum class ShowPlaceType : int32_t { Top = 0, Center = 1 };

class LoopScrollRect : public engine::Component {
public:
    // Set by the template. ItemCell builds one row (its root carries a LoopScrollRectItem).
    engine::Templates::Builder ItemCell;
    engine::Handle<engine::ScrollRect> ScrollRect;
    float Spacing = 10;
    ShowPlaceType CurShowPlace = ShowPlaceType::Top;
    float Top = 0, Bottom = 0;

    float LineHeight() const { return m_RowHeight + Spacing; }

    void RefreshScrollView(int Index, int Count);
    void RefreshItemByIndex(int index);
    void MoveToItemByIndex(int index, float delay);
    engine::Vec2 GetItemAnchoredPositionByIndex(int index) const;

    int VisualNums() const { return m_VisualNums; }
    int StartIndex() const { return m_StartIndex; }
    int LastIndex() const { return m_LastIndex; }
    int DataCount() const { return m_DataCount; }
    size_t PoolSize() const { return m_Items.size(); }
    // Row objects that exist (on screen and pooled).
    size_t RowObjects() const { return m_Items.size() + m_VisualItems.size(); }
    const std::vector<engine::Handle<LoopScrollRectItem>>& VisualItems() const { return m_VisualItems; }
    bool IsReady() const { return m_IsData && !m_IsMoveToAning; }

protected:
    void Start() override;
    void Update() override;

private:
    engine::RectTransform* Content() const { return ScrollRect ? ScrollRect->Content() : nullptr; }
    engine::Routine Ready();
    engine::Routine MoveTo(engine::Vec2 target, float delay);
    LoopScrollRectItem* MakeRow();
    LoopScrollRectItem* TakeRow();
    void ReturnRow(LoopScrollRectItem* row);
    void PlaceRow(LoopScrollRectItem* row, int index);
    void Redraw();  // StartIndex and LastIndex from the content's offset, then the rows on screen

    std::vector<engine::Handle<LoopScrollRectItem>> m_Items, m_VisualItems;
    int m_DataCount = 0, m_VisualNums = 0, m_StartIndex = 0, m_LastIndex = 0;
    float m_TotalHeight = 0, m_TotalWidth = 0, m_ItemsHeight = 0, m_RowHeight = 0;
    bool m_IsData = false, m_IsMoveToAning = false;
    engine::RoutineHandle m_MoveRoutine, m_ReadyRoutine;
};

}  // namespace ws
