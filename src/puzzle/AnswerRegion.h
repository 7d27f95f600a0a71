#pragma once
// AnswerRegion: the answer board below the grid. It lists every word of the level, shorter words
// first, wrapped into centred rows across its width and shrunk as a whole when the list is long;
// words are crossed off as they are found and the level's reward word shows and pays its reward.
//
//   board->OnLoad(&levelHistory);                 // on every level load
//   board->ShowLuckyPlate(centre, luckyButton);   // when play starts
//   board->ShowCoinsReward(moneyButton);
//   board->FindAnswer("CAT");                     // when the found letters have landed
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/OrderedMap.h"
#include "puzzle/AnswerHistory.h"
#include "puzzle/AnswerReward.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
class RectTransform;
}  // namespace engine

namespace ws {

class LevelHistory;
class LineWord;
class LuckyPlateButton;
class MoneyButton;

class AnswerRegion : public engine::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/AnswerRegion";
    static constexpr const char* kRowTemplatePath = "Prefabs/AnswerRow";
    static constexpr float AnswerSpacing = 26;  // gap between words in a row
    static constexpr float LineSpacing = 0;     // gap between rows
    static constexpr float AnswerHeight = 150;  // an entry's height before scaling
    static constexpr float OutLine = 60;        // width added to each entry's content
    static constexpr float kBaseScale = 0.64285713f;
    // The board's words with the large-letters setting (a long list still shrinks to fit the board).
    static constexpr float kLargeScale = 1.25f;

    static void RegisterTemplate();
    // A new board from the template under `parent`; null when that fails.
    static AnswerRegion* Create(engine::GameObject* parent);

    // The board shrinks (factor 1 down to 0.5) as the words' total length (letters plus one per gap)
    // grows from 25 to 105; a list whose rows would still not fit the board's height shrinks further.
    static float ShrinkFactor(int total);

    // Stores the record (the scene owns it; it must outlive the board's use of it until the next
    // OnLoad) and builds the board.
    void OnLoad(LevelHistory* levelHistory);
    void CreateLineWord();
    // When the reward is a lucky-wheel token: the reward word shows its wheel, which will gather at
    // `centerPos` (world) on its way to the button.
    void ShowLuckyPlate(engine::Vec3 centerPos, LuckyPlateButton* luckyPlateBtn);
    // When the reward is coins: the reward word's coins will fly to this counter.
    void ShowCoinsReward(MoneyButton* moneyButton);
    void FindAnswer(const std::string& answer);
    // World position of the word's entry; zero when there is none.
    engine::Vec3 GetLineWordPos(const AnswerHistory* answerHistory) const;
    void HintAnswer(const AnswerHistory* answerHistory);

    // The entry of a word, or null.
    LineWord* GetLineWord(const std::string& answer) const;
    int RowCount() const;
    float Scale() const { return m_Scale; }

    // Set by the template.
    engine::Handle<engine::GridLayoutGroup> m_GridLayout;
    engine::Handle<engine::RectTransform> m_Card;  // the backing, sized to the rows

    LevelHistory* m_LevelHistory = nullptr;
    engine::OrderedMap<std::string, engine::Handle<LineWord>> m_LineWordDic;
    std::string m_RewardAnswer;
    AnswerReward m_AnswerReward = AnswerReward::None;

private:
    engine::GameObject* NewRow(float spacing);
    // The row of each entry (given with its unscaled width) at this scale, from 0.
    static std::vector<int> WrapRows(const std::vector<std::pair<LineWord*, float>>& entries, float width,
                                     float scale, float gap);
    float m_Scale = kBaseScale;
};

}  // namespace ws
