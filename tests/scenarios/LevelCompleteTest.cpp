// The level-complete panel through play: the chapter bar, the gift of every tenth level, the bar
// starting again, and the next button leading on to the next level.
#include "cash/MoneyButton.h"
#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/SimulatedAdPanel.h"
#include "player/GameDefine.h"
#include "player/PrefsUtil.h"
#include "puzzle/GameCompletePanel.h"
#include "scenarios/GameFixture.h"
#include "themes/ThemeSwapController.h"
#include "widgets/ButtonTouchEffect.h"

namespace scenario {
namespace {

// Shared steps for playing a level up to its completion panel. RelaunchAt puts the game on a
// chosen level, FinishLevel plays it out, and Panel looks the panel up through the current scene
// on each call, so it is not held across a relaunch or a level change. The ASSERTs inside these
// helpers end just the helper on failure; the calling test runs on.
class LevelCompleteTest : public GameTest {
protected:
    ws::GameCompletePanel& Panel() { return *Scene().m_GameCompletePanel; }
    // Relaunches on the level of index `index` (its record number).
    void RelaunchAt(int32_t index) {
        // Both values have to be stored before Restart, since the relaunched game reads its place
        // from them. Emptying the level record keeps progress from an earlier level out of the new
        // start.
        ws::PlayerDataModule::Instance().SetCurrentLevel(index);
        ws::PrefsUtil::SetString(ws::GameDefine::GameLevelHistory, "");
        Restart();
        ASSERT_EQ(Scene().Level().level, index);
    }
    void FinishLevel() {
        for (const std::string& a : Answers()) DragAnswer(a);
        ASSERT_EQ(Scene().State(), ws::GameScene::GameState::Complete);
    }
};

TEST_F(LevelCompleteTest, TheTenthLevelFillsTheChapterAndPaysAGiftTheEleventhStartsAgain) {
    struct Case {
        int32_t index;
        std::string before, after;
        bool gift;
    };
    // The bar counts ten levels to a chapter. Index 9 goes from 9/10 to 10/10 and pays; index 10
    // goes from 0/10 to 1/10 and pays nothing.
    const Case cases[] = {{9, "9/10", "10/10", true}, {10, "0/10", "1/10", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("record number " + std::to_string(c.index));
        RelaunchAt(c.index);
        ws::PlayerDataModule& player = ws::PlayerDataModule::Instance();
        // Taken before the level is finished, so that a different count later proves a new load.
        const int32_t loads = Scene().LoadCount();
        FinishLevel();
        ASSERT_TRUE(Player().WaitFor([&] { return Panel().GetGameObject()->ActiveSelf(); }, 10));
        // Coins from the level's reward answers are in by now; the panel pays only its gift.
        const int32_t coins = player.Coin();
        // The panel numbers levels from one while the index starts at zero: index 9 reads "LEVEL
        // 10 COMPLETED" with "LEVEL 11" next.
        EXPECT_EQ(Panel().CompleteLevel(), c.index + 1);
        EXPECT_EQ(Panel().m_Title->GetText(), "LEVEL " + std::to_string(c.index + 1) + " COMPLETED");
        EXPECT_EQ(Panel().m_NextLevel->GetText(), "LEVEL " + std::to_string(c.index + 2));
        // Read as soon as the panel is active, while it still has the old count. The wait for the
        // next button below gives the bar time to move on.
        EXPECT_EQ(Panel().m_ChapterProgress->GetText(), c.before);
        ASSERT_TRUE(Player().WaitFor([&] { return Panel().IsNextShown(); }, 10));
        EXPECT_EQ(Panel().m_ChapterProgress->GetText(), c.after);
        // Index 9 gives 9 % 10 + 1 = 10, a full bar; index 10 gives 10 % 10 + 1 = 1.
        EXPECT_FLOAT_EQ(Panel().m_ChapterSlider->Value(), c.index % 10 + 1.f);
        if (c.gift) {
            // The amount is checked by range, then the label and the coins are held to the amount
            // the panel reports. The label has no space before "coins".
            EXPECT_GE(Panel().LastGift(), ws::GameCompletePanel::kGiftMin);
            EXPECT_LE(Panel().LastGift(), ws::GameCompletePanel::kGiftMax);
            EXPECT_EQ(Panel().m_RewardNum->GetText(), "+ " + std::to_string(Panel().LastGift()) + "coins");
            EXPECT_EQ(player.Coin(), coins + Panel().LastGift());
        } else {
            EXPECT_EQ(Panel().LastGift(), 0);
            EXPECT_EQ(player.Coin(), coins);
        }
        // The next button leads on (once the interstitial between levels is closed); the level index
        // moved at completion already.
        EXPECT_EQ(player.CurrentLevel(), c.index + 1);
        EXPECT_TRUE(Player().WatchAdCard());
        Player().StepSeconds(0.6);
        ASSERT_TRUE(Player().Tap(Panel().m_NextBtn->GetGameObject()));
        ASSERT_TRUE(
            Player().WaitFor([&] { return Scene().LoadCount() != loads && ws::AutoPlayer::Playable(); }, 10));
        EXPECT_EQ(Scene().Level().level, c.index + 1);
        EXPECT_FALSE(Panel().GetGameObject()->ActiveSelf());
    }
}

TEST_F(LevelCompleteTest, ACompletionThatUnlocksAThemeWaitsForTheCollectButton) {
    // The second theme is there from index 20: completing the level shown as 20 unlocks it.
    RelaunchAt(19);
    const int32_t loads = Scene().LoadCount();
    FinishLevel();
    ASSERT_TRUE(Player().WaitFor([&] { return Panel().IsCollectShown(); }, 15));
    EXPECT_TRUE(Panel().IsUnlockTheme());
    // The value is still the one from before this completion, while the text already counts it:
    // with a total of 20, the value would be 19 and the text "20/20".
    EXPECT_EQ(Panel().ThemeValue() + 1, Panel().TotalThemeValue());
    EXPECT_EQ(Panel().m_ThemeProgress->GetText(),
              std::to_string(Panel().TotalThemeValue()) + "/" + std::to_string(Panel().TotalThemeValue()));
    // Three seconds without a tap show that the next button waits for the collect press, not for a
    // timer.
    Player().StepSeconds(3);
    EXPECT_FALSE(Panel().IsNextShown()) << "the next button came before the theme was collected";
    ASSERT_TRUE(Player().Tap(Panel().m_ThemeCollectBtn->GetGameObject()));
    ASSERT_TRUE(Player().WaitFor([&] { return Panel().IsNextShown(); }, 3));
    EXPECT_FALSE(Panel().IsCollectShown());
    EXPECT_TRUE(Player().WatchAdCard());
    Player().StepSeconds(0.6);
    ASSERT_TRUE(Player().Tap(Panel().m_NextBtn->GetGameObject()));
    ASSERT_TRUE(
        Player().WaitFor([&] { return Scene().LoadCount() != loads && ws::AutoPlayer::Playable(); }, 15));
    EXPECT_EQ(Scene().Level().level, 20);
    EXPECT_EQ(ws::ThemeSwapController::Instance().CurrentThemeId(), "lagoon");
}

TEST_F(LevelCompleteTest, FromTheSeventhLevelAnInterstitialComesBeforeTheNextLevel) {
    struct Case {
        int32_t index;  // completed as level index + 1
        bool ad;
    };
    for (const Case c : {Case{5, false}, Case{6, true}}) {
        SCOPED_TRACE("completed level " + std::to_string(c.index + 1));
        RelaunchAt(c.index);
        const int32_t loads = Scene().LoadCount();
        FinishLevel();
        ASSERT_TRUE(Player().WaitFor([&] { return Panel().IsNextShown(); }, 10));
        // Gives a card time to open before it is looked up; otherwise finding none for index 5
        // would prove little.
        Player().StepSeconds(0.6);
        ws::SimulatedAdPanel* card = ws::AutoPlayer::AdCard();
        ASSERT_EQ(card != nullptr, c.ad);
        if (card) {
            EXPECT_FALSE(card->IsVideo());
            // The card takes the screen: the next button cannot be reached until it is closed.
            Player().Tap(Panel().m_NextBtn->GetGameObject());
            Player().StepSeconds(1);
            // An unchanged count a second after the tap shows that the press did not reach the
            // button under the card.
            EXPECT_EQ(Scene().LoadCount(), loads);
            ASSERT_TRUE(Player().WatchAdCard());
            Player().StepSeconds(0.6);
        }
        ASSERT_TRUE(Player().Tap(Panel().m_NextBtn->GetGameObject()));
        ASSERT_TRUE(
            Player().WaitFor([&] { return Scene().LoadCount() != loads && ws::AutoPlayer::Playable(); }, 10));
    }
}

TEST_F(LevelCompleteTest, ALevelThatPaysCashOpensTheMakeMoneyDialogWithItsAmount) {
    ws::PrefsUtil::SetInt(ws::GameDefine::ShowBalance, 1);
    // Pairs of level and amount: level 1 pays 0.5 and level 3 pays 0.35. Set before the relaunch,
    // so the game starts with them.
    ws::PrefsUtil::SetString(ws::GameDefine::CashNum, "1|0.5|3|0.35");
    RelaunchAt(0);
    ws::PlayerDataModule& data = ws::PlayerDataModule::Instance();
    struct Case {
        const char* balance;
        int32_t balanceLevel;
        bool dialog;
    } cases[] = {{"0.5", 2, true}, {"0.5", 3, false}, {"0.85", 4, true}};
    // One launch plays three levels in a row, so the balance carries over: 0.5, then 0.5 with no
    // dialog, then 0.5 + 0.35 = 0.85. The balance level is one past the level just completed.
    // These levels come before the seventh, so no interstitial has to be closed.
    for (const Case& c : cases) {
        const auto loads = Scene().LoadCount();
        FinishLevel();
        ASSERT_TRUE(Player().WaitFor([&] { return Panel().IsNextShown(); }, 10));
        EXPECT_EQ(data.Balance().ToString(), c.balance);
        EXPECT_EQ(data.BalanceLevel(), c.balanceLevel);
        ws::UIBase* dialog = ws::UIManager::Instance().GetUI(ws::UIPath::MakeMoneyPanel);
        EXPECT_EQ(dialog != nullptr, c.dialog) << c.balanceLevel;
        // Closed here so that the dialog is out of the way of the tap on the next button.
        if (dialog) ws::UIManager::Instance().CloseUI(ws::UIPath::MakeMoneyPanel);
        Player().StepSeconds(0.6);
        ASSERT_TRUE(Player().Tap(Panel().m_NextBtn->GetGameObject()));
        ASSERT_TRUE(
            Player().WaitFor([&] { return Scene().LoadCount() != loads && ws::AutoPlayer::Playable(); }, 10));
    }
}

}  // namespace
}  // namespace scenario
