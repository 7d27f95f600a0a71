#pragma once
// One row of the bonus-word list: up to three word chips side by side. The list recycles rows as it
// scrolls, so a row only knows which row index it shows now; a tap on a chip asks the dialog to open
// the dictionary on that chip's word.
#include <array>
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "widgets/LoopScrollRectItem.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace ws {

class BonusWordRow : public LoopScrollRectItem {
public:
    static constexpr int kColumns = 3;
    static constexpr int kFontSize = 40, kMinFontSize = 26;  // a chip's label, and how far it shrinks

    // Shows the words of row `Idx` (Idx * kColumns onwards); chips past the last word hide.
    void RefreshItem(int Idx) override;
    int Row() const { return m_Row; }
    const std::array<engine::Handle<engine::GameObject>, kColumns>& Chips() const { return m_Chips; }

    // Set by the template: the chips, left to right, and their labels.
    std::array<engine::Handle<engine::GameObject>, kColumns> m_Chips;
    std::array<engine::Handle<engine::Text>, kColumns> m_Labels;
    // The word of an index (empty past the end) and what a tap on it does.
    std::function<std::string(int index)> m_WordAt;
    std::function<void(int index)> m_OnTap;

    // A tap on the chip in `column`.
    void TapChip(int column);

private:
    int m_Row = -1;
};

}  // namespace ws
