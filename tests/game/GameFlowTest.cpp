// Start-up, first launch, scene changes and the back key, on the real scenes booted headless.
#include <charconv>
#include <chrono>
#include <cstdint>
#include <string>

#include "cash/MoneyButton.h"
#include "dialogs/UIBase.h"
#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "engine/backend/Backend.h"
#include "engine/core/Templates.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "framework/EventName.h"
#include "framework/SceneName.h"
#include "game/GameFlowFixture.h"
#include "game/GameManager.h"
#include "game/HomeController.h"
#include "game/SettingPanel.h"
#include "player/GameDefine.h"
#include "player/PrefsUtil.h"
#include "puzzle/DataManager.h"
#include "themes/EffectLayerManager.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/SwitchAniButton.h"

namespace ws::test {
namespace {

// Reads the whole text or nothing. from_chars stops quietly at the first character that is no
// digit, so the end pointer is compared too: "12ab" gives -1 rather than 12. Empty text and a
// value past 64 bits also give -1, which the caller's check for a value above 0 turns into a
// failure.
int64_t ParseStamp(const std::string& text) {
    int64_t v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && p == text.data() + text.size() ? v : -1;
}

// UtcStamp writes the number that is stored and MinutesSince reads it back, so the two are held to
// the same format here.
TEST(GameManagerStamp, TicksSinceYearOneWithTheUtcBit) {
    // 1970-01-01 is 621355968000000000 ticks after 0001-01-01; bit 62 marks UTC.
    EXPECT_EQ(GameManager::UtcStamp(0), 621355968000000000LL + (int64_t(1) << 62));
    // A tick is 100 ns, so one millisecond adds 10,000 of them.
    EXPECT_EQ(GameManager::UtcStamp(1), GameManager::UtcStamp(0) + 10000);
    // The field ok is the expected return value; minutes counts only in rows where ok is true.
    struct Case {
        const char* stamp;
        int64_t nowMs;
        bool ok;
        int64_t minutes;
    };
    // The table rows keep pointers into this string, so it has to stay alive and unchanged until
    // the loop is done.
    const std::string epoch = std::to_string(GameManager::UtcStamp(0));
    const Case cases[] = {
        {epoch.c_str(), 59'999, true, 0},  // minutes are truncated
        {epoch.c_str(), 60'000, true, 1},
        {epoch.c_str(), 86'400'000, true, 1440},
        {"621355968000000000", 120'000, true, 2},  // without the UTC bit it reads the same
        {"", 0, false, 0},
        {"12ab", 0, false, 0},
        {"99999999999999999999", 0, false, 0},  // past 64 bits
    };
    for (const Case& c : cases) {
        // No row expects -1, so a call that reports success without writing its result is caught.
        int64_t minutes = -1;
        EXPECT_EQ(GameManager::MinutesSince(c.stamp, c.nowMs, minutes), c.ok) << c.stamp;
        if (c.ok) {
            EXPECT_EQ(minutes, c.minutes) << c.stamp << " at " << c.nowMs;
        }
    }
}

// Boots twice on one data folder: the first run has to write the stamp and the version, the second
// has to find them and leave them alone.
TEST_F(GameFlowTest, FirstLaunchIsRecordedOnceAndKeptByTheNextLaunch) {
    Boot();
    // Taken after Boot, so the stored stamp is slightly older than this; the comparison below
    // allows for the gap.
    int64_t nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_TRUE(GameManager::Instance()->IsFirstOpen());
    std::string stamp = PrefsUtil::GetString(GameDefine::AppFirstOpen);
    int64_t value = ParseStamp(stamp);
    ASSERT_GT(value, 0) << stamp;
    // Bit 62 is tested by itself because the tolerance check below would not say which part of the
    // number is wrong.
    EXPECT_NE(value & (int64_t(1) << 62), 0);
    // There are 10,000,000 ticks in a second, so the tolerance is 600,000,000. A double near these
    // values is exact to about 1,000 ticks, a tenth of a millisecond, far below that.
    EXPECT_NEAR(double(value), double(GameManager::UtcStamp(nowMs)), 60.0 * 1e7);  // within a minute
    EXPECT_EQ(PrefsUtil::GetString(GameDefine::AppFirstInstallVersion),
              engine::Platform::Current().AppVersion());

    // Restart replaces the whole runtime, so GameManager is fetched again below instead of being
    // kept in a variable across it.
    Restart();
    EXPECT_FALSE(GameManager::Instance()->IsFirstOpen());
    EXPECT_EQ(PrefsUtil::GetString(GameDefine::AppFirstOpen), stamp);
    EXPECT_EQ(Engine().TargetFrameRate(), GameManager::kTargetFrameRate);
}

// Watches the flag that allows the report, not the report itself: it starts true in a run,
// survives a resume and is cleared by the first real pause.
TEST_F(GameFlowTest, OnlyTheFirstPauseOfARunReportsTheTimeSinceTheFirstLaunch) {
    Boot();
    GameManager* game = GameManager::Instance();
    EXPECT_TRUE(game->IsCanAnalyticsFirstRunTime);
    engine::AppLifecycle::ReportPause(false);  // coming back is no pause
    EXPECT_TRUE(game->IsCanAnalyticsFirstRunTime);
    engine::AppLifecycle::ReportPause(true);
    EXPECT_FALSE(game->IsCanAnalyticsFirstRunTime);
}

// Time is checked on both sides of the change: after 1.0 s the two-second bar is half full and
// Loading must still be active, after 2.3 s the bar has had 0.3 s to spare for the change to Home.
TEST_F(GameFlowTest, AFreshStartFillsTheBarOverTwoSecondsThenGoesHomeWithTheLevelList) {
    Boot();
    ASSERT_TRUE(Engine().Scenes().LoadScene(SceneName::Loading));
    Step(1.0);
    EXPECT_EQ(SceneName(), SceneName::Loading);
    ASSERT_NE(DataManager::Instance(), nullptr);
    EXPECT_GT(DataManager::Instance()->LevelList.PuzzleLevelList.size(), 100u);  // loaded, not waited for
    Step(1.3);
    EXPECT_EQ(SceneName(), SceneName::Home);
    // The engine and GameSceneManager each keep a scene name, and both must agree once the change
    // is over.
    EXPECT_EQ(GameSceneManager::Instance().GetCurrentSceneName(), SceneName::Home);
    // The cash table was chosen on the way.
    EXPECT_FALSE(PrefsUtil::GetString(GameDefine::CashNum).empty());
}

// The clock in this test reads 0.1, 0.4, 0.5 and 0.8 s after the steps. The guard lasts half a
// second from the arrival of Home, so the request at 0.4 s is dropped and the one at 0.8 s is
// taken.
TEST_F(GameFlowTest, OneSceneChangeAtATimeUntilHalfASecondAfterTheNewSceneIsUp) {
    Boot();
    int loads = 0;
    // Loads are counted apart from callbacks, so a second request that loaded the scene again
    // without calling back would still show.
    Engine().Scenes().AddSceneLoaded([&loads](engine::Scene&) { ++loads; });
    GameManager* game = GameManager::Instance();
    int callbacks = 0;
    // Both requests come before any frame runs. The second is lost for good, not queued: its
    // callback must not run later either, which is why the count stays 1.
    game->DirecToHome([&callbacks] { ++callbacks; });
    game->DirecToHome([&callbacks] { ++callbacks; });  // while the first runs: dropped
    Step(0.1);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(SceneName(), SceneName::Home);
    EXPECT_TRUE(GameSceneManager::Instance().IsLoadScene());

    // The request that follows asks for another scene, so only the guard can be the reason it is
    // ignored.
    Step(0.3);  // still inside the guard
    game->DirectToGame();
    Step(0.1);
    // GetCurrentSceneName is checked as well, since a dropped request must not leave the target
    // scene recorded as the current one.
    EXPECT_EQ(SceneName(), SceneName::Home);
    EXPECT_EQ(GameSceneManager::Instance().GetCurrentSceneName(), SceneName::Home);

    Step(0.3);  // past it
    EXPECT_FALSE(GameSceneManager::Instance().IsLoadScene());
    game->DirecToHome();  // the current scene: nothing happens, not even the guard
    EXPECT_FALSE(GameSceneManager::Instance().IsLoadScene());
    // Asked for in the same frame as the ignored request for Home. If that one had raised the
    // guard, this change would be dropped and the load count would stay at 1.
    game->DirectToGame();
    Step(0.1);
    EXPECT_EQ(SceneName(), SceneName::GameScene);
    EXPECT_EQ(loads, 2);
}

// The background layers across scenes: the home layer, then the chosen theme's layer fading in
// over it within half a second once the level screen is up.
TEST_F(GameFlowTest, TheLevelScreenCrossFadesFromTheHomeBackgroundToTheThemes) {
    // The steps follow the fade: 0.6 s to get past the scene guard, 0.3 s to be in the level with
    // the new layer chosen, then 0.6 s more to outlast the half-second fade.
    Boot();
    GameManager::Instance()->DirecToHome();
    // A shorter wait would leave the guard up, and the DirectToGame below would be dropped.
    Step(0.6);
    EffectLayerManager* layers = EffectLayerManager::Instance();
    ASSERT_NE(layers, nullptr);
    EXPECT_EQ(layers->CurShowEffectPath(), "home/home_lexivane");
    GameManager::Instance()->DirectToGame();
    Step(0.3);
    ASSERT_EQ(SceneName(), SceneName::GameScene);
    // The path names the incoming layer as soon as it is chosen, before its fade has to be
    // finished.
    EXPECT_EQ(layers->CurShowEffectPath(), "bg/meadow");
    Step(0.6);
    // When the fade ends the outgoing layer must be let go and its object removed from the parent.
    // A leftover would add one more child with each scene change.
    EXPECT_EQ(layers->LastEffectLayer(), nullptr);
    EXPECT_EQ(layers->EffectLayerParent()->ChildCount(), 1u);
    EXPECT_FLOAT_EQ(EffectLayerManager::GetCanvasGroup(layers->CurEffectLayer())->Alpha(), 1.f);
}

// The division drops the fraction: 1920 / 50 is 38.4 and gives 38, 49 / 50 gives 0. The function
// is static, so these two checks run before anything is booted.
TEST_F(GameFlowTest, ASceneChangeSetsTheDragThresholdToAFiftiethOfTheScreenHeight) {
    EXPECT_EQ(GameSceneManager::DragThresholdFor(1920), 38);
    EXPECT_EQ(GameSceneManager::DragThresholdFor(49), 0);
    // Booted at a height of 1920 instead of the usual 960, so the value set by the scene change
    // can be compared with the 38 worked out above.
    Boot(1080, 1920);
    GameManager::Instance()->DirecToHome();
    Step(0.1);
    EXPECT_EQ(engine::EventSystem::Instance().PixelDragThreshold(), 38);
}

// Three presses with three answers: the level screen goes home, the dialog on home closes, and
// home with nothing open quits. Each wait lets the previous answer finish before the next press.
TEST_F(GameFlowTest, BackKeyQuitsFromHomeAndLeavesTheLevelScreenThroughItsEvent) {
    Boot();
    GameManager::Instance()->DirectToGame();
    // Long enough to pass the scene guard. Otherwise the change to Home asked for by the back key
    // would be dropped.
    Step(0.7);
    ASSERT_EQ(SceneName(), SceneName::GameScene);
    int escapes = 0;
    auto count = [&escapes](const EventInfo&) { ++escapes; };
    // The callback refers to a local counter. The event manager is shared between tests, and
    // Shutdown clears the registration with RemoveAllEvent.
    EventManager::Instance().RegisterEvent(EventName::UI_EVENT_BACK_ESCAPE,
                                           EventDelegateCallback::Bind(this, count, 1));
    engine::AppLifecycle::ReportBackKey();
    Step(0.7);
    EXPECT_EQ(escapes, 1);
    EXPECT_FALSE(engine::Platform::Current().QuitRequested());
    EXPECT_EQ(SceneName(), SceneName::Home);  // the level screen answered it

    // A level was started today, so home greets with the daily reward: the back key closes it first.
    ASSERT_NE(UIManager::Instance().GetUI(UIPath::DailyRewardPanel), nullptr);
    engine::AppLifecycle::ReportBackKey();
    // The panel needs time to close, unlike the probe dialog in the next test.
    Step(0.5);
    EXPECT_EQ(UIManager::Instance().GetUI(UIPath::DailyRewardPanel), nullptr);
    EXPECT_FALSE(engine::Platform::Current().QuitRequested());

    engine::AppLifecycle::ReportBackKey();
    // Quitting waits for no animation, so a single frame is enough.
    Step(1.0 / 60);
    EXPECT_TRUE(engine::Platform::Current().QuitRequested());
    // Still 1: the event belongs to the level screen, and neither the dialog nor home may raise
    // it.
    EXPECT_EQ(escapes, 1);
}

// A dialog with no animation, so a close is over within the frame.
struct ProbeDialog : UIBase {};

// The dialogs are the same but for EscapeType, so the different outcome can come only from that
// field.
TEST_F(GameFlowTest, BackKeyClosesTheTopDialogThatAllowsItAndNothingElse) {
    Boot();
    GameManager::Instance()->DirecToHome();
    Step(0.7);
    // The template builds the object and sets EscapeType at once, so the value is in place before
    // the first key press can reach the dialog.
    for (auto [path, escape] : {std::pair{"Test/Closable", WindowEscapeType::Close},
                                std::pair{"Test/Sticky", WindowEscapeType::None}})
        UIManager::RegisterUI(path, [escape](engine::GameObject& root) {
            root.AddComponent<ProbeDialog>()->EscapeType = escape;
        });
    UIManager& ui = UIManager::Instance();
    // The order matters: the sticky dialog lies below, and becomes the top one only when the
    // closable one has gone.
    ui.ShowUI("Test/Sticky");
    ui.ShowUI("Test/Closable");
    engine::AppLifecycle::ReportBackKey();
    Step(1.0 / 60);
    EXPECT_EQ(ui.GetUI("Test/Closable"), nullptr);
    ASSERT_NE(ui.GetLastOpenUI(), nullptr);
    // The closed dialog must also leave the record of open dialogs, or the next key press would be
    // judged by its EscapeType.
    EXPECT_EQ(ui.GetLastOpenUI(), ui.GetUI("Test/Sticky"));

    // The sticky dialog on top swallows the key: no close, no quit.
    engine::AppLifecycle::ReportBackKey();
    Step(1.0 / 60);
    EXPECT_NE(ui.GetUI("Test/Sticky"), nullptr);
    EXPECT_FALSE(engine::Platform::Current().QuitRequested());
    // The names were registered through a static function, outside the objects of this run, so
    // they are taken out by hand.
    engine::Templates::Unregister("Test/Closable");
    engine::Templates::Unregister("Test/Sticky");
}

// Changes both switches, restarts on the same data folder and expects the new panel to show what
// was stored.
TEST_F(GameFlowTest, SettingsSwitchesAreRememberedAcrossARestart) {
    // Goes home, waits out the scene change, opens the panel and waits for it to settle. It is
    // called once per run, since a panel from before Restart no longer exists. The cast gives null
    // if the dialog is missing or of another type.
    auto openSettings = [this]() -> SettingPanel* {
        GameManager::Instance()->DirecToHome();
        Step(0.7);
        auto* panel = dynamic_cast<SettingPanel*>(UIManager::Instance().ShowUI(UIPath::SettingPanel));
        Step(0.5);
        return panel;
    };
    Boot();
    SettingPanel* panel = openSettings();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->m_MusicSwitch && panel->m_SoundSwitch);
    EXPECT_TRUE(panel->m_MusicSwitch->isOn);
    EXPECT_TRUE(panel->m_SoundSwitch->isOn);
    // The vibrate switch exists but its object is hidden on this screen.
    EXPECT_FALSE(panel->m_VibrateSwitch->ActiveSelf());
    panel->m_MusicSwitch->SwitchState();
    Step(0.3);  // the knob slides
    panel->m_SoundSwitch->SwitchState();
    Step(0.3);
    // Asks the player data and not the switches: a knob that moves without storing its state would
    // look right until the restart.
    EXPECT_FALSE(PlayerDataModule::Instance().AudioMusicState());
    EXPECT_FALSE(PlayerDataModule::Instance().AudioEffectState());

    Restart();
    panel = openSettings();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->m_MusicSwitch->isOn);
    EXPECT_FALSE(panel->m_SoundSwitch->isOn);
    // Switching music back on is stored too, and the sound stays off.
    panel->m_MusicSwitch->SwitchState();
    Step(0.3);
    EXPECT_TRUE(PlayerDataModule::Instance().AudioMusicState());
    EXPECT_FALSE(PlayerDataModule::Instance().AudioEffectState());
}

// The cash feature is off at first and is turned on while home is already showing, so the screen
// has to react without being reloaded.
TEST_F(GameFlowTest, HomeShowsTheLevelAndOffersMakeMoneyOnceTheCashFeatureIsOn) {
    Boot();
    // Levels are stored from 0 and shown from 1, so a stored 5 reads "LEVEL 6". It is set before
    // home opens because the text is checked without any refresh event.
    PlayerDataModule::Instance().SetCurrentLevel(5);
    GameManager::Instance()->DirecToHome();
    Step(1.2);
    HomeController* home = Find("HomeCanvas")->GetComponent<HomeController>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->m_LevelText->GetText(), "LEVEL 6");
    EXPECT_FALSE(home->m_MakeMoneyBtn->GetGameObject()->ActiveSelf());

    PrefsUtil::SetInt(GameDefine::ShowBalance, 1);
    // Storing the setting is followed by this event to make home look again. No frame runs before
    // the checks, so the handler must do its work inside the call.
    EventManager::Instance().TriggerEvent(EventName::NET_LOGIN_SUCCESS);
    EXPECT_TRUE(home->m_ShowMoney);
    EXPECT_TRUE(home->m_MakeMoneyBtn->GetGameObject()->ActiveSelf());
}

// Themes switches the buttons off and plays the leaving animation; with no themes dialog to open the
// screen comes straight back, buttons on again.
TEST_F(GameFlowTest, ThemesLeavesTheHomeScreenForTheDialogAndClosingItBringsTheHomeBack) {
    Boot();
    GameManager::Instance()->DirecToHome();
    Step(1.2);
    HomeController* home = Find("HomeCanvas")->GetComponent<HomeController>();
    ASSERT_NE(home, nullptr);
    engine::CanvasGroup* group = home->m_CanvasGroup.Get();
    // Invokes the click handler directly, with no pointer input; real taps are covered by a later
    // test.
    home->m_ThemeBtn->GetButton()->onClick.Invoke();
    Step(0.2);
    EXPECT_FALSE(home->m_SettingBtn->IsCanTouch);
    Step(0.35);  // the buttons have left; the screen is fading
    EXPECT_LT(group->Alpha(), 1.f);
    // 2.05 s after the click the leaving animation is over and the dialog is up. The buttons stay
    // off while it is open.
    Step(1.5);
    UIBase* themes = UIManager::Instance().GetUI(UIPath::ThemePanel);
    ASSERT_NE(themes, nullptr);
    EXPECT_FALSE(home->m_SettingBtn->IsCanTouch);
    // Closing the dialog is what starts the return; the wait after it covers the home screen's
    // animation.
    UIManager::Instance().CloseUI(themes);
    Step(1.5);
    EXPECT_TRUE(home->m_SettingBtn->IsCanTouch);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.f);
    // The scale is checked along with the alpha, since a button left at another size would be
    // visible but wrong.
    EXPECT_FLOAT_EQ(home->m_LevelBtn->GetGameObject()->GetTransform()->LocalScale().x, 1.f);
}

// The whole path through real taps: loading, home, a tap on the play button, the level, the back key
// and home again.
TEST_F(GameFlowTest, ATapOnPlayOpensTheLevelAndTheBackKeyComesHome) {
    Boot();
    ASSERT_TRUE(Engine().Scenes().LoadScene(SceneName::Loading));
    // Two seconds for the bar and half a second for the scene guard leave 0.3 s for the change
    // itself. With the guard still up the tap on play would do nothing.
    Step(2.8);
    ASSERT_EQ(SceneName(), SceneName::Home);
    // The play button's centre: 620 units above the bottom, across the middle of a 540 x 960 screen.
    auto tap = [this](engine::Vec2 pixel) {
        // Press and release share pointer 0 and get a frame each, in this order, so that the event
        // system sees a complete click.
        for (auto type : {engine::InputEventType::PointerDown, engine::InputEventType::PointerUp}) {
            engine::InputEvent e;
            e.type = type;
            e.position = pixel;
            e.pointerId = 0;
            e.pressed = type == engine::InputEventType::PointerDown;
            Backend().Inject(e);
            Step(1.0 / 60);
        }
    };
    // The canvas is drawn at half size here, and pixels count from the top: 620 units are 310
    // pixels, so y is 960 - 310 = 650, and x is half of 540.
    tap({270, 960 - 620 * 0.5f});
    Step(1.5);
    EXPECT_EQ(SceneName(), SceneName::GameScene);
    // Passes the guard of the change to the level, so the back key's change is accepted.
    Step(1.0);
    engine::AppLifecycle::ReportBackKey();
    Step(2.0);
    EXPECT_EQ(SceneName(), SceneName::Home);
    EXPECT_FALSE(engine::Platform::Current().QuitRequested());
}

// The limit is 100000: 99999 is still shown exactly, and only larger amounts get the plus sign.
TEST(MoneyButtonText, ShowsDigitsBelowOneHundredThousand) {
    EXPECT_EQ(MoneyButton::GetMoneyStr(0), "0");
    EXPECT_EQ(MoneyButton::GetMoneyStr(99999), "99999");
    EXPECT_EQ(MoneyButton::GetMoneyStr(100000), "99999+");
}

// The home screen's counter against the stored coins: small changes show at once, a rise of more
// than 20 counts up over a second, and "99999+" is replaced directly.
TEST_F(GameFlowTest, CoinCounterFollowsTheStoredCoins) {
    Boot();
    GameManager::Instance()->DirecToHome();
    Step(0.7);
    engine::GameObject* go = Find("HomeCanvas/ShopBtn");
    ASSERT_NE(go, nullptr);
    MoneyButton* money = go->GetComponent<MoneyButton>();
    ASSERT_TRUE(money && money->CoinText);
    PlayerDataModule& player = PlayerDataModule::Instance();
    // UpdateMoney takes a difference, so the wanted total is turned into one: going from 100 to
    // 150 passes 50.
    auto setCoins = [&player](int coins) { player.UpdateMoney(coins - player.Coin(), false); };
    auto shown = [money] { return money->CoinText->GetText(); };
    // The event is raised by hand after each store, so the test decides when the counter looks at
    // the new amount.
    auto refresh = [] { EventManager::Instance().TriggerEvent(EventName::UI_EVENT_REFRESH_MONEY_NUM); };
    EXPECT_EQ(shown(), std::to_string(player.Coin()));

    struct Case {
        int from, to;
        bool countsUp;
    };
    // The rows sit around the rule: a rise of exactly 20 is not more than 20 and shows at once, a
    // drop of any size does too, and a rise of 50 counts.
    for (Case c : {Case{100, 120, false}, Case{150, 0, false}, Case{100, 150, true}}) {
        setCoins(c.from);
        refresh();
        // Outlasts the one-second count that reaching the starting amount may itself set off.
        Step(1.1);
        ASSERT_EQ(shown(), std::to_string(c.from));
        setCoins(c.to);
        refresh();
        Step(0.5);
        if (c.countsUp) {
            // Half a second into the count the number must lie strictly between both ends, so
            // neither a jump nor a counter that never started passes.
            int midway = std::stoi(shown());
            EXPECT_GT(midway, c.from);
            EXPECT_LT(midway, c.to);
        } else {
            EXPECT_EQ(shown(), std::to_string(c.to)) << c.from << " -> " << c.to;
        }
        Step(0.6);
        EXPECT_EQ(shown(), std::to_string(c.to));
    }

    setCoins(100000);
    refresh();
    Step(1.1);
    EXPECT_EQ(shown(), "99999+");
    setCoins(200);
    refresh();
    // Read with no frame in between, so the text must change inside the event. "99999+" is not a
    // number a count could start from.
    EXPECT_EQ(shown(), "200");  // no count from "99999+"
}

}  // namespace
}  // namespace ws::test
