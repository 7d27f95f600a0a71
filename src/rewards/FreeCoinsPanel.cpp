/*
 * Builds the free-coins dialog and connects its close and watch buttons in Start. WatchAdClick
 * asks for a rewarded video and pays from the callback, by sending an event with the coin amount
 * and start position. The dialog may be gone by the time the video ends, so the callback reaches
 * it only through a handle. Nothing in the payment closes the dialog; that is left to CloseClick.
 */
#include "rewards/FreeCoinsPanel.h"

#include "analytics/AnalyticsManager.h"
#include "audio/AudioModule.h"
#include "cash/AddCoinInfo.h"
#include "cash/RewardVideo.h"
#include "dialogs/DialogFrame.h"
#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "player/GameDefine.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;

namespace {
void BuildFreeCoinsPanel(GameObject& root) {
    // The frame first, so its close button is left for CloseClick to wire.
    DialogFrame frame = MakeDialogFrame(root, "Free Coins", {860, 1100});
    auto* panel = root.AddComponent<FreeCoinsPanel>();
    panel->ShowType = PanelShowType::Largen;
    panel->m_Content = Handle<RectTransform>(RectOf(frame.content));
    panel->CloseButton = Handle<ButtonTouchEffect>(frame.close);
    GameObject* body = frame.body;

    GameObject* line = MakeRow("Message", body, 40, 130);
    Text* message = AddText(line, "Watch a short video\nand get free coins!", 46, DialogInk::Text);
    message->SetLineSpacing(1.1f);

    GameObject* stage = MakeRect("Stage", body, {0.5f, 1}, {0, -370}, {400, 400});
    GameObject* glow = MakeRect("Glow", stage, {0.5f, 0.5f}, {0, 0}, {460, 460});
    AddImage(glow, "Textures/icons/reward_glow.png")->SetRaycastTarget(false);
    Handle<Transform> glowT(glow->GetTransform());
    // A full turn needs FastBeyond360, since -360 degrees ends in the same orientation it starts
    // from. Linear easing hides the seam between loops.
    DOLocalRotate(glowT, {0, 0, -360}, 12.f, RotateMode::FastBeyond360).SetEase(Ease::Linear).SetLoops(-1);
    GameObject* coin = MakeRect("CoinImage", stage, {0.5f, 0.5f}, {0, 0}, {280, 280});
    AddImage(coin, "Textures/icons/coin.png")->SetPreserveAspect(true);
    panel->CoinImage = Handle<GameObject>(coin);

    GameObject* amount = MakeRow("CoinText", body, 580, 120);
    // The amount here is only a starting text; Start replaces it with the one from GameDefine.
    panel->CoinText = Handle<Text>(
        AddText(amount, "+50", 100, DialogInk::Heading, TextAnchor::MiddleCenter, "Fonts/Lato-Black.ttf"));
    GameObject* watch = MakeButton("WatchButton", body, DialogSkin::Action, "Watch Video", 54, {0.5f, 0},
                                   {0, 70}, {520, 160});
    // If the button could not be made, the handle stays empty and Start skips its listener.
    panel->WatchButton =
        Handle<ButtonTouchEffect>(watch ? watch->GetComponent<ButtonTouchEffect>() : nullptr);
}
}  // namespace

void FreeCoinsPanel::Register() {
    UIManager::RegisterUI(UIPath::FreeCoinsPanel, BuildFreeCoinsPanel);
}

void FreeCoinsPanel::Start() {
    Handle<FreeCoinsPanel> self(this);
    if (CloseButton)
        CloseButton->AddListener([self] {
            if (self) self->CloseClick();
        });
    if (WatchButton)
        WatchButton->AddListener([self] {
            if (self) self->WatchAdClick();
        });
    // Uses the same constant that WatchAdClick pays, so the amount promised and the amount paid
    // cannot drift apart.
    if (CoinText) CoinText->SetText("+" + std::to_string(GameDefine::WatchVideoRewardCoinsNum));
    AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Show_FreeCoins);
}

void FreeCoinsPanel::WatchAdClick() {
    Handle<FreeCoinsPanel> self(this);
    // The result says whether a video was shown, not whether it was watched; that arrives
    // separately in the callback. Coins are therefore paid only inside the callback, and a true
    // result here just ends the click.
    const bool shown = RewardVideo::Show(kPlacement, [self](bool watched) {
        // A video that was not watched to the end pays nothing. It is reported with the same event
        // as a video that could not be shown, but without a message to the player.
        if (!watched) {
            AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Click_FreeCoins_WatchAd_Error);
            return;
        }
        AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Click_FreeCoins_WatchAd_Success);
        // Paid even if the dialog has gone meanwhile: the video was watched.
        const Vec3 from = self && self->CoinImage ? self->CoinImage->GetTransform()->Position() : Vec3{};
        EventManager::Instance().TriggerEvent(EventName::UI_EVENT_COIN_ANIMATION,
                                              AddCoinInfo(from, GameDefine::WatchVideoRewardCoinsNum));
    });
    if (shown) return;
    AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Click_FreeCoins_WatchAd_Error);
    // Reached only when no video was shown, so the player learns why the tap had no effect.
    UIManager::Instance().ShowMessage(GameDefine::NoAdsNotification);
}

void FreeCoinsPanel::CloseClick() {
    AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Click_FreeCoins_Close);
    AudioModule::Instance().PlayAudioEffect("click");
    // Closes by path, whereas the panel itself is registered under that same path in Register.
    UIManager::Instance().CloseUI(UIPath::FreeCoinsPanel);
}

}  // namespace ws
