#pragma once
// The home screen's controller: the play button with the current level, settings, the coin counter
// with its shop, themes and (with the cash feature on) make-money. It animates them in when the
// screen opens or a dialog hands the screen back, and out before play or the themes dialog.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "framework/EventInfo.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace ws {

class ButtonTouchEffect;
class MoneyButton;

class HomeController : public engine::Component {
public:
    // How far each control waits off its resting place before the entrance animation.
    static constexpr float kSettingOffset = 150;
    static constexpr float kSideOffset = 380;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kMoveSeconds = 0.3f;
    // The first arrival right after a quick start does not fade in.
    static constexpr float kFadeInAfter = 3;
    // From this level index on the banner shows on the home screen.
    static constexpr int32_t kBannerAboveLevel = 5;

    // Set by the scene's template.
    engine::Handle<engine::CanvasGroup> m_CanvasGroup;
    engine::Handle<ButtonTouchEffect> m_SettingBtn;
    engine::Handle<MoneyButton> m_ShopBtn;
    engine::Handle<ButtonTouchEffect> m_LevelBtn;
    engine::Handle<engine::Text> m_LevelText;
    engine::Handle<ButtonTouchEffect> m_ThemeBtn;
    engine::Handle<ButtonTouchEffect> m_MakeMoneyBtn;
    engine::Handle<engine::Transform> m_PlayPulse;  // breathes around the play button
    // The daily puzzle's card: today's theme, its state and the streak; and the statistics button.
    engine::Handle<ButtonTouchEffect> m_DailyBtn;
    engine::Handle<engine::Text> m_DailyTheme, m_DailyState, m_DailyStreak;
    engine::Handle<ButtonTouchEffect> m_StatsBtn;

    int32_t m_CurrentLevel = 0;
    bool m_ShowMoney = false;

    // "UI_EVENT_PLAY_HOME_ANI": the entrance animation.
    void PlayAni(const EventInfo& info);
    // "NET_LOGIN_SUCCESS": the level label and whether make-money shows.
    void RecvLoginSuccess(const EventInfo& info);
    // The leaving animation; `callback` runs when it is over.
    void TransitionAni(std::function<void()> callback);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void WireButtons();
    void MoveToStartPositions();
    void ShowDailyRewardUI();
    void InitGDPR();
    void OnClickSetting();
    void OnClickShop();
    void OnClickTheme();
    void OnClickMakeMoney();
    void OnClickLevel();
    void OnClickDaily();
    void OnClickStats();
    // Today's theme and state on the daily card (the day's puzzle is built here, at start).
    void RefreshDaily();
    engine::Handle<engine::RectTransform> RectOf(const engine::Handle<ButtonTouchEffect>& button) const;
    engine::Handle<engine::RectTransform> ShopRect() const;

    bool m_Subscribed = false;
};

}  // namespace ws
