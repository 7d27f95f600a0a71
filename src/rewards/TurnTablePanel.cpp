/*
 * Runs the lucky-wheel dialog from the first spin to closing. StartRotate draws the prize before
 * the wheel moves and turns the wheel to that prize's segment; OnRotateFinish then shows it, and
 * the player collects it, multiplies it by video or closes. The prize waits in m_RewardInfo until
 * AddReward pays and clears it, so collecting and then closing can't pay twice. One sequence moves
 * the wheel and another the overlay, and each is killed before it is rebuilt. Delayed callbacks
 * test a Handle to the panel, since the dialog may be gone by then.
 */
#include "rewards/TurnTablePanel.h"

#include <cmath>

#include "analytics/AnalyticsManager.h"
#include "audio/AudioModule.h"
#include "cash/AddCoinInfo.h"
#include "cash/RewardVideo.h"
#include "dialogs/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "player/GameDefine.h"
#include "player/PlayerDataModule.h"
#include "rewards/TurntableItem.h"
#include "rewards/TurntableNeedle.h"
#include "widgets/ButtonTouchEffect.h"

namespace ws {
using namespace engine;

namespace {
void Send(AnalyticsEvents e) {
    AnalyticsManager::Instance().SendEvent(e);
}
}  // namespace

std::string TurnTablePanel::SpinAgainText(int left) {
    return "SPIN AGAIN(" + std::to_string(left) + "/" + std::to_string(SpinAgainAllCount) + ")";
}

void TurnTablePanel::Start() {
    Handle<TurnTablePanel> self(this);
    // Skips a button the template left unset; taking the action as a member pointer lets one
    // lambda serve all five buttons.
    auto wire = [self](Handle<ButtonTouchEffect>& button, void (TurnTablePanel::*action)()) {
        if (button)
            button->AddListener([self, action] {
                if (self) (self.Get()->*action)();
            });
    };
    wire(SpinAgainButton, &TurnTablePanel::SpinAgainClick);
    wire(RotateButton, &TurnTablePanel::StartRotate);
    wire(WatchAdButton, &TurnTablePanel::DoubledClick);
    wire(ColletTextButton, &TurnTablePanel::CollectTextClick);
    wire(CloseButton, &TurnTablePanel::CloseClick);
    // Hidden by zero scale, because ShowSuccessUI brings it in with a scale tween to 1.
    if (SuccessPan) SuccessPan->SetLocalScale(Vec3{0, 0, 0});
    if (PlateNeedle) PlateNeedle->SetAudioState(false);
    const auto& records = PlayerDataModule::Instance().GetTurntableRewardInfoList();
    // Record i fills segment i, and the shorter of the two lists ends the loop.
    for (size_t i = 0; i < m_TurntableItemList.size() && i < records.size(); ++i)
        if (m_TurntableItemList[i]) m_TurntableItemList[i]->Init(records[i]);
    ShowButtons(true, false, false);
    Send(AnalyticsEvents::Show_LuckyPlate);
}

void TurnTablePanel::Update() {
    if (PlateNeedle) PlateNeedle->Track(m_WheelAngle);
}

// Keeps the angle unwrapped in m_WheelAngle, which the tweens read back and the needle follows;
// during a spin it runs several turns below zero.
void TurnTablePanel::SetWheelAngle(float angle) {
    m_WheelAngle = angle;
    if (RotateObj) RotateObj->SetLocalEulerAngles({0, 0, angle});
}

void TurnTablePanel::ShowButtons(bool spin, bool collect, bool spinAgain) {
    if (RotateButton) RotateButton->GetGameObject()->SetActive(spin);
    if (ColletTextButton) ColletTextButton->GetGameObject()->SetActive(collect);
    if (WatchAdButton) WatchAdButton->GetGameObject()->SetActive(collect);
    if (SpinAgainButton) SpinAgainButton->GetGameObject()->SetActive(spinAgain);
}

void TurnTablePanel::StopMoneyGlow() {
    if (TurntableMoneyItem) TurntableMoneyItem->StopMoneyAnim();
}

void TurnTablePanel::PlayMoneyGlow() {
    if (TurntableMoneyItem) TurntableMoneyItem->PlayMoneyAnim();
}

void TurnTablePanel::StartRotate() {
    Send(AnalyticsEvents::Click_LuckyPlate_SpinBtn);
    // A second press during a spin must not draw another prize over the pending one.
    if (m_State == PlateState::Rotate) return;
    StopMoneyGlow();
    if (RotateButton) RotateButton->ControllerBtnEnable(false);
    // Only the first spin of an opening spends the token; the spins again are paid by video.
    if (m_SpinAgainCount == SpinAgainAllCount)
        EventManager::Instance().TriggerEvent(EventName::GAME_TRUNTABLE_SPIN);
    m_RewardInfo = PlayerDataModule::Instance().GetRewardInfo(RewardType::From::TurntableReward);
    // Segment i sits 45 * i degrees counter-clockwise from the top, so turning the wheel to -45 *
    // i brings it under the needle. Index 2 gives an Angle between -107.5 and -72.5. With no prize
    // the wheel still turns, to segment 0.
    SelectIndex = m_RewardInfo ? m_RewardInfo->Index : 0;
    // Within the segment: its centre +-22.5 degrees less a 5 degree margin from the pegs.
    Angle = Random::Range(-45.f * float(SelectIndex) - 17.5f, -45.f * float(SelectIndex) + 17.5f);
    m_State = PlateState::Rotate;
    if (PlateNeedle) PlateNeedle->SetAudioState(true);
    const int turns = Random::Range(4, 8);
    // Brings the resting angle into 0..360 without moving the picture: -1890 becomes 270. Left at
    // -1890, a next spin of four turns, to -1440, would run backwards.
    const float start = std::fmod(std::fmod(m_WheelAngle, 360.f) + 360.f, 360.f);
    const float spinUp = -360.f * float(turns);
    const float target = Angle - 360.f * float(turns);
    Handle<TurnTablePanel> self(this);
    auto angle = [self] { return self ? self->m_WheelAngle : 0.f; };
    auto setAngle = [self](float a) {
        if (self) self->SetWheelAngle(a);
    };
    SetWheelAngle(start);
    m_RotateSequence.Kill();
    m_RotateSequence = Sequence::Create();
    // Two legs: 1.5 s speeding up to a whole number of turns, then 2 s slowing to the prize. With
    // 5 turns and Angle -90 the first ends at -1800 and the second at -1890.
    m_RotateSequence.Append(Tweens::To(angle, setAngle, spinUp, 1.5f).SetEase(Ease::InQuint))
        .AppendCallback([self] {
            // The first leg ends on a multiple of 360, so this jump to 0 can't be seen, and it
            // gives the second leg its full run of turns.
            if (self) self->SetWheelAngle(0);
        })
        .Append(Tweens::To(angle, setAngle, target, 2.f).SetEase(Ease::OutQuint))
        .AppendCallback([self] {
            if (self) self->OnRotateFinish();
        });
}

void TurnTablePanel::OnRotateFinish() {
    StopMoneyGlow();
    m_State = PlateState::End;
    if (PlateNeedle) PlateNeedle->SetAudioState(false);
    ShowButtons(false, true, false);
    // Undoes the disabling in StartRotate while the button is hidden.
    if (RotateButton) RotateButton->ControllerBtnEnable(true);
    if (RateText && m_RewardInfo) RateText->SetText("x" + std::to_string(m_RewardInfo->Rate));
    ShowSuccessUI();
}

// The prize's size as it stands now: Count 50 with Rate 3 is 50, or 150 once m_IsRate is set. It
// is 0 with no prize pending.
int TurnTablePanel::Amount() const {
    if (!m_RewardInfo) return 0;
    return m_IsRate ? m_RewardInfo->Count * m_RewardInfo->Rate : m_RewardInfo->Count;
}

void TurnTablePanel::ShowSuccessUI() {
    AudioModule::Instance().PlayAudioEffect("daily_rewardbox_reward_show");
    const RewardType::Type type = m_RewardInfo ? m_RewardInfo->Type : RewardType::Type::Coin;
    if (m_CoinsImage) m_CoinsImage->SetActive(type == RewardType::Type::Coin);
    if (m_HintLetterImage) m_HintLetterImage->SetActive(type == RewardType::Type::HintLetter);
    if (m_WinnowerImage) m_WinnowerImage->SetActive(type == RewardType::Type::Winnower);
    if (m_RocketImage) m_RocketImage->SetActive(type == RewardType::Type::Rocket);
    if (SuccessText) SuccessText->SetText("+" + std::to_string(Amount()));
    m_PanelSequence.Kill();
    m_PanelSequence = Sequence::Create();
    // Wheel and hub are separate objects, so both shrink by their own tween while the prize grows
    // in their place, all within 0.4 s.
    if (RotateObj) m_PanelSequence.Join(DOScale(RotateObj, 0.f, 0.4f));
    if (CenterImage) m_PanelSequence.Join(DOScale(CenterImage, 0.f, 0.4f));
    if (SuccessPan) m_PanelSequence.Join(DOScale(SuccessPan, 1.f, 0.4f).SetEase(Ease::OutBack));
}

void TurnTablePanel::DoubledClick() {
    Send(AnalyticsEvents::Click_LuckyPlate_VideoMultipleBtn);
    Handle<TurnTablePanel> self(this);
    // The video's answer can come after the dialog has closed, hence the test of the handle as
    // well as of the result.
    const bool shown = RewardVideo::Show(kPlacement, [self](bool watched) {
        if (watched && self) self->OnDoubledSuccess();
    });
    if (!shown) UIManager::Instance().ShowMessage(GameDefine::NoAdsNotification);
}

void TurnTablePanel::OnDoubledSuccess() {
    // The rate applies once per prize, and not at all after the prize has been paid.
    if (m_IsRate || !m_RewardInfo) return;
    // Set before the animation, so closing while it plays already pays the multiplied amount.
    m_IsRate = true;
    // Both buttons stay disabled until the animation ends, because it collects the prize by
    // itself.
    if (WatchAdButton) WatchAdButton->ControllerBtnEnable(false);
    if (ColletTextButton) ColletTextButton->ControllerBtnEnable(false);
    Handle<TurnTablePanel> self(this);
    Handle<Text> text = SuccessText;
    m_PanelSequence.Kill();
    m_PanelSequence = Sequence::Create();
    if (text) m_PanelSequence.Append(DOFade(text, 0.f, 0.4f));
    // The text changes while it is faded out, then comes back at double size and shrinks to
    // normal.
    m_PanelSequence.AppendCallback([self, text] {
        if (!self) return;
        AudioModule::Instance().PlayAudioEffect("daily_rewardbox_reward_show");
        if (!text) return;
        text->SetText("+" + std::to_string(self->Amount()));
        text->GetTransform()->SetLocalScale(Vec3::One() * 2.f);
    });
    if (text)
        m_PanelSequence.Append(DOFade(text, 1.f, 0.1f))
            .Join(DOScale(Handle<Transform>(text->GetTransform()), 1.f, 0.4f).SetEase(Ease::InOutBack));
    // Holds the new amount for 0.8 s and then collects. The buttons are enabled first because the
    // next spin uses them again.
    m_PanelSequence.AppendInterval(0.8f).AppendCallback([self] {
        if (!self) return;
        if (self->WatchAdButton) self->WatchAdButton->ControllerBtnEnable(true);
        if (self->ColletTextButton) self->ColletTextButton->ControllerBtnEnable(true);
        self->CollectTextClick();
    });
}

// Pays the pending prize once; with none pending it does nothing, so CloseClick can call it at any
// time.
void TurnTablePanel::AddReward() {
    if (!m_RewardInfo) return;
    const int amount = Amount();
    const RewardType::Type type = m_RewardInfo->Type;
    if (type == RewardType::Type::Coin) {
        // The coins fly from the prize picture, or from the origin when there is none.
        Vec3 from = m_CoinsImage ? m_CoinsImage->GetTransform()->Position() : Vec3{};
        EventManager::Instance().TriggerEvent(EventName::UI_EVENT_COIN_ANIMATION, AddCoinInfo(from, amount));
    } else if (auto prop = RewardType::ToPropType(type)) {
        PlayerDataModule::Instance().AddProp(*prop, amount, true);
    }
    // A money prize pays nothing here: cash is only earned by completing levels.
    m_RewardInfo.reset();
    m_IsRate = false;
}

void TurnTablePanel::CollectTextClick() {
    Send(AnalyticsEvents::Click_LuckyPlate_CollectBtn);
    // A prize is collected here only after the wheel has stopped.
    if (m_State != PlateState::End) return;
    AddReward();
    // With no spins left the dialog closes. CloseClick calls AddReward again, which finds nothing
    // to pay.
    if (m_SpinAgainCount <= 0) {
        CloseClick();
        return;
    }
    if (m_SpinAgainLabel) m_SpinAgainLabel->SetText(SpinAgainText(m_SpinAgainCount));
    ShowButtons(false, false, true);
    Handle<TurnTablePanel> self(this);
    // Reverses ShowSuccessUI: wheel and hub grow back as the prize shrinks, and the money segment
    // glows once they are in place.
    m_PanelSequence.Kill();
    m_PanelSequence = Sequence::Create();
    if (RotateObj) m_PanelSequence.Join(DOScale(RotateObj, 1.f, 0.3f));
    if (CenterImage) m_PanelSequence.Join(DOScale(CenterImage, 1.f, 0.3f));
    if (SuccessPan) m_PanelSequence.Join(DOScale(SuccessPan, 0.f, 0.3f));
    m_PanelSequence.AppendCallback([self] {
        if (self) self->PlayMoneyGlow();
    });
}

void TurnTablePanel::SpinAgainClick() {
    Send(AnalyticsEvents::Click_LuckyPlate_VideoSpinBtn);
    Handle<TurnTablePanel> self(this);
    const bool shown = RewardVideo::Show(kPlacement, [self](bool watched) {
        if (watched && self) self->OnSpinAgainSuccess();
    });
    if (!shown) UIManager::Instance().ShowMessage(GameDefine::NoAdsNotification);
}

void TurnTablePanel::OnSpinAgainSuccess() {
    if (m_SpinAgainCount <= 0) return;
    m_IsRate = false;
    // Must come before StartRotate, which spends a token while the count is still at its full 2.
    // Going to 1 first marks this spin as paid by video.
    --m_SpinAgainCount;
    if (SpinAgainButton) SpinAgainButton->GetGameObject()->SetActive(false);
    StartRotate();
}

void TurnTablePanel::CloseClick() {
    Send(AnalyticsEvents::Click_LuckyPlate_Close);
    AudioModule::Instance().PlayAudioEffect("click");
    StopMoneyGlow();
    AddReward();
    UIManager::Instance().CloseUI(this);
}

void TurnTablePanel::OnCloseOver() {
    // Stops both sequences before announcing the close, so that no later step runs on a closed
    // dialog.
    m_RotateSequence.Kill();
    m_PanelSequence.Kill();
    EventManager::Instance().TriggerEvent(EventName::GAME_TRUNTABLE_CLOSE);
}

}  // namespace ws
