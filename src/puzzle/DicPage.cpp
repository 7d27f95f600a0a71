/*
 * Shows either a definition or a spinner and decides, drag by drag, whether the finger scrolls the
 * text or turns pages. A drag starts as a scroll and goes to the base class. Once it turns
 * sideways the scroll is ended and the remaining movement goes to the three callbacks given to
 * Init. The switch is one-way until the drag ends.
 */
#include "puzzle/DicPage.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ws {
using namespace engine;

void DicPage::Start() {
    if (!m_Loading) return;
    Handle<Transform> spinner(m_Loading->GetTransform());
    // One full turn takes 0.8 seconds; the linear ease keeps the speed even where one loop meets
    // the next.
    m_Spin = DOLocalRotate(spinner, {0, 0, -360}, 0.8f, RotateMode::FastBeyond360)
                 .SetEase(Ease::Linear)
                 .SetLoops(-1, LoopType::Restart);
}

void DicPage::OnDestroy() {
    // The spin loops without end, so it has to be stopped when the page goes away.
    m_Spin.Kill();
}

void DicPage::Init(const std::string& message, std::function<void()> onDragStart,
                   std::function<void(float)> onDragKeep, std::function<void(float)> onDragEnd) {
    OnDragStart = std::move(onDragStart);
    OnDragKeep = std::move(onDragKeep);
    OnDragEnd = std::move(onDragEnd);
    UpdateMessage(message, false);
}

void DicPage::UpdateMessage(const std::string& message, bool isCallback) {
    if (!message.empty()) {
        // A late result must not replace text the player may already be reading or throw the
        // scroll back to the top.
        if (isCallback && !m_Shown.empty()) return;
        m_Shown = message;
        if (m_Message) {
            m_Message->SetText(message);
            m_Message->GetGameObject()->SetActive(true);
        }
        // The content height has to be set first, since the normalized position is relative to it;
        // 1 is the top.
        FitContent();
        StopMovement();
        SetVerticalNormalizedPosition(1);
        if (m_Loading) m_Loading->SetActive(false);
        return;
    }
    m_Shown.clear();
    if (m_Message) m_Message->GetGameObject()->SetActive(false);
    if (m_Loading) m_Loading->SetActive(true);
}

bool DicPage::IsLoadingShown() const {
    return m_Loading && m_Loading->ActiveSelf();
}

void DicPage::FitContent() {
    RectTransform* content = Content();
    if (!content || !m_Message) return;
    const float height = m_Message->PreferredHeight();
    // Only the height follows the text, with 40 units to spare; the width stays as laid out.
    content->SetSizeDelta({content->SizeDelta().x, height + 40});
}

void DicPage::OnBeginDrag(PointerEventData& data) {
    m_IsDragX = false;
    m_StartPos = data.position;
    ScrollRect::OnBeginDrag(data);
}

void DicPage::OnDrag(PointerEventData& data) {
    m_EndPos = data.position;
    if (m_IsDragX) {
        if (OnDragKeep) OnDragKeep(m_EndPos.x - m_StartPos.x);
        return;
    }
    const float dx = std::fabs(m_EndPos.x - m_StartPos.x);
    const float dy = std::fabs(m_EndPos.y - m_StartPos.y);
    // With dx 25 and dy 10 the drag turns sideways; with dx 20, or with dy 30, it keeps scrolling.
    if (dx < dy || dx <= kSideThreshold) {
        ScrollRect::OnDrag(data);
        return;
    }
    m_IsDragX = true;
    // The origin moves to the current point, so the dialog's dx starts near 0 and the page does
    // not jump by the distance already covered.
    m_StartPos = m_EndPos;
    if (OnDragStart) OnDragStart();
    // The base class saw this drag begin, so it gets its end here, and OnEndDrag below does not
    // send it a second one.
    ScrollRect::OnEndDrag(data);
    StopMovement();
}

void DicPage::OnEndDrag(PointerEventData& data) {
    if (!m_IsDragX) {
        ScrollRect::OnEndDrag(data);
        return;
    }
    m_EndPos = data.position;
    m_IsDragX = false;
    if (OnDragEnd) OnDragEnd(m_EndPos.x - m_StartPos.x);
}

}  // namespace ws
