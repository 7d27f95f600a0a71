/*
 * Slides the bonus-word button on and off the screen, animates words flying into it and turns the
 * level's count into piggy bank coins. The count is read from a borrowed LevelHistory, so Init has
 * to come first, and CollectExtraCoins lets go of that record once the last coin has left.
 * Animations run as tween sequences that outlive the call that starts them. Their callbacks
 * therefore hold handles and test them before touching the button, the bank or a flying copy.
 */
#include "puzzle/ExtraWordBtn.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <string>
#include <utility>

#include "cash/PiggyBank.h"
#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "puzzle/LetterCell.h"
#include "puzzle/LevelHistory.h"
#include "widgets/ButtonTouchEffect.h"

namespace ws {
using namespace engine;

namespace {
// Seconds: coins leave 0.2 apart but fly for 0.5, so several are in the air at once.
constexpr float kCoinInterval = 0.2f;
constexpr float kCoinFlight = 0.5f;
constexpr float kLetterFlight = 0.4f;
}  // namespace

// The bank's rect is taken only here, so m_PiggyBank must be set before this runs or the bank will
// not slide in.
void ExtraWordBtn::Awake() {
    m_ExtraWordRect = Handle<RectTransform>(GetGameObject()->TransformAs<RectTransform>());
    if (m_PiggyBank) m_PiggyBankRect = m_PiggyBank->m_Rect;
    // Off-screen before anything starts: the screen's opening (run from its own Start, which may come
    // first) brings both in.
    if (m_ExtraWordRect)
        m_ExtraWordRect->SetAnchoredPosition({m_ExtraWordRect->AnchoredPosition().x, m_ExtraWordAniY});
    if (m_PiggyBankRect)
        m_PiggyBankRect->SetAnchoredPosition({m_PiggyBankAniX, m_PiggyBankRect->AnchoredPosition().y});
}

void ExtraWordBtn::Start() {
    if (m_Btn) m_Btn->AddListener([this] { OnClickExtraBtn(); });
}

// The flights started by ShowFindExtra and CollectExtraCoins have no id and are not stopped here;
// their handle checks cover a button that is gone.
void ExtraWordBtn::OnDestroy() {
    TweenManager::Instance().Kill(kOpenAniId);
    TweenManager::Instance().Kill(kCloseAniId);
    m_Seq.Kill();
}

// Keeps a plain pointer, so the record must outlive its use here or be replaced by another Init.
// Resetting the scale clears a pulse that was cut short.
void ExtraWordBtn::Init(LevelHistory* levelHistory) {
    m_LevelHistory = levelHistory;
    UpdateExtraNum(-1);
    if (m_ShakeRect) m_ShakeRect->SetLocalScale({1, 1, 1});
}

void ExtraWordBtn::UpdateExtraNum(int32_t num) {
    // Any negative number means "read the record", not just -1.
    if (num < 0) num = m_LevelHistory ? int32_t(m_LevelHistory->m_ExtraList.size()) : 0;
    if (m_NumText) m_NumText->SetText(std::to_string(num));
}

// Waits for the delay, then raises the button to its resting height plus the banner inset: 230
// with an inset of 100 ends at 330.
void ExtraWordBtn::ShowEnterAni(float delay, float duration) {
    TweenManager::Instance().Kill(kOpenAniId);
    Sequence seq = Sequence::Create();
    seq.AppendInterval(delay).Append(
        DOAnchorPosY(m_ExtraWordRect, m_ExtraWordDefaultY + m_BottomInset, duration));
    // A bank that is already in place is left out, so it does not replay its entrance. Join starts
    // it together with the button's slide, after the delay.
    if (m_PiggyBankRect && std::fabs(m_PiggyBankRect->AnchoredPosition().x - m_PiggyBankDefaultX) > 0.1f)
        seq.Join(DOAnchorPosX(m_PiggyBankRect, m_PiggyBankDefaultX, duration).SetEase(Ease::OutBack));
    seq.SetId(kOpenAniId);
}

void ExtraWordBtn::ShowExistAni(float delay, float duration, bool piggyBank) {
    TweenManager::Instance().Kill(kCloseAniId);
    Sequence seq = Sequence::Create();
    seq.AppendInterval(delay).Append(DOAnchorPosY(m_ExtraWordRect, m_ExtraWordAniY, duration));
    // The payout passes false here, which leaves the bank in view after the button has gone.
    if (piggyBank) seq.Join(DOAnchorPosX(m_PiggyBankRect, m_PiggyBankAniX, duration).SetEase(Ease::InBack));
    seq.SetId(kCloseAniId);
}

void ExtraWordBtn::ShowExtraRepeat() {
    // Stopping the running pulse keeps quick repeats from fighting over the scale. The new one
    // starts from the current scale and still ends at 1.
    m_Seq.Kill();
    m_Seq = Sequence::Create();
    m_Seq.Append(DOScale(m_ShakeRect, 1.2f, 0.3f)).Append(DOScale(m_ShakeRect, 1.f, 0.3f));
}

void ExtraWordBtn::ShowFindExtra(const std::vector<LetterCell*>& cells) {
    Handle<ExtraWordBtn> self = GetHandle<ExtraWordBtn>();
    // With nowhere to fly to, the count is simply refreshed at once.
    if (!m_EffectRect) {
        UpdateExtraNum(-1);
        return;
    }
    // Read once, so all letters head for the place the target has at this moment.
    const Vec3 target = m_EffectRect->Position();
    Sequence seq = Sequence::Create();
    for (LetterCell* cell : cells) {
        auto* src = cell ? cell->GetGameObject()->TransformAs<RectTransform>() : nullptr;
        if (!src || !cell->m_LetterText) continue;
        // A light copy of the cell: its tile and its letter, at the cell's place and size.
        GameObject* copy =
            GameObject::Create<RectTransform>("FlyingBonusLetter", m_EffectRect->GetGameObject());
        if (!copy) continue;
        auto* rt = copy->TransformAs<RectTransform>();
        rt->SetSizeDelta(src->Size());
        rt->SetPosition(src->Position());
        rt->SetLocalScale(src->LossyScale());
        Image* tile = copy->AddComponent<Image>();
        tile->SetSprite(nullptr);
        // Zero alpha keeps the tile itself invisible; only the letter is seen flying.
        tile->SetColor({1, 1, 1, 0});
        tile->SetRaycastTarget(false);
        GameObject* letter = GameObject::Create<RectTransform>("Letter", copy);
        auto* lrt = letter->TransformAs<RectTransform>();
        // Corner anchors with no extra size make the letter fill its copy.
        lrt->SetAnchors({0, 0}, {1, 1});
        lrt->SetSizeDelta({0, 0});
        Text* text = letter->AddComponent<Text>();
        const Text& label = *cell->m_LetterText;
        text->SetFont(label.GetFont());
        text->SetFontSize(label.FontSize());
        text->SetText(label.GetText());
        text->SetColor(Color::FromRgb(0x8E6CFF));
        text->SetAlignment(label.Alignment());
        text->SetRaycastTarget(false);
        Handle<RectTransform> h(rt);
        Handle<GameObject> go(copy);
        // Everything is inserted at time 0, so the letters fly together and a long word takes no
        // longer than a short one. Each shrinks to half its size and its copy is destroyed at 0.4
        // s, as it arrives.
        seq.Insert(0, DOScale(h, 0.5f * src->LossyScale().x, kLetterFlight))
            .Insert(0, DOMove(h, target, kLetterFlight).SetEase(Ease::InSine))
            .InsertCallback(kLetterFlight, [go] {
                if (go) Object::Destroy(go.Get());
            });
    }
    // Runs after all the flights. The label is reread from the record, so the new word shows only
    // if the caller has added it by then.
    seq.AppendCallback([self] {
        if (!self) return;
        if (self->m_ParticleEffect) self->m_ParticleEffect->Emit(14);
        self->UpdateExtraNum(-1);
    });
}

void ExtraWordBtn::OnClickExtraBtn() {
    if (!m_LevelHistory) return;
    // std::any holds its own copy of the list, so the dialog gets the words as they are at the
    // click.
    UIManager::Instance().ShowUI(UIPath::ExtraWordPanel, {std::any(m_LevelHistory->m_ExtraList)});
}

// Spreads the countdown evenly over at most eight coins and ends at 0. Three words give 2, 1, 0;
// twenty words give eight coins worth 2.5 each and show 18, 15, 12, 10, 8, 5, 2, 0. Zero or fewer
// words give an empty list.
std::vector<int32_t> ExtraWordBtn::FlightCounts(int32_t words) {
    std::vector<int32_t> out;
    if (words <= 0) return out;
    const int32_t coins = std::min(words, kMaxFlyingCoins);
    const double perCoin = double(words) / coins;
    // Halves round to even, so 17.5 shows 18 and 12.5 shows 12.
    for (int32_t i = 0; i < coins; ++i)
        out.push_back(int32_t(std::nearbyint(double(words) - perCoin * (i + 1))));
    return out;
}

// The bank is credited in full before any coin flies, so the payment does not depend on the
// animation finishing.
void ExtraWordBtn::CollectExtraCoins(std::function<void()> callback) {
    const int32_t words = m_LevelHistory ? int32_t(m_LevelHistory->m_ExtraList.size()) : 0;
    // Nothing to pay: the callback runs before this returns and the button stays where it is.
    if (words == 0) {
        if (callback) callback();
        return;
    }
    m_Collecting = true;
    if (m_PiggyBank) m_PiggyBank->AddPiggyBankCoins(kCoinsPerWord * words);

    const std::vector<int32_t> counts = FlightCounts(words);
    // Twenty words make 200 coins, shown as 25 for each of eight flights. The list cannot be empty
    // here, so neither this division nor the size() - 1 below can go wrong.
    const float coinsEach = float(kCoinsPerWord * words) / float(counts.size());
    Handle<ExtraWordBtn> self = GetHandle<ExtraWordBtn>();
    Sequence seq = Sequence::Create();
    for (size_t i = 0; i < counts.size(); ++i) {
        // The count is captured by value because the local list is gone when the callback runs.
        seq.InsertCallback(kCoinInterval * float(i), [self, count = counts[i], coinsEach] {
            if (!self || !self->m_EffectRect) return;
            self->UpdateExtraNum(count);
            GameObject* coin = self->m_CoinPrefab
                                   ? Templates::Instantiate<RectTransform>(
                                         self->m_CoinPrefab, self->m_EffectRect->GetGameObject(), "Coin")
                                   : nullptr;
            PiggyBank* bank = self->m_PiggyBank.Get();
            // Without a coin to fly, the bank still shows its share of the amount.
            if (!coin) {
                if (bank) bank->ShowAddCoinsNum(nullptr, coinsEach);
                return;
            }
            Handle<RectTransform> rt(coin->TransformAs<RectTransform>());
            rt->SetAnchoredPosition({0, 0});
            rt->SetLocalScale({0.8f, 0.8f, 1});
            // Without a bank the coin jumps to its own place and is destroyed on landing.
            RectTransform* holder = bank ? bank->GetCoinParent() : nullptr;
            const Vec3 to = holder ? holder->Position() : rt->Position();
            DOJump(rt, to, 0, 1, kCoinFlight).SetEase(Ease::Linear).OnComplete([self, rt, coinsEach] {
                if (!rt) return;
                // On landing the coin is passed to the bank; if the button or bank has gone
                // meanwhile, it is destroyed here so that it does not stay on screen.
                if (self && self->m_PiggyBank)
                    self->m_PiggyBank->ShowAddCoinsNum(rt.Get(), coinsEach);
                else
                    Object::Destroy(rt->GetGameObject());
            });
        });
    }
    // Moment the last coin leaves: 0.2 * 7 = 1.4 s for eight coins.
    const float last = kCoinInterval * float(counts.size() - 1);
    seq.InsertCallback(last, [self] {
        if (!self) return;
        // Dropping the record makes the label read 0, disables the word list and stops a second
        // payout of the same words until the next Init.
        self->m_LevelHistory = nullptr;
        self->UpdateExtraNum(-1);
    });
    // Fires 0.1 s before the last coin lands, at 1.8 s for eight coins. The collecting flag is
    // cleared first, so the callback already sees the payout as finished. If the button is gone by
    // then, the callback is not called.
    seq.InsertCallback(last + kCoinFlight - 0.1f, [self, callback = std::move(callback)] {
        if (!self) return;
        self->m_Collecting = false;
        if (self->m_PiggyBank) self->m_PiggyBank->ShowAddCoinsNum(nullptr, -1);
        if (callback) callback();
        // Tested again because the callback may have destroyed the button.
        if (self) self->ShowExistAni(0, 0.3f, false);
    });
}

}  // namespace ws
