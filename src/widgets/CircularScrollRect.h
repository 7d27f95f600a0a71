#pragma once
// A recycling grid list on the engine's scroll view: the content is sized for every cell, but live
// objects exist only for the cells in or next to the visible area, taken from and returned to a pool
// of copies of one cell template (a builder; the first copy, made by Init, gives the cell size and
// waits hidden in the pool). The caller fills each live cell through a callback.
//
//   list->m_CellGameObject = [](GameObject& cell) { ...a fixed-size rect and its children... };
//   list->Init([](GameObject* cell, int index) { ...show entry index... });
//   list->ShowList(1000, 0);
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace ws {

enum class e_Direction : int32_t { Horizontal = 0, Vertical = 1 };

struct CellInfo {
    engine::Vec3 pos;
    engine::Handle<engine::GameObject> obj;
    int Index = 0;
};

class CircularScrollRect : public engine::Component {
public:
    using FunCallback = std::function<void(engine::GameObject* cell, int index)>;

    // Set by the template.
    float m_Spacing = 0;
    engine::Templates::Builder m_CellGameObject;
    int m_Row = 1;
    float Top = 0, Bottom = 0;
    e_Direction m_Direction = e_Direction::Vertical;
    bool m_IsClearList = false;

    // Stores the fill callback and sets the view up (once).
    virtual void Init(FunCallback callback);
    // Shows `num` cells scrolled to position `index` (clamped); nothing for num <= 0.
    virtual void ShowList(int num, int index);
    // Fills every live cell again.
    virtual void UpdateList();
    // Fills the live cell at position index − 1 (index counts from 1).
    void UpdateCell(int index);
    // Animates the content to the scroll position of `index` over `delayTime` seconds.
    void TweenMoveToPos(int index, float delayTime);

    const std::vector<CellInfo>& CellInfos() const { return m_CellInfos; }
    int LiveCount() const;
    size_t PoolSize() const { return poolsObj.size(); }
    int MinIndex() const { return m_MinIndex; }
    int MaxIndex() const { return m_MaxIndex; }
    engine::RectTransform* ContentRect() const { return m_ContentRectTrans.Get(); }
    // The range check of a scroll movement (also run by the scroll view's value-changed event).
    void ScrollRectListener(engine::Vec2 value);

protected:
    virtual void FuncCallback(engine::GameObject* cell, int index, bool needInit);
    virtual engine::Vec3 CulCellPosition(int i);
    virtual engine::Vec2 CulContentPosition(int index);
    virtual void CulContentSize(int num);
    virtual bool IsOutRange(float pos, int index);
    engine::GameObject* GetPoolsObj();
    void SetPoolsObj(engine::GameObject* cell);

    // The content's offset along the scrolling axis, as the range test reads it.
    float ContentOffset() const;
    float CellPitch() const;  // cell size + spacing along the scrolling axis
    void PlaceCell(engine::GameObject* cell, engine::Vec3 pos, int index);

    engine::Handle<engine::RectTransform> rectTrans, m_ContentRectTrans;
    engine::Handle<engine::ScrollRect> m_ScrollRect;
    float m_PlaneWidth = 0, m_PlaneHeight = 0, m_ContentWidth = 0, m_ContentHeight = 0;
    float m_CellObjectWidth = 0, m_CellObjectHeight = 0;
    bool m_isInited = false, m_IsInited = false;
    std::vector<CellInfo> m_CellInfos;
    int m_MaxCount = -1, m_MinIndex = -1, m_MaxIndex = -1;
    FunCallback m_FunCallback;
    engine::RoutineHandle m_MoveRoutine;
    std::vector<engine::Handle<engine::GameObject>> poolsObj;

private:
    engine::Routine MoveTo(engine::Vec2 target, float delay);
    void NoteLive(int i);
    engine::GameObject* MakeCell();
};

}  // namespace ws
