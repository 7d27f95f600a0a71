/*
 * Collects coins in the player data and pays them out after a rewarded video. The stored total and
 * the displayed number are kept apart: AddPiggyBankCoins stores at once and notes where the
 * display starts, then ShowAddCoinsNum raises the display as each coin arrives, so they must be
 * called in that order. A press asks for a video, and one watched to the end starts the payout. If
 * no video is ready, m_IsLoadingAd remembers the press until the ad event arrives. The object is
 * active as long as the stored total is above zero.
 */
#include "cash/PiggyBank.h"

#include <algorithm>
#include <cmath>

#include "ads/AdsWrapper.h"
#include "audio/AudioModule.h"
#include "cash/AddCoinInfo.h"
#include "cash/RewardVideo.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "player/PlayerDataModule.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;

PiggyBank* PiggyBank::Build(GameObject* parent) {
    GameObject* go = MakeButton("PiggyBank", parent, "Textures/skins/theme_5/CommonCircleBtn.png", "", 0,
                                {0.5f, 1}, kRestPosition, {190, 198});
    if (!go) return nullptr;
    go->GetTransform()->SetLocalScale(Vec3::One() * kRestScale);
    GameObject* light = MakeRect("Light", go, {0.5f, 0.5f}, {0, 0}, {320, 320});
    AddImage(light, "Textures/icons/reward_glow.png")->SetRaycastTarget(false);
    // First among the children, so the glow lies behind the picture and the amount.
    light->SetAsFirstSibling();
    light->SetActive(false);
    GameObject* picture = MakeRect("Piggy", go, {0.5f, 0.5f}, {0, 22}, {136, 136});
    Image* image = AddImage(picture, "Textures/icons/piggy_bank.png");
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    GameObject* label = MakeRect("Amount", go, {0.5f, 0}, {0, 40}, {200, 60});
    AddImage(label, "Textures/skins/theme_4/CommonFilletBtn.png")->SetRaycastTarget(false);
    GameObject* labelText = MakeStretch("Text", label, 0, 0, 0, 6);
    Text* text =
        AddText(labelText, "+0", 36, Color::White(), TextAnchor::MiddleCenter, "Fonts/Lato-Black.ttf");
    text->SetRaycastTarget(false);
    // Sits at the same spot as the amount label, because PlayVideo blanks the text and shows this
    // in its place.
    GameObject* loading = MakeRect("LoadAd", go, {0.5f, 0}, {0, 40}, {54, 54});
    AddImage(loading, "Textures/icons/shuffle.png")->SetRaycastTarget(false);
    loading->SetActive(false);

    auto* bank = go->AddComponent<PiggyBank>();
    bank->m_Rect = Handle<RectTransform>(RectOf(go));
    bank->m_PiggyBankBtn = Handle<ButtonTouchEffect>(go->GetComponent<ButtonTouchEffect>());
    bank->m_PiggyBankText = Handle<Text>(text);
    bank->m_LightObj = Handle<GameObject>(light);
    bank->m_PiggyBankImage = Handle<Image>(image);
    bank->m_loadAd = Handle<GameObject>(loading);
    bank->m_CoinParent = Handle<RectTransform>(RectOf(picture));
    return bank;
}

std::string PiggyBank::AmountText(int coins) {
    // The word replaces the number from kCapacity on; below it, 35 coins read "+35".
    return coins >= kCapacity ? std::string("FULL") : "+" + std::to_string(coins);
}

void PiggyBank::Start() {
    Handle<PiggyBank> self(this);
    if (m_PiggyBankBtn)
        m_PiggyBankBtn->AddListener([self] {
            if (self) self->OnClickPiggyBank();
        });
    // -1 asks for the stored count, which replaces the template's "+0".
    UpdateCoinsNum(-1);
    UpdateActive();
    if (m_loadAd) {
        Handle<Transform> spinner(m_loadAd->GetTransform());
        // A full turn ends at the angle it began with, so restarting it at linear speed shows no
        // jump. It loops without end until OnDestroy kills it.
        m_Spin = DOLocalRotate(spinner, {0, 0, -360}, 1.5f, RotateMode::FastBeyond360)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Restart);
    }
}

void PiggyBank::OnEnable() {
    EventManager::Instance().RegisterEvent(AdsWrapper::ADS_VIDEO_LOAD_READY,
                                           EventDelegateCallback::Of(this, &PiggyBank::AutoPlayPiggyBankAd));
    // Lets OnDisable remove the handler once for each registration.
    m_Subscribed = true;
}

void PiggyBank::OnDisable() {
    if (!m_Subscribed || !EventManager::CheckInstance()) return;
    EventManager::Instance().RemoveEvent(AdsWrapper::ADS_VIDEO_LOAD_READY,
                                         EventDelegateCallback::Of(this, &PiggyBank::AutoPlayPiggyBankAd));
    m_Subscribed = false;
}

void PiggyBank::OnDestroy() {
    m_Spin.Kill();
    m_Glow.Kill();
    m_Payout.Kill();
}

void PiggyBank::AddPiggyBankCoins(int coinsNum) {
    PlayerDataModule& data = PlayerDataModule::Instance();
    const int stored = data.PiggyBankCoins();
    // The count before the addition. With 10 stored and 5 added, storage goes to 15 while the
    // display starts its climb at 10.
    m_ShowCoinsValue = float(stored);
    // A negative amount counts as 0 and the total stops at kCapacity; what exceeds it is dropped.
    if (stored < kCapacity) data.SetPiggyBankCoins(std::min(stored + std::max(coinsNum, 0), kCapacity));
    // The first coins make an empty, hidden bank appear.
    UpdateActive();
}

void PiggyBank::PlayLight() {
    if (!m_PiggyBankImage) return;
    m_Glow.Kill();
    Handle<Transform> picture(m_PiggyBankImage->GetTransform());
    // A punch killed halfway leaves the picture at some other scale. Resetting it keeps quick hits
    // from building on each other and changing its size for good.
    picture->SetLocalScale(Vec3::One());
    m_Glow = DOPunchScale(picture, Vec3::One() * 0.18f, 0.25f);
}

void PiggyBank::ShowAddCoinsNum(RectTransform* coinObj, float addNum) {
    // Nothing to add: the display just settles on the stored count.
    if (addNum <= 0) {
        UpdateCoinsNum(-1);
        return;
    }
    if (m_ShowCoinsValue < float(kCapacity)) {
        AudioModule::Instance().PlayAudioEffect("coin_collect");
        // The arriving coin is used up here, so the caller must not touch it afterwards.
        if (coinObj) Object::Destroy(coinObj->GetGameObject());
        PlayLight();
        // Kept as a float so a coin may stand for a fraction. If 5 coins arrive as two objects of
        // 2.5 each, a display of 10 goes to 12.5, shown as 13, and then to 15.
        m_ShowCoinsValue = std::min(m_ShowCoinsValue + addNum, float(kCapacity));
        UpdateCoinsNum(int(std::lround(m_ShowCoinsValue)));
        return;
    }
    // Full on display: the coin bounces off and fades.
    AudioModule::Instance().PlayAudioEffect("CollectFail");
    if (!coinObj || !m_CoinParent) return;
    // Moved under the picture first, because the jump below works in local coordinates and should
    // end to the lower right of the bank.
    coinObj->GetGameObject()->SetParent(m_CoinParent->GetGameObject(), true);
    Handle<RectTransform> coin(coinObj);
    Handle<Transform> coinT(coinObj);
    Sequence bounce = Sequence::Create();
    bounce.Append(DOLocalJump(coinT, Vec3{200, -100, 0}, 100, 1, 0.3f));
    if (Image* image = coinObj->GetGameObject()->GetComponent<Image>())
        bounce.Append(DOFade(Handle<Image>(image), 0.f, 0.5f));
    // Appended whether or not there was an image to fade, so the coin is removed in both cases.
    bounce.AppendCallback([coin] {
        if (coin) Object::Destroy(coin->GetGameObject());
    });
}

void PiggyBank::UpdateCoinsNum(int num) {
    if (num == -1) num = PlayerDataModule::Instance().PiggyBankCoins();
    m_ShowCoinsNum = num;
    // Judged by the number on display and not by the stored one, so the glow waits until the last
    // arriving coin has filled the bank.
    const bool full = num >= kCapacity;
    if (m_PiggyBankText) m_PiggyBankText->SetText(AmountText(num));
    if (m_LightObj) m_LightObj->SetActive(full);
    // The full bank glows warm; the glow is the bank's "full" material.
    if (m_PiggyBankImage) m_PiggyBankImage->SetColor(full ? Color{1, 0.95f, 0.7f, 1} : Color::White());
}

void PiggyBank::UpdateActive() {
    // Goes by the stored count, which may be ahead of the display while coins are still on their
    // way.
    GetGameObject()->SetActive(PlayerDataModule::Instance().PiggyBankCoins() > 0);
}

void PiggyBank::PlayVideo() {
    Handle<PiggyBank> self(this);
    // The result says whether a video was started; the reward comes separately through the
    // callback, and a video that was not watched pays nothing.
    const bool shown = RewardVideo::Show(kPlacement, [self](bool watched) {
        if (watched && self) self->AddCoins();
    });
    if (shown) {
        m_IsLoadingAd = false;
        return;
    }
    // No video yet: wait for one, showing that it loads.
    if (!m_IsLoadingAd) {
        if (m_PiggyBankText) m_PiggyBankText->SetText("");
        if (m_loadAd) m_loadAd->SetActive(true);
    }
    m_IsLoadingAd = true;
}

void PiggyBank::OnClickPiggyBank() {
    // An empty bank has nothing to pay, and a press during a payout must not start another video.
    if (PlayerDataModule::Instance().PiggyBankCoins() <= 0 || m_Paying) return;
    PlayVideo();
}

void PiggyBank::AutoPlayPiggyBankAd(const EventInfo&) {
    // A video that becomes ready plays by itself only if the player had asked for one and the bank
    // is in view.
    if (!GetGameObject()->ActiveInHierarchy() || !m_IsLoadingAd) return;
    // Cleared before the new attempt; PlayVideo sets it again if there is still no video.
    m_IsLoadingAd = false;
    PlayVideo();
}

void PiggyBank::AddCoins() {
    if (m_Paying || !m_Rect) return;
    // Held until the sequence ends, so a second reward cannot start a payout of the same coins.
    m_Paying = true;
    if (m_PiggyBankBtn) m_PiggyBankBtn->ControllerBtnEnable(false);
    Handle<PiggyBank> self(this);
    m_Payout.Kill();
    m_Payout = Sequence::Create();
    // The bank moves and grows together for one second, and the coins are paid when both are done.
    m_Payout.Append(DOAnchorPos(m_Rect, kPayoutPosition, 1.f))
        .Join(DOScale(Handle<Transform>(m_Rect), 1.2f, 1.f))
        .AppendCallback([self] {
            if (!self) return;
            PlayerDataModule& data = PlayerDataModule::Instance();
            // The count is read after the move, so coins added meanwhile are paid too. This has to
            // precede both the reset to 0 and the return to the rest position, since the event
            // carries the amount and the place the coins spring from.
            EventManager::Instance().TriggerEvent(
                EventName::UI_EVENT_COIN_ANIMATION,
                AddCoinInfo(self->GetTransform()->Position(), data.PiggyBankCoins()));
            data.SetPiggyBankCoins(0);
            if (self->m_loadAd) self->m_loadAd->SetActive(false);
            self->UpdateCoinsNum(-1);
            self->m_Paying = false;
            self->m_Rect->SetAnchoredPosition(kRestPosition);
            self->m_Rect->SetLocalScale(Vec3::One() * kRestScale);
            if (self->m_PiggyBankBtn) self->m_PiggyBankBtn->ControllerBtnEnable(true);
            // Comes last because the stored count is now 0 and this hides the bank; by then its
            // place, scale and button are ready for the next coins.
            self->UpdateActive();
        });
}

}  // namespace ws
