#pragma once
// The recycling list (one cell per line) in which one cell can open a tips area below it: the cells
// after it move down with a short animation. One position may be marked as never opening.
#include <functional>

#include "widgets/CircularScrollRect.h"

namespace ws {

class ExpandCircularScrollRect : public CircularScrollRect {
public:
    // (cell, index, needInit, isOpen, showAni)
    using ExpandCallback = std::function<void(engine::GameObject*, int, bool, bool, bool)>;
    static constexpr float kMoveSeconds = 0.3f;

    float m_ExpandTipsHeight = 0;
    float m_TipsSpacing = 0;

    // The base's plain forms stay callable beside the expanding ones.
    using CircularScrollRect::Init;
    using CircularScrollRect::ShowList;
    void Init(ExpandCallback callback);
    void ShowList(int num, int index, bool isOpen, int IndexNotCanOpen);
    void OnClickCell(int Index, bool isExpand);
    void ShowExpandCell(int Index);

    bool IsExpand() const { return m_IsExpand; }
    int CurOpenIndex() const { return m_CurOpenIndex; }

protected:
    void FuncCallback(engine::GameObject* cell, int index, bool needInit) override;
    bool IsOutRange(float pos, int index) override;
    engine::Vec3 CulCellPosition(int i) override;
    void CulContentSize(int num) override;

private:
    float TipsExtent() const { return m_ExpandTipsHeight + m_TipsSpacing; }

    bool m_IsExpand = false;
    int m_CurOpenIndex = -1;
    int m_IndexNotCanOpen = -1;
    ExpandCallback m_ExpandCallback;
};

}  // namespace ws
