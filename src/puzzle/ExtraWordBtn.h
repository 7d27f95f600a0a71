#pragma once
// The bonus-word button beside the grid. It shows how many bonus words the level has collected; its
// animations, the bonus-word dialog and the coin flight at level completion come with the bonus-word
// rewards, so for now they are plain calls that keep the screen's sequence intact.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
}

namespace ws {

class LetterCell;
class LevelHistory;

class ExtraWordBtn : public engine::Component {
public:
    // The level's record (shared with the screen); the count follows its bonus words.
    void Init(LevelHistory* levelHistory);
    void ShowEnterAni(float delay, float duration);
    void ShowExistAni(float delay, float duration, bool includePiggyBank);
    // A bonus word found again.
    void ShowExtraRepeat();
    // A new bonus word, spelled by these cells.
    void ShowFindExtra(const std::vector<LetterCell*>& cells);
    // Pays the level's bonus words at completion, then calls `callback`.
    void CollectExtraCoins(std::function<void()> callback);

    engine::Handle<engine::Text> m_CountText;  // set by the layout

private:
    void Refresh();
    LevelHistory* m_LevelHistory = nullptr;
};

}  // namespace ws
