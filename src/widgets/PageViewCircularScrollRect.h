#pragma once
// The recycling list as pages: after a swipe faster than 50 units per second the next or previous
// page glides into place; a slower one glides back to the current page.
#include <vector>

#include "engine/ui/EventInterfaces.h"
#include "widgets/CircularScrollRect.h"

namespace ws {

class PageViewCircularScrollRect : public CircularScrollRect,
                                   public engine::IBeginDragHandler,
                                   public engine::IEndDragHandler {
public:
    static constexpr float kSwipeSpeed = 50;
    float m_SlideSpeed = 5;

    void ShowList(int num, int index) override;
    void SetToPageIndex(int index);
    void SetTouchCallback(FunCallback callback) { m_TouchStartCallback = std::move(callback); }
    int NowIndex() const { return m_NowIndex; }
    float TargetPos() const { return m_TargetPos; }
    const std::vector<float>& ListPageValue() const { return m_ListPageValue; }

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    // The end of a drag with the scroll view's velocity on the scrolling axis.
    void EndDrag(float velocity);

protected:
    void Update() override;

private:
    void FillPage(int page);

    int m_NowIndex = 0, m_LastIndex = -1;
    bool m_IsDrag = false;
    float m_TargetPos = 0;
    std::vector<float> m_ListPageValue;
    FunCallback m_TouchStartCallback;
};

}  // namespace ws
