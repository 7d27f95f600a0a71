// The daily puzzle played through the game: from the home card to the level screen in daily mode, a
// kill in the middle, the finish with its result card and reward, and the level in play untouched by
// all of it.
#include "daily/DailyProgress.h"
#include "daily/DailyPuzzle.h"
#include "daily/DailyStatsPanel.h"
#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "engine/core/Scene.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/HomeController.h"
#include "player/GameDefine.h"
#include "player/PlayerDate.h"
#include "player/PrefsUtil.h"
#include "puzzle/LevelHistory.h"
#include "scenarios/GameFixture.h"
#include "widgets/ButtonTouchEffect.h"

namespace scenario {
namespace {

// Noon is 12 hours from either midnight UTC, so the tests can add a minute or an hour and still be
// on the same puzzle day.
constexpr int64_t kNoon = 1798200000;  // 2026-12-25 12:00 UTC, on the manual clock

// Adds a clock held by the test and the way from any screen to the day's puzzle. The tests that
// restart the app set the clock again before they go back to the daily, so that both runs agree on
// the day.
class DailyPlayTest : public GameTest {
protected:
    // The function given to the module reads m_Now through the fixture on each call, so time
    // stands still between calls of SetClock, however many seconds the player steps.
    void SetClock(int64_t seconds) {
        m_Now = seconds;
        ws::PlayerDataModule::Instance().SetClock([this] { return m_Now; });
    }
    // Taken from the test's own time and not asked of the game, so comparing the two really checks
    // the game's idea of the day.
    int64_t Today() const { return ws::PlayerDate::DayOf(m_Now); }

    // From the level screen home, then a tap on the daily card, until the daily's opening is over.
    void PlayDailyFromHome() {
        ws::GameSceneManager::Instance().LoadScene(ws::SceneName::Home, {});
        ws::HomeController* home = nullptr;
        // The canvas is looked up again on each try, because the active scene changes while the
        // load runs. Finding the controller is not enough: the load must also be over before
        // anything is tapped.
        ASSERT_TRUE(Player().WaitFor(
            [&] {
                engine::GameObject* canvas = Engine().Scenes().ActiveScene().FindByName("HomeCanvas");
                home = canvas ? canvas->GetComponent<ws::HomeController>() : nullptr;
                return home && !ws::GameSceneManager::Instance().IsLoadScene();
            },
            10));
        Player().StepSeconds(1.5);  // the entrance animation
        // A new day on the clock greets the player with the daily reward dialog first.
        ws::UIManager::Instance().CloseAllUI();
        // Gives the closed dialogs time to go, since the tap below is a real one on the screen and
        // a dialog in front could take it.
        Player().StepSeconds(0.5);
        ASSERT_TRUE(home->m_DailyBtn);
        // The card names the theme of the clock's day.
        const ws::levels::Theme* theme = ws::DailyPuzzle::Shared().ThemeFor(Today());
        ASSERT_NE(theme, nullptr);
        EXPECT_EQ(home->m_DailyTheme->GetText(), theme->Title);
        ASSERT_TRUE(Player().Tap(home->m_DailyBtn->GetGameObject()));
        ASSERT_TRUE(Player().WaitFor(
            [&] {
                ws::GameScene* scene = ws::GameScene::Instance();
                // The day rules out a level screen left from before, and equal load and start
                // counts mean that the latest load has also finished opening. Playable is not
                // asked for, so the wait also serves a puzzle that completes as soon as it opens.
                return scene && scene->DailyDay() == Today() && scene->LoadCount() > 0 &&
                       scene->StartCount() == scene->LoadCount();
            },
            10));
    }

    int64_t m_Now = kNoon;
};

// Goes through the whole life of a daily in order: started, killed, resumed, finished, then played
// again. The level's index and record are taken at the start and compared along the way, so any
// write from the daily into the level's store shows up.
TEST_F(DailyPlayTest, TheDailyIsPlayedResumedAndFinishedWithoutTouchingTheLevelInPlay) {
    // Some progress on the level in play first.
    const int32_t level = ws::PlayerDataModule::Instance().CurrentLevel();
    // One found answer makes the level's record differ from a fresh one; without it, a daily that
    // reset the level could pass unnoticed.
    DragAnswer(Answers().front());
    const std::string levelRecord = ws::PrefsUtil::GetString(ws::GameDefine::GameLevelHistory);
    ASSERT_FALSE(levelRecord.empty());

    SetClock(kNoon);
    PlayDailyFromHome();
    EXPECT_EQ(Scene().Level().Size, engine::Int2(10, 10));
    EXPECT_EQ(Scene().Level().AllAnswerDataDic.Size(), 10u);
    const std::string first = Answers().front();
    DragAnswer(first);
    // The unfinished daily has a record of its own, tagged with its day, which is what the resume
    // after the restart relies on.
    EXPECT_EQ(ws::DailyProgress::RecordDay(), Today());

    // Killed and started again: the daily comes back with its answer found; the level is as it was.
    Restart();
    EXPECT_EQ(ws::PrefsUtil::GetString(ws::GameDefine::GameLevelHistory), levelRecord);
    // An hour later is still the same day, so the saved record applies and is resumed.
    SetClock(kNoon + 3600);
    PlayDailyFromHome();
    // Exactly the one answer found before the kill, with nothing lost and nothing added.
    EXPECT_EQ(Scene().FoundAnswers(), std::vector<std::string>{first});

    ws::PlayerDataModule& player = ws::PlayerDataModule::Instance();
    // Read before the remaining answers are dragged, because the reward is paid at the finish and
    // would otherwise be in the starting sum already.
    const int32_t coins = player.Coin();
    for (const std::string& a : Answers())
        if (a != first) DragAnswer(a);
    ASSERT_EQ(Scene().State(), ws::GameScene::GameState::Complete);
    ws::DailyStatsPanel* card = nullptr;
    // The card comes some time after the puzzle is complete, so it is polled for; until it is up,
    // the cast gives null and the wait goes on.
    ASSERT_TRUE(Player().WaitFor(
        [&] {
            card = dynamic_cast<ws::DailyStatsPanel*>(
                ws::UIManager::Instance().GetUI(ws::UIPath::DailyStatsPanel));
            return card != nullptr;
        },
        15));
    EXPECT_TRUE(card->IsResult());
    // The reward is in once the puzzle is finished, whatever happens to the card.
    EXPECT_EQ(player.Coin(), coins + ws::DailyProgress::kRewardCoins);

    const ws::DailyStats stats = ws::DailyProgress::LoadStats();
    // The puzzle was opened twice, before and after the kill, yet the day counts as played once.
    EXPECT_EQ(stats.PlayedCount(), 1);
    EXPECT_EQ(stats.FinishedCount(), 1);
    EXPECT_EQ(stats.NoPropsCount(), 1);
    EXPECT_EQ(stats.CurrentStreak(Today()), 1);
    // Finishing drops the record, so no day is left to resume.
    EXPECT_FALSE(ws::DailyProgress::RecordDay().has_value());
    // The level in play: same index, same record.
    EXPECT_EQ(player.CurrentLevel(), level);
    EXPECT_EQ(ws::PrefsUtil::GetString(ws::GameDefine::GameLevelHistory), levelRecord);

    // Its button goes home.
    card->MainClick();
    ASSERT_TRUE(Player().WaitFor(
        [&] {
            ws::GameSceneManager& scenes = ws::GameSceneManager::Instance();
            return scenes.GetCurrentSceneName() == ws::SceneName::Home && !scenes.IsLoadScene();
        },
        10));

    // The same day's puzzle again (from the calendar): it counts nothing more and pays nothing.
    ws::DailyProgress::SetPlayingDay(Today());
    // The daily runs in the same scene as the levels. The playing day set just before is what
    // makes this load a daily, so the two calls must stay in this order.
    ws::GameSceneManager::Instance().LoadScene(ws::SceneName::GameScene, {});
    // Checks the day as well as Playable, so an ordinary level opened by mistake runs into the
    // timeout instead of being played.
    ASSERT_TRUE(Player().WaitFor([&] { return ws::AutoPlayer::Playable() && Scene().DailyDay(); }, 10));
    const int32_t before = player.Coin();
    for (const std::string& a : Answers()) DragAnswer(a);
    ASSERT_EQ(Scene().State(), ws::GameScene::GameState::Complete);
    EXPECT_EQ(player.Coin(), before);
    // One finish before and one after: the second run of the same day adds nothing to the
    // statistics.
    EXPECT_EQ(ws::DailyProgress::LoadStats().FinishedCount(), 1);
    EXPECT_EQ(player.CurrentLevel(), level);
}

// Builds by hand the state that a kill at the worst moment leaves: all answers in the stored
// record, but no finish counted and no reward paid. The next opening has to make up for both, and
// only once.
TEST_F(DailyPlayTest, AKillBetweenTheLastAnswerAndTheFinishLosesNothing) {
    SetClock(kNoon);
    PlayDailyFromHome();
    const std::vector<std::string> answers = Answers();
    // Stops one short of the end, so the running puzzle never completes. Writing the limit as i +
    // 1 also keeps an empty list from wrapping below zero.
    for (size_t i = 0; i + 1 < answers.size(); ++i) DragAnswer(answers[i]);
    // The last answer's record reached the store; the app died before the finish was counted.
    ws::LevelHistory record = Scene().History();
    // Marks the last word in the copy only, so the scene on screen does not notice and pays
    // nothing. A null result would mean the word was not accepted and the saved record would still
    // be incomplete.
    ASSERT_NE(record.FindAnswer(answers.back()), nullptr);
    ASSERT_TRUE(ws::DailyProgress::SaveRecord(Today(), record.ToShortString()));
    // Taken before the restart, since the reward is paid while the puzzle opens and a later
    // reading would already include it.
    const int32_t coins = ws::PlayerDataModule::Instance().Coin();

    Restart();
    SetClock(kNoon + 60);
    PlayDailyFromHome();  // ... until the grid shows: it finishes as soon as it opens
    EXPECT_EQ(Scene().State(), ws::GameScene::GameState::Complete);
    const ws::DailyStats stats = ws::DailyProgress::LoadStats();
    // A count of 1 shows that the finish was made up for; 2 would mean that it was counted twice.
    EXPECT_EQ(stats.FinishedCount(), 1);
    EXPECT_EQ(stats.CurrentStreak(Today()), 1);
    EXPECT_EQ(ws::PlayerDataModule::Instance().Coin(), coins + ws::DailyProgress::kRewardCoins);
}

// A day caught up later counts as finished and pays the usual reward, but it carries no on-time
// flag and adds to neither the current nor the best streak.
TEST_F(DailyPlayTest, AMissedDayPlayedFromTheCalendarCountsButDoesNotMendTheStreak) {
    SetClock(kNoon);
    ws::GameSceneManager::Instance().LoadScene(ws::SceneName::Home, {});
    ASSERT_TRUE(Player().WaitFor(
        [&] {
            ws::GameSceneManager& scenes = ws::GameSceneManager::Instance();
            return scenes.GetCurrentSceneName() == ws::SceneName::Home && !scenes.IsLoadScene();
        },
        10));
    // Clears whatever dialog greets the player at home, so that the calendar is the one on top and
    // its tiles can be tapped.
    ws::UIManager::Instance().CloseAllUI();
    auto* stats =
        dynamic_cast<ws::DailyStatsPanel*>(ws::UIManager::Instance().ShowUI(ws::UIPath::DailyStatsPanel));
    ASSERT_NE(stats, nullptr);
    Player().StepSeconds(1);
    const int64_t missed = Today() - 3;
    engine::GameObject* tile = nullptr;
    // Tiles carry their day number in their name, so the one for three days ago is found by name,
    // whatever its place in the calendar.
    for (ws::ButtonTouchEffect* b : stats->GetGameObject()->GetComponentsInChildren<ws::ButtonTouchEffect>())
        if (b->GetGameObject()->Name() == "Day" + std::to_string(missed)) tile = b->GetGameObject();
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(Player().Tap(tile));
    ASSERT_TRUE(Player().WaitFor(
        [&] {
            ws::GameScene* scene = ws::GameScene::Instance();
            // Waits for the missed day itself; a tile that opened today's puzzle would never meet
            // this condition.
            return scene && scene->DailyDay() == missed && ws::AutoPlayer::Playable();
        },
        10));
    const int32_t coins = ws::PlayerDataModule::Instance().Coin();
    for (const std::string& a : Answers()) DragAnswer(a);
    // On failure the message tells how many answers were found and whether a dialog was open, as a
    // dialog could have taken the drags.
    ASSERT_EQ(Scene().State(), ws::GameScene::GameState::Complete)
        << Scene().FoundAnswers().size()
        << " found, dialog on top: " << (ws::UIManager::Instance().GetLastOpenUI() != nullptr);
    const ws::DailyStats after = ws::DailyProgress::LoadStats();
    EXPECT_EQ(after.FinishedCount(), 1);
    EXPECT_EQ(after.CurrentStreak(Today()), 0);
    EXPECT_EQ(after.BestStreak(), 0);
    // Tests the single bit, so other flags set for that day do not matter.
    EXPECT_FALSE(after.FlagsOf(missed) & ws::DailyStats::OnTime);
    EXPECT_EQ(ws::PlayerDataModule::Instance().Coin(), coins + ws::DailyProgress::kRewardCoins);
}

// Colour alone must not carry the meaning. The first half checks the marks of days in known
// states; the second compares every day tile in the two weeks shown with the legend.
TEST_F(DailyPlayTest, CalendarDaysCarryAMarkBesideTheirColourAndTheLegendNamesEveryColour) {
    SetClock(kNoon);
    const int64_t today = Today();
    ws::DailyStats stats;
    // The first argument is the puzzle's day and the second the day it was played on. Equal days
    // mean on time; today - 3 played today means caught up. The day before today is left without
    // any entry.
    stats.MarkPlayed(today - 5, today - 5);
    stats.MarkFinished(today - 5, today - 5, false);  // on the day
    stats.MarkPlayed(today - 3, today);
    stats.MarkFinished(today - 3, today, false);  // caught up
    stats.MarkPlayed(today - 2, today);           // started
    // Saved before the panel is shown, so that the panel finds these days when it builds its
    // tiles.
    ASSERT_TRUE(ws::DailyProgress::SaveStats(stats));
    ws::UIManager::Instance().CloseAllUI();
    auto* panel =
        dynamic_cast<ws::DailyStatsPanel*>(ws::UIManager::Instance().ShowUI(ws::UIPath::DailyStatsPanel));
    ASSERT_NE(panel, nullptr);
    Player().StepSeconds(1);

    // Looks at direct children only, and a null parent gives null, so lookups can be chained
    // without a check in between.
    auto child = [](engine::GameObject* parent, const std::string& name) -> engine::GameObject* {
        for (size_t i = 0; parent && i < parent->ChildCount(); ++i)
            if (parent->Child(i)->Name() == name) return parent->Child(i);
        return nullptr;
    };
    // Keeps three outcomes apart: the texture's name for a mark, an empty text for a tile without
    // one, and "no tile" when the day is not there. An expected empty text therefore also proves
    // that the tile exists.
    auto markOf = [&](int64_t day) -> std::string {
        for (engine::Transform* t : panel->GetGameObject()->GetComponentsInChildren<engine::Transform>())
            if (t->GetGameObject()->Name() == "Day" + std::to_string(day)) {
                engine::GameObject* mark = child(t->GetGameObject(), "Mark");
                auto* image = mark ? mark->GetComponent<engine::Image>() : nullptr;
                return image && image->GetSprite() && image->GetSprite()->texture
                           ? image->GetSprite()->texture->Name()
                           : std::string();
            }
        return "no tile";
    };
    const std::string onTime = markOf(today - 5), late = markOf(today - 3);
    EXPECT_NE(onTime.find("check"), std::string::npos) << onTime;
    EXPECT_NE(late.find("caught_up"), std::string::npos) << late;
    // A day only started, like one never opened, has no mark.
    EXPECT_EQ(markOf(today - 2), "");
    EXPECT_EQ(markOf(today - 1), "");

    // The face of every day in the calendar is the colour of a legend entry, and a marked day's
    // entry shows the same mark.
    engine::GameObject* body = panel->m_Body.Get();
    std::vector<std::pair<engine::Color, std::string>> entries;
    for (size_t r = 0; r < body->ChildCount(); ++r) {
        engine::GameObject* legend = body->Child(r);
        // rfind with position 0 can match only at the very start, so this keeps the rows whose
        // names begin with "Legend". The day tiles below are picked the same way.
        if (legend->Name().rfind("Legend", 0) != 0) continue;
        for (size_t i = 0; i < legend->ChildCount(); ++i) {
            engine::GameObject* dot = legend->Child(i);
            if (dot->Name() != "Dot") continue;
            engine::GameObject* mark = child(dot, "Mark");
            auto* image = mark ? mark->GetComponent<engine::Image>() : nullptr;
            // Colour and mark are kept as a pair, with an empty name for an entry without a mark.
            entries.emplace_back(dot->GetComponent<engine::Image>()->GetColor(),
                                 image ? image->GetSprite()->texture->Name() : std::string());
        }
    }
    ASSERT_GE(entries.size(), 5u);
    for (int week = 0; week < 2; ++week) {
        engine::GameObject* row = child(body, "Week" + std::to_string(week));
        ASSERT_NE(row, nullptr);
        for (size_t i = 0; i < row->ChildCount(); ++i) {
            engine::GameObject* tile = row->Child(i);
            if (tile->Name().rfind("Day", 0) != 0) continue;
            const engine::Color face = tile->GetComponent<engine::Image>()->GetColor();
            engine::GameObject* mark = child(tile, "Mark");
            const std::string markName =
                mark ? mark->GetComponent<engine::Image>()->GetSprite()->texture->Name() : std::string();
            bool listed = false;
            // Both must match within one entry. A tile with the colour of one entry and the mark
            // of another is not listed and fails, and so does a marked tile whose legend entry
            // shows only the colour.
            for (const auto& [color, entryMark] : entries)
                listed = listed || (color == face && entryMark == markName);
            EXPECT_TRUE(listed) << tile->Name() << " has a colour or mark the legend does not show";
        }
    }
}

}  // namespace
}  // namespace scenario
