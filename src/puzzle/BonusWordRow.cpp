#include "puzzle/BonusWordRow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "puzzle/TextFields.h"

namespace ws {

void BonusWordRow::RefreshItem(int Idx) {
    m_Row = Idx;
    for (int c = 0; c < kColumns; ++c) {
        const std::string word = m_WordAt ? m_WordAt(Idx * kColumns + c) : std::string();
        if (engine::GameObject* chip = m_Chips[size_t(c)].Get()) chip->SetActive(!word.empty());
        if (word.empty()) continue;
        std::string upper;
        text::AppendUpperUtf8(word, upper);
        if (engine::Text* label = m_Labels[size_t(c)].Get()) label->SetText(upper);
    }
}

void BonusWordRow::TapChip(int column) {
    if (m_Row >= 0 && m_OnTap) m_OnTap(m_Row * kColumns + column);
}

}  // namespace ws
