/*
 * Sets two rects to stored start placements and later tweens both to their show placements.
 * m_IsStart makes repeated Init calls do nothing until ShowThemeUnlockAni clears it.
 */
#include "puzzle/ThemeCompleteUI.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/RectTransform.h"

namespace ws {
using namespace engine;

void ThemeCompleteUI::Init() {
    if (m_IsStart) return;
    m_IsStart = true;
    if (m_Rect) {
        m_Rect->SetAnchoredPosition(m_RectStartPos);
        m_Rect->SetLocalScale({m_RectStartScale, m_RectStartScale, 1});
    }
    if (m_ThemeRect) {
        m_ThemeRect->SetAnchoredPosition(m_ThemeStartPos);
        m_ThemeRect->SetLocalEulerAngles(m_ThemeStartEuler);
    }
}

void ThemeCompleteUI::ShowThemeUnlockAni(Tween after) {
    m_IsStart = false;
    Sequence seq = Sequence::Create();
    // Join starts the other three tweens together with the first, so the whole swing takes 1 s and
    // an appended `after` begins when all four have ended.
    seq.Append(DOAnchorPos(m_Rect, m_RectShowPos, 1).SetEase(Ease::OutBack))
        .Join(DOScale(m_Rect, m_RectShowScale, 1).SetEase(Ease::OutBack))
        .Join(DOAnchorPos(m_ThemeRect, m_ThemeShowPos, 1).SetEase(Ease::OutBack))
        .Join(DOLocalRotate(m_ThemeRect, m_ThemeShowEuler, 1).SetEase(Ease::OutBack));
    if (after) seq.Append(after);
}

}  // namespace ws
