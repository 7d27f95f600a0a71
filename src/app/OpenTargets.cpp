#include "OpenTargets.h"

#include <string>

#include "daily/DailyProgress.h"
#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "engine/core/Log.h"
#include "framework/SceneName.h"
#include "framework/TimeManager.h"
#include "game/SettingPanel.h"
#include "player/GameDefine.h"
#include "player/PlayerDataModule.h"
#include "player/PrefsUtil.h"
#include "puzzle/GameCompletePanel.h"
#include "puzzle/GameScene.h"
#include "puzzle/LevelHistory.h"
#include "themes/EffectLayerManager.h"
#include "themes/ThemeSwapController.h"

namespace app {
namespace {
std::vector<std::any> SampleWords() {
    // Shown newest first: the dialog opens on MEADOW, the second of four.
    return {std::vector<std::string>{"ORBIT", "LANTERN", "MEADOW", "CAT"}, std::string("MEADOW")};
}

// A rewarded video 15 s long, watched for 2.5 s.
std::vector<std::any> SampleVideo() {
    return {1, std::string("Lucky_Spin"), 15.f};
}

// The cash table as the loading screen leaves it, so the levels-left line reads as in play.
std::vector<std::any> PrepareCash() {
    ws::PlayerDataModule& data = ws::PlayerDataModule::Instance();
    const std::string line = ws::PrefsUtil::GetString(ws::GameDefine::CashNum);
    if (line.empty())
        data.UpdateCashConfig(-1);
    else
        data.InitCash(line);
    return {};
}

// The PayPal form with the threshold reached.
std::vector<std::any> SampleCashOut() {
    ws::PlayerDataModule::Instance().SetBalance(ws::Decimal::FromInt(130));
    return {true, ws::Decimal::FromInt(100)};
}

std::vector<std::any> SampleGiftCard() {
    ws::PlayerDataModule::Instance().SetBalance(ws::Decimal::FromInt(130));
    return {false, ws::Decimal::FromInt(100)};
}

// A long list: more words than the dialog shows at once, so it scrolls.
std::vector<std::any> SampleBonusWords() {
    return {std::vector<std::string>{"ANT",  "TEA",  "LATE", "RATE", "TRANSLATE", "NEAT",  "EAT",   "SEAT",
                                     "EAST", "TEAR", "RANT", "STAR", "ART",       "RAT",   "TAR",   "ATE",
                                     "SEA",  "TEN",  "NET",  "NEST", "SENT",      "RENT",  "TERN",  "STERN",
                                     "EARN", "NEAR", "SANE", "LANE", "LEAN",      "SLATE", "STEAL", "LEAST",
                                     "TALE", "TEAL", "SALT", "TAN"}};
}

// The level's background dissolving into the next theme's (shown 1.2 s into the dissolve).
void StartSceneryChange() {
    if (ws::EffectLayerManager* layers = ws::EffectLayerManager::Instance())
        layers->LoadEffectLayer("bg/lagoon", true, ws::SortLayer::Default);
}

// The level-complete panel of the tenth level, as play reaches it: once the level has come up, the
// play area fades out and the panel opens; the shot shows the chapter gift paid into the counter.
void ShowCompletePanel() {
    ws::TimeManager::Instance().WaitForAction(1.0f, [] {
        ws::GameScene* scene = ws::GameScene::Instance();
        if (!scene || !scene->m_GameCompletePanel) return;
        scene->GameCloseAni(true, [] {
            ws::GameScene* s = ws::GameScene::Instance();
            if (!s || !s->m_GameCompletePanel) return;
            ws::LevelHistory record;
            record.m_Level = 9;
            s->m_GameCompletePanel->Show(&record);
        });
    });
}

// The level screen opens on today's daily puzzle.
void PlayToday() {
    ws::DailyProgress::SetPlayingDay(ws::DailyProgress::Today());
}

// A fortnight of daily play, so the calendar shows each kind of day: a streak up to yesterday, a day
// caught up later, one left half done and a few missed. Only for a player who has played at most today's.
std::vector<std::any> SampleStats() {
    const ws::DailyStats existing = ws::DailyProgress::LoadStats();
    if (existing.FinishedCount() > 0 || existing.PlayedCount() > 1) return {};
    const int64_t today = ws::DailyProgress::Today();
    ws::DailyStats stats;
    for (int64_t ago : {13, 12, 11, 8, 6, 5, 4, 3, 2, 1}) {
        stats.MarkPlayed(today - ago, today - ago);
        stats.MarkFinished(today - ago, today - ago, ago == 5);
    }
    stats.MarkPlayed(today - 10, today);
    stats.MarkFinished(today - 10, today, false);
    stats.MarkPlayed(today - 7, today);
    (void)ws::DailyProgress::SaveStats(stats);
    return {};
}

// The result card of today's daily, just solved with its reward paid.
std::vector<std::any> SampleDailySolved() {
    SampleStats();
    const int64_t today = ws::DailyProgress::Today();
    ws::DailyStats stats = ws::DailyProgress::LoadStats();
    if (stats.MarkFinished(today, today, false).counted) (void)ws::DailyProgress::SaveStats(stats);
    return {std::string(ws::DailyProgress::kResultMode), today, true};
}

// The level in play with its first three answers found and the fourth revealed, so capsules, the
// crossed-off words and a revealed start letter show (the record is stored, as play would).
void FindSomeAnswers() {
    ws::GameScene* scene = ws::GameScene::Instance();
    if (!scene) return;
    ws::LevelHistory record = scene->History();
    int n = 0;
    for (const auto& [word, answer] : scene->Level().AllAnswerDataDic) {
        if (n < 3) record.FindAnswer(word);
        if (n == 3) record.ExtraHintAnswer(word);
        if (++n > 3) break;
    }
    ws::PrefsUtil::SetString(ws::GameDefine::GameLevelHistory, record.ToShortString());
    scene->Load();
}

// The settings dialog on its Accessibility page.
void ShowAccessibilityPage() {
    if (auto* panel =
            dynamic_cast<ws::SettingPanel*>(ws::UIManager::Instance().GetUI(ws::UIPath::SettingPanel)))
        panel->ShowPage(ws::SettingPanel::Page::Accessibility);
}

// One line per screen.
constexpr OpenTarget kOpenTargets[] = {
    {"loading", ws::SceneName::Loading, nullptr, 1.0f},
    {"home", ws::SceneName::Home, nullptr, 1.2f},
    {"level", ws::SceneName::GameScene, nullptr, 1.5f},
    {"midlevel", ws::SceneName::GameScene, nullptr, 1.5f, nullptr, FindSomeAnswers},
    {"settings", ws::SceneName::Home, ws::UIPath::SettingPanel, 1.5f},
    {"accessibility", ws::SceneName::Home, ws::UIPath::SettingPanel, 1.5f, nullptr, ShowAccessibilityPage},
    {"loadingpanel", ws::SceneName::Home, ws::UIPath::LoadingPanel, 1.5f},
    {"video", ws::SceneName::Home, "Prefabs/SimulatedAdPanel", 2.5f, SampleVideo},
    {"themes", ws::SceneName::Home, ws::UIPath::ThemePanel, 1.5f},
    {"scenery", ws::SceneName::GameScene, nullptr, 1.7f, nullptr, StartSceneryChange},
    {"dictionary", ws::SceneName::GameScene, ws::UIPath::DictionaryPanel, 1.8f, SampleWords},
    {"complete", ws::SceneName::GameScene, nullptr, 6.3f, nullptr, ShowCompletePanel},
    {"bonus", ws::SceneName::GameScene, ws::UIPath::ExtraWordPanel, 1.2f, SampleBonusWords},
    {"wheel", ws::SceneName::GameScene, ws::UIPath::TurnTablePanel, 1.2f},
    {"daily", ws::SceneName::GameScene, nullptr, 1.5f, nullptr, nullptr, PlayToday},
    {"stats", ws::SceneName::Home, ws::UIPath::DailyStatsPanel, 1.5f, SampleStats},
    {"dailysolved", ws::SceneName::GameScene, ws::UIPath::DailyStatsPanel, 1.5f, SampleDailySolved, nullptr,
     PlayToday},
    {"dailyreward", ws::SceneName::Home, ws::UIPath::DailyRewardPanel, 1.2f},
    {"freecoins", ws::SceneName::Home, ws::UIPath::FreeCoinsPanel, 1.2f},
    {"makemoney", ws::SceneName::Home, ws::UIPath::MakeMoneyPanel, 1.2f, PrepareCash},
    {"cashout", ws::SceneName::Home, ws::UIPath::CashOutPanel, 1.2f, SampleCashOut},
    {"giftcard", ws::SceneName::Home, ws::UIPath::CashOutPanel, 1.2f, SampleGiftCard},
    {"consent", ws::SceneName::Home, "GDPRDialog", 1.2f},
};
}  // namespace

const OpenTarget* FindOpenTarget(std::string_view name) {
    for (const OpenTarget& t : kOpenTargets)
        if (name == t.name) return &t;
    return nullptr;
}

const char* OpenTargetNames() {
    static const std::string names = [] {
        std::string s;
        for (const OpenTarget& t : kOpenTargets) s += (s.empty() ? "" : "|") + std::string(t.name);
        return s;
    }();
    return names.c_str();
}

bool ChooseTheme(std::string_view nameOrNumber) {
    ws::ThemeSwapController& themes = ws::ThemeSwapController::Instance();
    const auto& list = themes.GetThemeDataList();
    // A number counts from 1; anything else is a theme's name.
    size_t number = 0;
    if (!nameOrNumber.empty() && nameOrNumber.size() < 4 &&
        nameOrNumber.find_first_not_of("0123456789") == std::string_view::npos)
        number = size_t(std::stoi(std::string(nameOrNumber)));
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].ThemeId != nameOrNumber && number != i + 1) continue;
        themes.CheckedTheme(list[i]);
        return true;
    }
    engine::Log::Error("app", "--theme \"" + std::string(nameOrNumber) + "\": no such theme (1 to " +
                                  std::to_string(list.size()) + " or a theme's name)");
    return false;
}

}  // namespace app
