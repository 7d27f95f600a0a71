// Bonus words at the end of a level: paid into the piggy bank, the count running down as the coins
// fly; and the bonus-word dialog leading on to the dictionary.
#include <algorithm>

#include "cash/PiggyBank.h"
#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/GameDefine.h"
#include "player/PrefsUtil.h"
#include "puzzle/BonusWordPanel.h"
#include "puzzle/DictionaryPanel.h"
#include "puzzle/ExtraWordBtn.h"
#include "scenarios/GameFixture.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/LoopScrollRect.h"

namespace scenario {
namespace {

class BonusWordsTest : public GameTest {
protected:
    // Relaunches into the current level with `count` bonus words already in its record, as after
    // a player found them and the app was closed.
    std::vector<std::string> RelaunchWithBonusWords(int count) {
        ws::LevelHistory record(ws::PrefsUtil::GetString(ws::GameDefine::GameLevelHistory, ""));
        std::vector<std::string> words;
        for (int i = 0; i < count; ++i) {
            words.push_back("WORD" + std::string(1, char('A' + i % 26)) + std::string(1, char('A' + i / 26)));
            record.FindExtraWord(words.back());
        }
        ws::PrefsUtil::SetString(ws::GameDefine::GameLevelHistory, record.ToShortString());
        Restart();
        return words;
    }
    ws::ExtraWordBtn& Button() { return *Scene().m_ExtraWordBtn; }
    std::string Count() { return Button().m_NumText->GetText(); }
    ws::UIBase* Open(const char* path) { return ws::UIManager::Instance().GetUI(path); }
};

TEST_F(BonusWordsTest, CompletionPaysTenCoinsAWordIntoThePiggyBankWhileTheCountRunsDown) {
    struct Case {
        int words, piggyBefore, piggyAfter;
        std::vector<std::string> counts;
        std::string shown;
        size_t bounced;  // coins that bounce off the full bank instead of landing in it
    };
    const Case cases[] = {
        {3, 0, 30, {"3", "2", "1", "0"}, "+30", 0},
        {20, 0, 200, {"20", "18", "15", "12", "10", "8", "5", "2", "0"}, "FULL", 0},
        // A bank near its cap takes what fits; the rest bounce off.
        {3, 190, 200, {"3", "2", "1", "0"}, "FULL", 2},
        // A full bank takes nothing: every coin bounces off.
        {3, 200, 200, {"3", "2", "1", "0"}, "FULL", 3},
    };
    ws::PlayerDataModule* player = &ws::PlayerDataModule::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.words) + " words, bank at " + std::to_string(c.piggyBefore));
        ws::PlayerDataModule::Instance().SetPiggyBankCoins(c.piggyBefore);
        RelaunchWithBonusWords(c.words);
        player = &ws::PlayerDataModule::Instance();
        EXPECT_EQ(Count(), std::to_string(c.words));
        if (c.piggyBefore > 0) {
            // A bank holding coins came in with the screen's opening.
            ws::PiggyBank& bank = *Button().m_PiggyBank;
            EXPECT_TRUE(bank.GetGameObject()->ActiveInHierarchy());
            EXPECT_NEAR(bank.m_Rect->AnchoredPosition().x, ws::PiggyBank::kRestPosition.x, 0.5f);
        }
        const int32_t loads = Scene().LoadCount();
        const std::vector<std::string> answers = Answers();
        for (const std::string& a : answers) DragAnswer(a);
        ASSERT_EQ(Scene().State(), ws::GameScene::GameState::Complete);
        std::vector<std::string> seen{Count()};
        // A coin that bounces is moved into the bank's coin holder while it jumps off and fades.
        ws::PiggyBank& bank = *Button().m_PiggyBank;
        std::vector<engine::GameObject*> bounced;
        std::vector<std::string> labels;
        auto watchBounces = [&] {
            engine::GameObject* holder = bank.GetCoinParent()->GetGameObject();
            for (size_t i = 0; i < holder->ChildCount(); ++i)
                if (std::find(bounced.begin(), bounced.end(), holder->Child(i)) == bounced.end())
                    bounced.push_back(holder->Child(i));
        };
        ASSERT_TRUE(Player().WaitFor(
            [&] {
                if (Count() != seen.back()) seen.push_back(Count());
                watchBounces();
                return !Button().IsCollecting() && player->PiggyBankCoins() == c.piggyAfter &&
                       seen.size() >= c.counts.size();
            },
            10));
        // The last coin lands a moment after the count is over.
        Player().WaitFor([&] { return watchBounces(), false; }, 0.3);
        EXPECT_EQ(seen, c.counts);
        EXPECT_EQ(bounced.size(), c.bounced);
        Player().StepSeconds(1);
        EXPECT_EQ(bank.GetCoinParent()->GetGameObject()->ChildCount(), 0u) << "bounced coins fade and go";
        EXPECT_EQ(player->PiggyBankCoins(), c.piggyAfter);
        EXPECT_EQ(Button().m_PiggyBank->m_PiggyBankText->GetText(), c.shown);
        // Then on to the next level, whose count starts at 0.
        ASSERT_TRUE(Player().PassLevelComplete(loads, 20));
        EXPECT_EQ(Count(), "0");
    }
}

TEST_F(BonusWordsTest, TheListLeadsToTheDictionaryOnTheTappedWord) {
    ws::ButtonTouchEffect* tap = Button().m_Btn.Get();
    ASSERT_NE(tap, nullptr);

    // An empty list: the dictionary button cannot be pressed; closing opens nothing.
    ASSERT_TRUE(Player().Tap(tap->GetGameObject()));
    ASSERT_TRUE(Player().WaitFor([&] { return Open(ws::UIPath::ExtraWordPanel) != nullptr; }, 2));
    auto* panel = static_cast<ws::BonusWordPanel*>(Open(ws::UIPath::ExtraWordPanel));
    EXPECT_TRUE(panel->Items().empty());
    EXPECT_FALSE(panel->m_DictionaryBtn->GetButton()->Interactable());
    Player().StepSeconds(0.6);
    ASSERT_TRUE(Player().Tap(panel->m_CloseBtn->GetGameObject()));
    ASSERT_TRUE(Player().WaitFor([&] { return Open(ws::UIPath::ExtraWordPanel) == nullptr; }, 2));
    Player().StepSeconds(0.5);
    EXPECT_EQ(Open(ws::UIPath::DictionaryPanel), nullptr);

    // With words: a tap on the second word closes the list, then the dictionary opens on it.
    const std::vector<std::string> words = RelaunchWithBonusWords(3);
    tap = Button().m_Btn.Get();
    ASSERT_TRUE(Player().Tap(tap->GetGameObject()));
    ASSERT_TRUE(Player().WaitFor([&] { return Open(ws::UIPath::ExtraWordPanel) != nullptr; }, 2));
    panel = static_cast<ws::BonusWordPanel*>(Open(ws::UIPath::ExtraWordPanel));
    ASSERT_EQ(panel->Items().size(), 3u);
    EXPECT_TRUE(panel->m_DictionaryBtn->GetButton()->Interactable());
    EXPECT_EQ(panel->Items()[1]->GetComponentInChildren<engine::Text>()->GetText(), words[1]);
    Player().StepSeconds(0.6);
    ASSERT_TRUE(Player().Tap(panel->Items()[1].Get()));
    ASSERT_TRUE(Player().WaitFor([&] { return Open(ws::UIPath::DictionaryPanel) != nullptr; }, 3));
    EXPECT_EQ(Open(ws::UIPath::ExtraWordPanel), nullptr);
    auto* dictionary = static_cast<ws::DictionaryPanel*>(Open(ws::UIPath::DictionaryPanel));
    ASSERT_EQ(dictionary->WordList().size(), 3u);
    EXPECT_EQ(dictionary->WordList()[size_t(dictionary->Index())], words[1]);
}

TEST_F(BonusWordsTest, ALongListScrollsToItsLastWordWithOnlyTheRowsInViewAlive) {
    std::vector<std::string> words;
    for (int i = 0; i < 90; ++i) words.push_back("W" + std::to_string(i));
    ws::UIManager::Instance().ShowUI(ws::UIPath::ExtraWordPanel, {words});
    ASSERT_TRUE(Player().WaitFor([&] { return Open(ws::UIPath::ExtraWordPanel) != nullptr; }, 2));
    auto* panel = static_cast<ws::BonusWordPanel*>(Open(ws::UIPath::ExtraWordPanel));
    Player().StepSeconds(0.6);
    ws::LoopScrollRect& list = *panel->m_List;
    const size_t rows = list.RowObjects();
    EXPECT_EQ(rows, size_t(list.VisualNums()));
    EXPECT_LT(rows, 12u) << "30 rows of words, a handful of row objects";
    auto shows = [&](const std::string& word) {
        for (const auto& chip : panel->Items())
            if (chip->GetComponentInChildren<engine::Text>()->GetText() == word) return true;
        return false;
    };
    EXPECT_TRUE(shows("W0"));

    // Finger drags up the list, as far as it goes.
    auto* view = list.GetGameObject()->TransformAs<engine::RectTransform>();
    const engine::Vec2 low =
        view->LocalToScreen({view->Rect().Center().x, view->Rect().y + view->Rect().height * 0.15f});
    const engine::Vec2 high =
        view->LocalToScreen({view->Rect().Center().x, view->Rect().y + view->Rect().height * 0.85f});
    for (int i = 0; i < 20 && !shows("W89"); ++i) {
        Player().Drag(low, high, 8);
        Player().StepSeconds(0.3);
    }
    EXPECT_TRUE(shows("W89"));
    EXPECT_FALSE(shows("W0"));
    EXPECT_EQ(list.RowObjects(), rows) << "rows are reused, not made";
    ASSERT_EQ(Open(ws::UIPath::ExtraWordPanel), panel) << "scrolling picked no word";

    // A recycled row still answers for the word it shows now.
    std::vector<engine::Handle<engine::GameObject>> chips = panel->Items();
    ASSERT_FALSE(chips.empty());
    const std::string last = chips.back()->GetComponentInChildren<engine::Text>()->GetText();
    Player().StepSeconds(0.6);
    ASSERT_TRUE(Player().Tap(chips.back().Get()));
    EXPECT_TRUE(panel->IsShowDic());
    EXPECT_EQ(panel->CheckedExtra(), last);
}

}  // namespace
}  // namespace scenario
