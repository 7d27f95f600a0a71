#pragma once
// The bonus-word button of the level screen. It counts the level's bonus words, catches the letters of
// each new one, pulses on a repeat, opens the list of the level's bonus words, and at level completion
// pays 10 coins a word into the piggy bank (which keeps its own cap), flying up to eight coins into
// the bank while its count runs down to 0.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Templates.h"
#include "engine/tween/Sequence.h"

namespace engine {
class GameObject;
class ParticleSystem;
class RectTransform;
class Text;
}  // namespace engine

namespace ws {

class ButtonTouchEffect;
class LetterCell;
class LevelHistory;
class PiggyBank;

class ExtraWordBtn : public engine::Component {
public:
    static constexpr int32_t kCoinsPerWord = 10;
    static constexpr int32_t kMaxFlyingCoins = 8;
    static constexpr const char* kOpenAniId = "ExtraOpenAni";
    static constexpr const char* kCloseAniId = "ExtraCloseAni";

    // The level's record (shared with the screen); the count follows its bonus words.
    void Init(LevelHistory* levelHistory);
    // The count label; -1 is the record's count (0 without a record).
    void UpdateExtraNum(int32_t num = -1);
    void ShowEnterAni(float delay, float duration);
    void ShowExistAni(float delay, float duration, bool piggyBank);
    // A bonus word found again: the pulse.
    void ShowExtraRepeat();
    // A new bonus word, spelled by these cells: their copies fly into the button.
    void ShowFindExtra(const std::vector<LetterCell*>& cells);
    // Pays the level's bonus words into the piggy bank at completion, then calls `callback`.
    void CollectExtraCoins(std::function<void()> callback);
    void OnClickExtraBtn();

    // What the count label shows as each of the flying coins leaves, for `words` bonus words.
    static std::vector<int32_t> FlightCounts(int32_t words);
    bool IsCollecting() const { return m_Collecting; }

    // Set by the layout.
    engine::Handle<engine::RectTransform> m_EffectRect;  // where flying letters end and coins start
    engine::Handle<engine::RectTransform> m_ShakeRect;   // the part that pulses
    engine::Handle<ButtonTouchEffect> m_Btn;
    engine::Handle<engine::Text> m_NumText;
    engine::Handle<engine::ParticleSystem> m_ParticleEffect;
    engine::Handle<PiggyBank> m_PiggyBank;
    engine::Templates::Builder m_CoinPrefab;  // one flying coin
    float m_ExtraWordDefaultY = 230, m_ExtraWordAniY = -570;
    float m_BottomInset = 0;  // the button rests this much higher while the banner shows
    float m_PiggyBankDefaultX = 440, m_PiggyBankAniX = 690;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    LevelHistory* m_LevelHistory = nullptr;
    engine::Sequence m_Seq;
    engine::Handle<engine::RectTransform> m_ExtraWordRect;
    engine::Handle<engine::RectTransform> m_PiggyBankRect;  // the bank's placement, taken when created
    bool m_Collecting = false;
};

}  // namespace ws
