#pragma once
// LineWord: one word of the answer board. To find: the word in black. Revealed by a prop: on a pill
// of its colour, in white. Found: dimmed and struck through in its colour. The level's reward word
// also shows its reward: a small wheel beside it (a lucky-wheel token), or its first letter followed
// by one coin for each further letter; finding the word pays the reward once.
//
// The entry is built at an unscaled height of AnswerRegion::AnswerHeight (150) inside `m_Scaler`,
// which the board scales as a whole.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"
#include "puzzle/AnswerHistory.h"
#include "puzzle/AnswerReward.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace ws {

class LuckyPlateButton;
class MoneyButton;
class Turntable;

class LineWord : public engine::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/LineWord";
    static constexpr const char* kCoinTemplatePath = "Prefabs/AnswerCoin";
    static constexpr int kFontSize = 84;
    static constexpr float kCoinSide = 70, kCoinGap = 5;
    static constexpr float kWheelRoom = 100;  // width the small wheel adds beside the word
    static constexpr engine::Color kToFindColor = engine::Color::Black();
    static constexpr engine::Color kFoundColor = {0, 0, 0, 0.2f};
    static constexpr engine::Color kRevealedColor = engine::Color::White();
    // Reward flights.
    static constexpr float kWheelShowSeconds = 1, kWheelFlySeconds = 1;
    static constexpr float kCoinFlySeconds = 0.3f, kCoinInterval = 0.05f, kCoinFlyScale = 1.4f;
    static constexpr float kRefreshDelay = 0.2f;  // after the last coin left, the counter refreshes
    static constexpr float kRevealDelay = 0.12f;  // and, a little earlier, the whole word shows
    static constexpr float kStrikeSeconds = 0.25f;

    static void RegisterTemplate();
    // A new entry from the template under `parent` (a row of the board); null when that fails.
    static LineWord* Create(engine::GameObject* parent);

    // Prepares the content for the word and its reward; the content's width (unscaled).
    float CheckNeedSpace(const std::string& answer, AnswerReward reward);
    // Sizes the entry (`size` unscaled, the box scaled by `scale`) and shows the record's state.
    // `answerHistory` is the record's own entry: it must outlive this board (the board is rebuilt
    // with every record).
    void Refresh(const AnswerHistory* answerHistory, engine::Vec2 size, float scale);
    // Presents the small wheel (only when this entry shows one); it gathers at `centerPos` (world)
    // on its way to `luckyPlateBtn` when the word is found.
    void ShowTurntable(engine::Vec3 centerPos, LuckyPlateButton* luckyPlateBtn);
    // Where this entry's coins fly when the word is found.
    void ShowCoinsReward(MoneyButton* moneyButton);
    // The word was found: the look changes and the reward (if any) is paid. A coin word shows its
    // whole word once its coins have lifted off; a reward with nowhere to fly is hidden.
    void FindAnswer();
    void HintAnswer() { UpdateState(); }
    void UpdateState();
    // Pays the coins and flies them one by one into the coin counter.
    engine::Routine PlayCoinsFly();

    const std::string& Answer() const { return m_Answer; }
    AnswerReward Reward() const { return m_Reward; }
    // Coin icons in the holder (one per letter after the first for a coin reward).
    int CoinCount() const;

    // Set by the template.
    engine::Handle<engine::RectTransform> m_Rect;
    engine::Handle<engine::RectTransform> m_Scaler;
    engine::Handle<engine::Image> m_Background;
    engine::Handle<engine::RectTransform> m_Strike;  // the line through a found word
    engine::Handle<engine::Image> m_StrikeImage;
    engine::Handle<engine::RectTransform> m_TurntableParent;
    engine::Handle<engine::Text> m_Text;
    engine::Handle<engine::RectTransform> m_CoinParent;

    engine::Handle<Turntable> m_Turntable;
    engine::Vec3 m_CenterPos;
    engine::Handle<LuckyPlateButton> m_LuckyPlateBtn;
    engine::Handle<MoneyButton> m_MoneyButton;
    const AnswerHistory* m_AnswerHistory = nullptr;

protected:
    void OnDestroy() override;

private:
    // Lays the label (and the reward beside it) out across `width` units, centred.
    void PlaceContent(float labelWidth, float contentWidth);
    void ShowStrike(bool animate);
    void PayWheel();

    std::string m_Answer;
    AnswerReward m_Reward = AnswerReward::None;
    bool m_HoldWord = false;
    bool m_CoinsLaunched = false;  // found, but the first letter stays until the coins have left
    engine::Sequence m_Pop;
};

}  // namespace ws
