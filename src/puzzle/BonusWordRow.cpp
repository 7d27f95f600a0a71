/*
 * Fills one recycled row of chips from the word callback and turns a chip tap back into a word
 * index. Both directions use row * 3 + column, so row 2, column 1 is word 7. TapChip relies on the
 * row number RefreshItem stored, and does nothing before the first refresh.
 */
#include "puzzle/BonusWordRow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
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
        engine::Text* label = m_Labels[size_t(c)].Get();
        if (!label) continue;
        label->SetText(upper);
        // A long word takes a smaller size until it fits its chip.
        auto* box = label->GetGameObject()->TransformAs<engine::RectTransform>();
        const float room = box ? box->Rect().width : 0;
        // The label may still carry the smaller size of the row's previous word, so shrinking
        // restarts from 40 and goes down in steps of 2.
        label->SetFontSize(kFontSize);
        while (room > 0 && label->FontSize() > kMinFontSize && label->PreferredWidth() > room)
            label->SetFontSize(label->FontSize() - 2);
    }
}

void BonusWordRow::TapChip(int column) {
    if (m_Row >= 0 && m_OnTap) m_OnTap(m_Row * kColumns + column);
}

}  // namespace ws
