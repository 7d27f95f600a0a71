/*
 * Drives the home screen from its entrance to the moment it hands over to a dialog or the game.
 * Start wires the buttons, subscribes to the event bus, pushes the controls off their places and
 * plays them in; the login event and Start itself both fill in the level, cash and daily data.
 * Movement is relative to where a control stands, so PlayAni and TransitionAni have to alternate,
 * each undoing the offsets of the other. Taps that leave the screen put their real work in
 * TransitionAni's callback, so it happens after the controls have gone.
 */
#include "game/HomeController.h"

#include <string>

#include "ads/AdsWrapper.h"
#include "analytics/AnalyticsManager.h"
#include "audio/AudioModule.h"
#include "cash/GDPRConsent.h"
#include "cash/MoneyButton.h"
#include "daily/DailyProgress.h"
#include "daily/DailyPuzzle.h"
#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "game/GameManager.h"
#include "player/PlayerDataModule.h"
#include "themes/EffectLayerManager.h"
#include "widgets/ButtonTouchEffect.h"

namespace ws {
using engine::Ease;
using engine::Handle;
using engine::RectTransform;

namespace {
constexpr const char* kHomeMusic = "game_background_music_1";

// Moves a control sideways by `dx` from where it stands now.
engine::Tween MoveX(const Handle<RectTransform>& rect, float dx, float seconds, Ease ease) {
    // The target is worked out here, when the tween is made, from the position at that moment. A
    // control that is still sliding would therefore get a target off its resting place.
    if (!rect) return {};
    return engine::DOAnchorPosX(rect, rect->AnchoredPosition().x + dx, seconds).SetEase(ease);
}

void ShiftX(const Handle<RectTransform>& rect, float dx) {
    if (!rect) return;
    engine::Vec2 p = rect->AnchoredPosition();
    rect->SetAnchoredPosition({p.x + dx, p.y});
}
}  // namespace

// Gives an empty handle for a button the scene did not build, which the movement helpers and the
// scale steps test for, so a partly built screen still animates.
Handle<RectTransform> HomeController::RectOf(const Handle<ButtonTouchEffect>& button) const {
    if (!button) return {};
    return Handle<RectTransform>(button->GetGameObject()->TransformAs<RectTransform>());
}

// Separate from RectOf because the shop is a MoneyButton and not a ButtonTouchEffect; it follows
// the same rule for a missing button.
Handle<RectTransform> HomeController::ShopRect() const {
    if (!m_ShopBtn) return {};
    return Handle<RectTransform>(m_ShopBtn->GetGameObject()->TransformAs<RectTransform>());
}

void HomeController::Start() {
    WireButtons();
    EventManager& bus = EventManager::Instance();
    bus.RegisterEvent(EventName::UI_EVENT_PLAY_HOME_ANI,
                      EventDelegateCallback::Of(this, &HomeController::PlayAni));
    bus.RegisterEvent(EventName::NET_LOGIN_SUCCESS,
                      EventDelegateCallback::Of(this, &HomeController::RecvLoginSuccess));
    // Remembered so that OnDestroy does not try to unsubscribe a controller whose Start never ran.
    m_Subscribed = true;

    if (EffectLayerManager* layers = EffectLayerManager::Instance()) layers->LoadMonthdEffectLayer();
    AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Home_Scene_Show);
    InitGDPR();
    // Has to come before PlayAni, which adds the opposite offsets to the positions it finds.
    // Without this step the controls would slide past their resting places.
    MoveToStartPositions();
    // Later visits start transparent and PlayAni fades them in. Within the first 3 seconds of game
    // time the group is already opaque, so its fade from 1 to 1 changes nothing visible but still
    // holds back the slides by 0.3 s.
    if (m_CanvasGroup) m_CanvasGroup->SetAlpha(engine::Time::GameTime() > kFadeInAfter ? 0.f : 1.f);
    PlayAni({});
    // Called directly because the login event may have been published before this screen
    // subscribed; the labels then show the stored player data at once.
    RecvLoginSuccess({});
    ShowDailyRewardUI();
    AudioModule::Instance().PlayBackgroundMusic(kHomeMusic);
    // The comparison is strict: level index 5, labelled "LEVEL 6", shows no banner, and index 6,
    // labelled "LEVEL 7", is the first that does.
    if (PlayerDataModule::Instance().CurrentLevel() > kBannerAboveLevel)
        if (AdsWrapper* ads = AdsWrapper::Instance()) ads->ShowBanner(true);
    // Endless yoyo between the present scale and 1.04, 0.9 s each way. It works on the play
    // button's parent, so it does not disturb the scale that the entrance and exit set on the
    // button itself.
    if (m_PlayPulse)
        engine::DOScale(m_PlayPulse, 1.04f, 0.9f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
}

void HomeController::OnDestroy() {
    // The bus is checked for first so that a shutdown in which it has already gone does not reach
    // for it again.
    if (!m_Subscribed || !EventManager::CheckInstance()) return;
    EventManager& bus = EventManager::Instance();
    bus.RemoveEvent(EventName::UI_EVENT_PLAY_HOME_ANI,
                    EventDelegateCallback::Of(this, &HomeController::PlayAni));
    bus.RemoveEvent(EventName::NET_LOGIN_SUCCESS,
                    EventDelegateCallback::Of(this, &HomeController::RecvLoginSuccess));
}

void HomeController::WireButtons() {
    // The listeners hold a handle and not a raw `this`, and look it up on each tap, so a tap that
    // arrives after the controller is destroyed does nothing.
    Handle<HomeController> self(this);
    auto wire = [self](const Handle<ButtonTouchEffect>& button, void (HomeController::*handler)()) {
        if (!button) return;
        button->AddListener([self, handler] {
            if (HomeController* home = self.Get()) (home->*handler)();
        });
    };
    wire(m_SettingBtn, &HomeController::OnClickSetting);
    wire(m_ThemeBtn, &HomeController::OnClickTheme);
    wire(m_MakeMoneyBtn, &HomeController::OnClickMakeMoney);
    wire(m_LevelBtn, &HomeController::OnClickLevel);
    wire(m_DailyBtn, &HomeController::OnClickDaily);
    wire(m_StatsBtn, &HomeController::OnClickStats);
    if (m_ShopBtn)
        m_ShopBtn->AddListener([self] {
            if (HomeController* home = self.Get()) home->OnClickShop();
        });
}

void HomeController::MoveToStartPositions() {
    ShiftX(RectOf(m_SettingBtn), -kSettingOffset);
    // The extra 160 is the distance between the two buttons in the layout (x 115 and 275), so both
    // wait at the same spot: 115 - 150 = -35 and 275 - 310 = -35. PlayAni and TransitionAni must
    // use the same sum.
    ShiftX(RectOf(m_StatsBtn), -kSettingOffset - 160);
    // The daily card and the play button grow in place instead of sliding, so they start at scale
    // zero.
    if (Handle<RectTransform> daily = RectOf(m_DailyBtn)) daily->SetLocalScale({0, 0, 0});
    ShiftX(ShopRect(), kSideOffset);
    ShiftX(RectOf(m_ThemeBtn), -kSideOffset);
    ShiftX(RectOf(m_MakeMoneyBtn), kSideOffset);
    if (Handle<RectTransform> play = RectOf(m_LevelBtn)) play->SetLocalScale({0, 0, 0});
}

void HomeController::PlayAni(const EventInfo&) {
    // Reopens the buttons that TransitionAni switched off; it is sent before the animation starts,
    // not when it ends.
    EventManager::Instance().TriggerEvent(EventName::GAME_PLAY_CAN_CLICK_BUTTON, true);
    engine::Sequence seq = engine::Sequence::Create();
    if (m_CanvasGroup) seq.Append(engine::DOFade(m_CanvasGroup, 1, kFadeSeconds));
    // With a canvas group the fade takes 0 to 0.3 s and the slides 0.3 to 0.6 s, since Append
    // starts at the current end and Join shares that start.
    seq.Append(MoveX(RectOf(m_SettingBtn), kSettingOffset, kMoveSeconds, Ease::OutBack))
        .Join(MoveX(RectOf(m_StatsBtn), kSettingOffset + 160, kMoveSeconds, Ease::OutBack))
        .Join(MoveX(ShopRect(), -kSideOffset, kMoveSeconds, Ease::OutBack))
        .Join(MoveX(RectOf(m_ThemeBtn), kSideOffset, kMoveSeconds, Ease::OutBack))
        .Join(MoveX(RectOf(m_MakeMoneyBtn), -kSideOffset, kMoveSeconds, Ease::OutBack));
    // Insert uses absolute times, so these overlap the steps above: the play button grows from 0.2
    // to 0.6 s and the daily card from 0.1 to 0.5 s.
    if (Handle<RectTransform> play = RectOf(m_LevelBtn))
        seq.Insert(0.2f, engine::DOScale(play, 1.f, 0.4f).SetEase(Ease::OutBack));
    if (Handle<RectTransform> daily = RectOf(m_DailyBtn))
        seq.Insert(0.1f, engine::DOScale(daily, 1.f, 0.4f).SetEase(Ease::OutBack));
}

void HomeController::TransitionAni(std::function<void()> callback) {
    // Sent first so that a second tap during the exit cannot start another transition, which would
    // shift the controls twice.
    EventManager::Instance().TriggerEvent(EventName::GAME_PLAY_CAN_CLICK_BUTTON, false);
    engine::Sequence seq = engine::Sequence::Create();
    // The entrance in reverse order: slides from 0 to 0.3 s, then the fade to 0.6 s, while the
    // card shrinks from 0.2 to 0.35 s and the play button from 0.25 to 0.4 s. The callback follows
    // when all of it is over.
    seq.Append(MoveX(RectOf(m_SettingBtn), -kSettingOffset, kMoveSeconds, Ease::InBack))
        .Join(MoveX(RectOf(m_StatsBtn), -kSettingOffset - 160, kMoveSeconds, Ease::InBack))
        .Join(MoveX(ShopRect(), kSideOffset, kMoveSeconds, Ease::InBack))
        .Join(MoveX(RectOf(m_ThemeBtn), -kSideOffset, kMoveSeconds, Ease::InBack))
        .Join(MoveX(RectOf(m_MakeMoneyBtn), kSideOffset, kMoveSeconds, Ease::InBack));
    if (m_CanvasGroup) seq.Append(engine::DOFade(m_CanvasGroup, 0, kFadeSeconds));
    if (Handle<RectTransform> play = RectOf(m_LevelBtn)) seq.Insert(0.25f, engine::DOScale(play, 0.f, 0.15f));
    if (Handle<RectTransform> daily = RectOf(m_DailyBtn))
        seq.Insert(0.2f, engine::DOScale(daily, 0.f, 0.15f));
    seq.OnComplete([callback = std::move(callback)] {
        if (callback) callback();
    });
}

void HomeController::RecvLoginSuccess(const EventInfo&) {
    PlayerDataModule& player = PlayerDataModule::Instance();
    m_CurrentLevel = player.CurrentLevel();
    // Levels are stored from zero and shown from one, so index 0 reads "LEVEL 1".
    if (m_LevelText) m_LevelText->SetText("LEVEL " + std::to_string(m_CurrentLevel + 1));
    m_ShowMoney = player.IsCashAvailable();
    if (m_MakeMoneyBtn) m_MakeMoneyBtn->GetGameObject()->SetActive(m_ShowMoney);
    RefreshDaily();
}

void HomeController::RefreshDaily() {
    const int64_t today = DailyProgress::Today();
    DailyPuzzle& daily = DailyPuzzle::Shared();
    const levels::Theme* theme = daily.ThemeFor(today);
    // Without the lists (or a sound puzzle) there is nothing to offer.
    const bool available = theme && !daily.Build(today).empty();
    if (m_DailyBtn) m_DailyBtn->GetGameObject()->SetActive(available);
    if (!available) return;
    const DailyStats stats = DailyProgress::LoadStats();
    const bool done = stats.FlagsOf(today) & DailyStats::Finished;
    if (m_DailyTheme) {
        // The longest titles take a smaller size to stay clear of the streak.
        const size_t length = theme->Title.size();
        // Measured in bytes of the title: 14 gives size 46, 15 to 18 give 38, and 19 or more give
        // 32.
        m_DailyTheme->SetFontSize(length <= 14 ? 46 : length <= 18 ? 38 : 32);
        m_DailyTheme->SetText(theme->Title);
    }
    // Finished wins over a saved record of the same day; "CONTINUE" needs a record for today that
    // is not finished, and a record of another day reads "PLAY".
    if (m_DailyState)
        m_DailyState->SetText(done ? "SOLVED" : DailyProgress::RecordDay() == today ? "CONTINUE" : "PLAY");
    if (m_DailyStreak) m_DailyStreak->SetText(std::to_string(stats.CurrentStreak(today)));
}

void HomeController::ShowDailyRewardUI() {
    // Until the daily reward dialog exists there is nothing to offer (and no sound to play for it).
    if (!engine::Templates::Has(UIPath::DailyRewardPanel)) return;
    // These checks come before the sound, so it is not played when the dialog is not due or the
    // free coins panel is already up.
    if (!PlayerDataModule::Instance().CanShowDailyRewardDialog()) return;
    if (UIManager::Instance().GetUI(UIPath::FreeCoinsPanel)) return;
    AudioModule::Instance().PlayAudioEffect("daily_reward_dialog_show");
    // The shop button travels as a raw pointer inside std::any, so the panel has to cast to
    // exactly that pointer type and must cope with null when no shop was built.
    UIManager::Instance().ShowUI(UIPath::DailyRewardPanel, {std::any(m_ShopBtn.Get())});
}

void HomeController::InitGDPR() {
    GameManager* game = GameManager::Instance();
    if (!game || !game->IsFirstOpen()) return;
    GDPRConsent& consent = GDPRConsent::Instance();
    // Set before Request so that an answer given during that call is not missed. It captures
    // nothing of this screen and can be called after the screen has gone.
    consent.OnConsentChanged = [](bool state) {
        if (AdsWrapper* ads = AdsWrapper::Instance()) ads->OnConsentUpdate(state);
    };
    consent.Request();
}

void HomeController::OnClickSetting() {
    AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Click_Home_Setting);
    UIManager::Instance().ShowUI(UIPath::SettingPanel);
}

void HomeController::OnClickShop() {
    AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Click_ShopCart_Home);
    UIManager::Instance().ShowUI(UIPath::FreeCoinsPanel);
}

void HomeController::OnClickTheme() {
    AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Click_Home_Theme);
    Handle<HomeController> self(this);
    // The panel is opened even if this controller has died meanwhile; the handle guards just the
    // PlayAni that brings the controls back after a failed opening.
    TransitionAni([self] {
        // A dialog that cannot open must not leave the home screen faded out and switched off.
        if (!UIManager::Instance().ShowUI(UIPath::ThemePanel) && self) self->PlayAni({});
    });
}

void HomeController::OnClickMakeMoney() {
    AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Click_Home_Balance);
    // The panel's show type (MakeMoneyShowType.Common) comes with the panel.
    UIManager::Instance().ShowUI(UIPath::MakeMoneyPanel);
}

void HomeController::OnClickDaily() {
    const int64_t today = DailyProgress::Today();
    // Today's puzzle done: the card shows the statistics instead.
    if (DailyProgress::LoadStats().FlagsOf(today) & DailyStats::Finished) {
        OnClickStats();
        return;
    }
    // The day is captured at the tap, so an exit animation that runs across midnight still opens
    // the puzzle that was offered.
    TransitionAni([today] {
        DailyProgress::SetPlayingDay(today);
        if (GameManager* game = GameManager::Instance()) game->DirectToGame();
    });
}

void HomeController::OnClickStats() {
    UIManager::Instance().ShowUI(UIPath::DailyStatsPanel);
}

void HomeController::OnClickLevel() {
    AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Click_Home_PlayGame);
    // Clears a day left by an earlier daily game, so that the play button does not lead back into
    // the daily puzzle.
    DailyProgress::SetPlayingDay(std::nullopt);
    TransitionAni([] {
        if (GameManager* game = GameManager::Instance()) game->DirectToGame();
    });
}

}  // namespace ws
