/*
 * Shows one answer, plain or with its reward beside it, and moves it through the states to find,
 * revealed and found. CheckNeedSpace comes first: it fills in the content and reports its width;
 * Refresh then applies the record, size and scale the caller chose. ShowTurntable and
 * ShowCoinsReward store where a reward flies to, and FindAnswer sends it off. UpdateState derives
 * the look from the record's flags and m_HoldWord, which keeps the first letter standing while
 * coins leave. A wheel is paid on arrival, coins at launch.
 */
#include "puzzle/LineWord.h"

#include <string_view>
#include <vector>

#include "audio/AudioModule.h"
#include "cash/MoneyButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "player/PlayerDataModule.h"
#include "puzzle/CapsulePalette.h"
#include "rewards/LuckyPlateButton.h"
#include "rewards/Turntable.h"
#include "util/ExtensionMethod.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;

namespace {
constexpr float kHeight = 150;  // the entry's unscaled height
constexpr float kStrikeHeight = 12;
constexpr float kStrikeOverhang = 10;  // the line reaches this far past the word on each side
constexpr float kStrikeAlpha = 0.85f;
constexpr float kWheelNudge = 18;
// For a record entry without a readable colour (the game always gives one): the palette's violet.
constexpr Color kNoColour = Color::FromRgb(0x8E6CFF);

void PlayEffect(const char* name) {
    AudioModule::Instance().PlayAudioEffect(name);
}

// The first letter of a UTF-8 word (one code point).
std::string FirstLetter(const std::string& word) {
    if (word.empty()) return {};
    const auto lead = static_cast<unsigned char>(word[0]);
    // The lead byte tells how many bytes the letter takes: "É" starts with 0xC3, which gives 2. A
    // stray continuation byte (0x80 to 0xBF) counts as one.
    size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return word.substr(0, std::min(n, word.size()));
}

Color ColorOf(const AnswerHistory* history, Color fallback) {
    Color c;
    // Only a colour from the record goes through the palette; the fallback for a missing record or
    // unreadable colour is returned as given.
    return history && ParseHtmlColor(history->m_Color.c_str(), c) ? CapsulePalette::Display(c) : fallback;
}

void BuildCoin(GameObject& root) {
    RectOf(&root)->SetSizeDelta({LineWord::kCoinSide, LineWord::kCoinSide});
    if (Image* icon = AddImage(&root, "Textures/icons/coin.png")) {
        icon->SetPreserveAspect(true);
        icon->SetRaycastTarget(false);
    }
}

GameObject* MakeCoin(GameObject* parent) {
    return InstantiateUi(LineWord::kCoinTemplatePath, parent, BuildCoin);
}

void BuildLineWord(GameObject& root) {
    auto* rt = RectOf(&root);
    rt->SetSizeDelta({kHeight, kHeight});
    // All content sits in the scaler, which carries the fitting scale from Refresh; the root's own
    // scale stays free for the pop in FindAnswer.
    GameObject* scaler = MakeRect("Scaler", &root, {0.5f, 0.5f}, {0, 0}, {kHeight, kHeight});

    // The pill's shadow hangs below it; the inset keeps neighbouring pills apart.
    GameObject* background = MakeStretch("Background", scaler, 4, 4, 10, 4);
    Image* backImage = AddImage(background, "Textures/ui/word_tip.png");
    backImage->SetRaycastTarget(false);
    background->SetActive(false);

    GameObject* label = MakeRect("Label", scaler, {0.5f, 0.5f}, {0, 6}, {kHeight, kHeight});
    Text* text = AddText(label, "", LineWord::kFontSize, LineWord::kToFindColor);
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);

    GameObject* strike = MakeRect("Strike", scaler, {0.5f, 0.5f}, {0, 0.5f}, {0, 2}, {0, kStrikeHeight});
    Image* strikeImage = AddImage(strike, "Textures/ui/highlight_capsule.png");
    // Ends as round as the bar is thin.
    strikeImage->SetPixelsPerUnitMultiplier(140.f / kStrikeHeight);
    strikeImage->SetRaycastTarget(false);
    strike->SetActive(false);

    GameObject* wheels =
        MakeRect("TurntableParent", scaler, {0.5f, 0.5f}, {0, 4}, {Turntable::kSide, Turntable::kSide});
    wheels->SetActive(false);

    // A single row from the left, with the pivot at the left edge, so PlaceContent can set the
    // coins directly after the first letter.
    GameObject* coins = MakeRect("CoinParent", scaler, {0.5f, 0.5f}, {0, 0.5f}, {0, 4},
                                 {LineWord::kCoinSide, LineWord::kCoinSide});
    auto* grid = coins->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({LineWord::kCoinSide, LineWord::kCoinSide});
    grid->SetSpacing({LineWord::kCoinGap, 0});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedRowCount);
    grid->SetConstraintCount(1);
    grid->SetChildAlignment(TextAnchor::MiddleLeft);
    MakeCoin(coins);  // the holder always carries one coin
    coins->SetActive(false);

    auto* word = root.AddComponent<LineWord>();
    word->m_Rect = Handle<RectTransform>(rt);
    word->m_Scaler = Handle<RectTransform>(RectOf(scaler));
    word->m_Background = Handle<Image>(backImage);
    word->m_Text = Handle<Text>(text);
    word->m_Strike = Handle<RectTransform>(RectOf(strike));
    word->m_StrikeImage = Handle<Image>(strikeImage);
    word->m_TurntableParent = Handle<RectTransform>(RectOf(wheels));
    word->m_CoinParent = Handle<RectTransform>(RectOf(coins));
}
}  // namespace

void LineWord::RegisterTemplate() {
    Templates::Register<RectTransform>(kTemplatePath, BuildLineWord);
    Templates::Register<RectTransform>(kCoinTemplatePath, BuildCoin);
}

LineWord* LineWord::Create(GameObject* parent) {
    GameObject* go = InstantiateUi(kTemplatePath, parent, BuildLineWord);
    return go ? go->GetComponent<LineWord>() : nullptr;
}

void LineWord::OnDestroy() {
    m_Pop.Kill();
}

int LineWord::CoinCount() const {
    // Includes the coin the template puts in the holder, so an entry without a coin reward reports
    // 1, not 0.
    return m_CoinParent ? int(m_CoinParent->GetGameObject()->ChildCount()) : 0;
}

// Call it once per entry: each call adds coins to the holder, or another wheel, to what is already
// there. Returns the unscaled content width, or 0 when a template part is missing.
float LineWord::CheckNeedSpace(const std::string& answer, AnswerReward reward) {
    m_Answer = answer;
    m_Reward = reward;
    if (!m_Text || !m_TurntableParent || !m_CoinParent) return 0;
    GameObject* wheels = m_TurntableParent->GetGameObject();
    GameObject* coins = m_CoinParent->GetGameObject();
    float width = 0;
    if (reward == AnswerReward::LuckyPlate) {
        wheels->SetActive(true);
        coins->SetActive(false);
        m_Turntable = Handle<Turntable>(Turntable::Create(wheels));
        m_Text->SetText(answer);
        const float label = m_Text->PreferredWidth();
        width = label + kWheelRoom;
        PlaceContent(label, width);
    } else if (reward == AnswerReward::Coin) {
        wheels->SetActive(false);
        coins->SetActive(true);
        const int n = ExtensionMethod::Utf16Length(answer);
        // With the template's coin this makes one coin for each letter after the first: five
        // letters give 3 + 1 = 4 coins.
        for (int i = 0; i < n - 2; ++i) MakeCoin(coins);
        m_Text->SetText(FirstLetter(answer));
        // The first letter gets a square as wide as the line is high.
        const float letter = m_Text->PreferredHeight();
        width = float(n - 1) * kCoinSide + float(n - 2) * kCoinGap + letter;
        PlaceContent(letter, width);
    } else {
        wheels->SetActive(false);
        coins->SetActive(false);
        m_Text->SetText(answer);
        width = m_Text->PreferredWidth();
        PlaceContent(width, width);
    }
    return width;
}

void LineWord::PlaceContent(float labelWidth, float contentWidth) {
    // Content is centred on zero: a letter 100 wide in a content width of 500 gives left = -250,
    // the label's centre at -200 and the coins from -150 on, 400 wide.
    const float left = -contentWidth / 2;
    if (auto* label = m_Text->rectTransform()) {
        label->SetSizeDelta({labelWidth, kHeight});
        label->SetAnchoredPosition({left + labelWidth / 2, label->AnchoredPosition().y});
    }
    if (m_Reward == AnswerReward::LuckyPlate)
        // Reaching a little into the entry's outline keeps the wheel clear of the word's last letter.
        m_TurntableParent->SetAnchoredPosition({contentWidth / 2 - kWheelRoom / 2 + kWheelNudge, 4});
    if (m_Reward == AnswerReward::Coin) {
        const float coins = contentWidth - labelWidth;
        m_CoinParent->SetSizeDelta({coins, kCoinSide});
        m_CoinParent->SetAnchoredPosition({left + labelWidth, 4});
    }
}

void LineWord::Refresh(const AnswerHistory* answerHistory, Vec2 size, float scale) {
    // The record is kept by pointer, so it must outlive the entry's use of it; UpdateState and
    // FindAnswer read its current flags each time.
    m_AnswerHistory = answerHistory;
    if (m_Turntable) m_Turntable->Init(scale);
    // The root takes the scaled size and the scaler the full size at that scale, so both cover the
    // same area: 400 by 150 at 0.5 gives a root of 200 by 75.
    if (m_Rect) m_Rect->SetSizeDelta({size.x * scale, size.y * scale});
    if (m_Scaler) {
        m_Scaler->SetSizeDelta(size);
        m_Scaler->SetLocalScale({scale, scale, 1});
    }
    UpdateState();
    // FindAnswer tests whether these holders are active, so hiding them here also keeps the reward
    // from being paid again.
    if (answerHistory && answerHistory->m_IsShow) {
        // A reward is paid once: a word found before shows none.
        if (m_TurntableParent) m_TurntableParent->GetGameObject()->SetActive(false);
        if (m_CoinParent) m_CoinParent->GetGameObject()->SetActive(false);
    }
}

void LineWord::UpdateState() {
    if (!m_Text) return;
    const bool found = m_AnswerHistory && m_AnswerHistory->m_IsShow;
    const bool revealed = m_AnswerHistory && m_AnswerHistory->m_IsHint;
    if (m_Background) m_Background->GetGameObject()->SetActive(!found && revealed);
    // While the coins fly only the colour changes, since the full word would lie across coins not
    // yet launched.
    if (found && m_HoldWord) {
        m_Text->SetColor(kFoundColor);
    } else if (found) {
        m_Text->SetText(m_Answer);
        m_Text->SetColor(kFoundColor);
        // The whole word, centred in the entry: the reward beside it is on its way or gone.
        if (auto* label = m_Text->rectTransform()) {
            label->SetSizeDelta({m_Text->PreferredWidth(), kHeight});
            label->SetAnchoredPosition({0, label->AnchoredPosition().y});
        }
        ShowStrike(false);
    } else if (revealed) {
        if (m_Background) m_Background->SetColor(ColorOf(m_AnswerHistory, kNoColour));
        m_Text->SetColor(CapsulePalette::LitInk());
    } else {
        m_Text->SetColor(kToFindColor);
    }
    if ((!found || m_HoldWord) && m_Strike) m_Strike->GetGameObject()->SetActive(false);
}

void LineWord::ShowStrike(bool animate) {
    if (!m_Strike || !m_Text) return;
    // A stroke still being drawn would keep changing the width set below; it is found by its
    // target, the strike's rect.
    TweenManager::Instance().Kill(static_cast<const void*>(m_Strike.Get()));
    // Measures the label as it stands and assumes it is centred, so UpdateState has to set the
    // whole word first. A word 200 wide gives a line of 220 starting at -110.
    const float word = m_Text->PreferredWidth() + 2 * kStrikeOverhang;
    m_Strike->SetAnchoredPosition({-word / 2, m_Strike->AnchoredPosition().y});
    if (m_StrikeImage) m_StrikeImage->SetColor(ColorOf(m_AnswerHistory, kNoColour).WithAlpha(kStrikeAlpha));
    m_Strike->GetGameObject()->SetActive(true);
    if (!animate) {
        m_Strike->SetSizeDelta({word, kStrikeHeight});
        return;
    }
    // Drawn from left to right, like a pen crossing the word off.
    m_Strike->SetSizeDelta({0, kStrikeHeight});
    Handle<RectTransform> strike = m_Strike;
    Tweens::To([strike] { return strike ? strike->SizeDelta().x : 0.f; },
               [strike](float w) {
                   if (strike) strike->SetSizeDelta({w, kStrikeHeight});
               },
               word, kStrikeSeconds)
        .SetEase(Ease::OutQuad)
        .SetTarget(static_cast<const void*>(strike.Get()))
        .SetLink([strike] { return bool(strike); });
}

void LineWord::ShowTurntable(Vec3 centerPos, LuckyPlateButton* luckyPlateBtn) {
    if (!m_Turntable || !m_TurntableParent || !m_TurntableParent->GetGameObject()->ActiveSelf()) return;
    m_CenterPos = centerPos;
    m_LuckyPlateBtn = Handle<LuckyPlateButton>(luckyPlateBtn);
    m_Turntable->Show(kWheelShowSeconds);
    PlayEffect("encourage_show");
}

void LineWord::ShowCoinsReward(MoneyButton* moneyButton) {
    // Only notes the target; FindAnswer starts the flight. Without a button the coins are hidden
    // and no money is added.
    m_MoneyButton = Handle<MoneyButton>(moneyButton);
}

// The caller marks the record found beforehand; otherwise no coins are paid and neither the line
// nor the pop plays.
void LineWord::FindAnswer() {
    const bool found = m_AnswerHistory && m_AnswerHistory->m_IsShow;
    const bool wheel = m_Turntable && m_TurntableParent && m_TurntableParent->GetGameObject()->ActiveSelf();
    // Coins already on their way are not paid again.
    const bool coins = m_CoinParent && m_CoinParent->GetGameObject()->ActiveSelf() && !m_CoinsLaunched;
    if (wheel) {
        m_TurntableParent->GetGameObject()->SetParent(m_Scaler->GetGameObject(), true);
        if (m_LuckyPlateBtn) {
            PlayEffect("coin_collect_start");
            // The flight may outlast the entry; the handle then turns the callback into a no-op.
            Handle<LineWord> self(this);
            m_Turntable->Find(m_CenterPos, m_LuckyPlateBtn->GetTransform()->Position(), kWheelFlySeconds,
                              [self] {
                                  if (self) self->PayWheel();
                              });
        } else if (found) {
            // Nowhere to fly: the wheel would sit on the centred word.
            m_TurntableParent->GetGameObject()->SetActive(false);
        }
    } else if (coins) {
        m_CoinParent->GetGameObject()->SetParent(m_Scaler->GetGameObject(), true);
        // The coins keep their places while they fly off one by one.
        if (auto* grid = m_CoinParent->GetGameObject()->GetComponent<GridLayoutGroup>())
            grid->SetEnabled(false);
        if (m_MoneyButton && found) {
            // The whole word takes the coins' place once they have lifted off.
            m_HoldWord = true;
            // Set before the coroutine starts, so another FindAnswer during the flight does not
            // pay the coins twice.
            m_CoinsLaunched = true;
            StartCoroutine(PlayCoinsFly());
        } else if (found) {
            m_CoinParent->GetGameObject()->SetActive(false);
        }
    }
    UpdateState();
    if (!found) return;
    if (!m_HoldWord) ShowStrike(true);
    // A little pop as the letters land.
    m_Pop.Kill();
    if (m_Rect) {
        // A pop cut short may leave an odd scale; starting from one keeps the punch from settling
        // there.
        m_Rect->SetLocalScale(Vec3::One());
        m_Pop = Sequence::Create();
        m_Pop.Append(DOPunchScale(m_Rect, {0.18f, 0.18f, 0}, 0.35f, 6, 0.5f));
    }
}

void LineWord::PayWheel() {
    PlayerDataModule::Instance().AddLuckyPlateNum(1, false);
    if (m_LuckyPlateBtn) m_LuckyPlateBtn->PlayLuckyAni(false);
    if (m_Turntable) Object::Destroy(m_Turntable->GetGameObject());
    // Cleared right away so that a later FindAnswer finds no wheel to fly and pay again.
    m_Turntable.Reset();
}

Routine LineWord::PlayCoinsFly() {
    if (!m_CoinParent || !m_MoneyButton) {
        m_HoldWord = false;
        UpdateState();
        co_return;
    }
    // Each coin is destroyed as it lands, possibly while later ones still wait, so the children
    // are noted up front as handles instead of being looked up by index.
    std::vector<Handle<Transform>> coins;
    GameObject* holder = m_CoinParent->GetGameObject();
    for (size_t i = 0; i < holder->ChildCount(); ++i) coins.emplace_back(holder->Child(i)->GetTransform());
    const int k = int(coins.size());
    // The full sum is booked before the first wait, so it does not depend on the animation running
    // to its end.
    PlayerDataModule::Instance().UpdateMoney(k, false);
    PlayEffect("coin_collect_start");
    const Transform* icon =
        m_MoneyButton->CoinIconTrf ? m_MoneyButton->CoinIconTrf.Get() : m_MoneyButton->GetTransform();
    const Vec3 t = icon->Position();
    // Starts with the last coin, so the row empties towards the first letter. Four coins take
    // three intervals, as none follows the final launch.
    for (int i = k - 1; i >= 0; --i) {
        Handle<Transform> coin = coins[size_t(i)];
        if (coin) {
            const Vec3 p = coin->Position();
            // The coin first rises, then swings in level with the icon: from (0, 0) to (300, 600)
            // the points between are (0, 200) and (200, 600).
            const Vec3 c1{p.x, p.y + (t.y - p.y) / 3, 0};
            const Vec3 c2{t.x - (t.x - p.x) / 3, t.y, 0};
            Sequence fly = Sequence::Create();
            fly.Append(DOPath(coin, c1, c2, t, kCoinFlySeconds))
                .Join(DOScale(coin, kCoinFlyScale, kCoinFlySeconds))
                .AppendCallback([coin] {
                    PlayEffect("coin_collect");
                    if (coin) Object::Destroy(coin->GetGameObject());
                });
        }
        if (i > 0) co_await WaitForSeconds(kCoinInterval);
    }
    co_await WaitForSeconds(kRevealDelay);
    // The hold ends before UpdateState, which would otherwise keep the single letter, and the line
    // comes last because it measures the whole word.
    m_HoldWord = false;
    UpdateState();
    ShowStrike(true);
    // kRefreshDelay counts from the last launch, so the part already waited is taken off.
    co_await WaitForSeconds(kRefreshDelay - kRevealDelay);
    EventManager::Instance().TriggerEvent(EventName::UI_EVENT_REFRESH_MONEY_NUM);
}

}  // namespace ws
