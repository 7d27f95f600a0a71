#include "puzzle/ExtraWordBtn.h"

#include <string>

#include "engine/ui/Text.h"
#include "puzzle/LevelHistory.h"

namespace ws {

void ExtraWordBtn::Init(LevelHistory* levelHistory) {
    m_LevelHistory = levelHistory;
    Refresh();
}

void ExtraWordBtn::ShowEnterAni(float, float) {}

void ExtraWordBtn::ShowExistAni(float, float, bool) {}

void ExtraWordBtn::ShowExtraRepeat() {}

void ExtraWordBtn::ShowFindExtra(const std::vector<LetterCell*>&) {
    Refresh();
}

void ExtraWordBtn::CollectExtraCoins(std::function<void()> callback) {
    if (callback) callback();
}

void ExtraWordBtn::Refresh() {
    if (!m_CountText) return;
    const size_t n = m_LevelHistory ? m_LevelHistory->m_ExtraList.size() : 0;
    m_CountText->SetText(std::to_string(n));
}

}  // namespace ws
