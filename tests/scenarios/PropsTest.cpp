// The three props through their buttons: owned first, else paid in coins, else the free-coins
// dialog with nothing charged; the rocket revealing the last answers; the record written at once.
#include <algorithm>

#include "dialogs/UIBase.h"
#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "engine/core/Templates.h"
#include "engine/ui/Text.h"
#include "player/GameDefine.h"
#include "player/PrefsUtil.h"
#include "puzzle/LetterCell.h"
#include "puzzle/PropButton.h"
#include "scenarios/GameFixture.h"

namespace scenario {
namespace {

using ws::PropType;

int RevealedCount(const ws::LevelHistory& history) {
    int n = 0;
    for (const auto& [word, answer] : history.m_AllAnswerDic) n += answer.m_IsHint ? 1 : 0;
    return n;
}

class PropsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The free-coins dialog, when its own template is not there, is a bare dialog: only its
        // opening matters here.
        if (!engine::Templates::Has(ws::UIPath::FreeCoinsPanel))
            ws::UIManager::RegisterUI(ws::UIPath::FreeCoinsPanel,
                                      [](engine::GameObject& root) { root.AddComponent<ws::UIBase>(); });
    }
    ws::PropButton* Button(PropType type) {
        switch (type) {
            case PropType::HintLetter:
                return Scene().m_PropHintLetterBtn.Get();
            case PropType::Winnower:
                return Scene().m_PropWinnowerBtn.Get();
            default:
                return Scene().m_PropRocketBtn.Get();
        }
    }
    // Sets what the player holds, then taps the prop's button once the level takes input.
    void Use(PropType type, int owned, int coins) {
        ws::PlayerDataModule& player = ws::PlayerDataModule::Instance();
        switch (type) {
            case PropType::HintLetter:
                player.SetPropHintLetterNum(owned);
                break;
            case PropType::Winnower:
                player.SetPropWinnowerNum(owned);
                break;
            default:
                player.SetPropRocketNum(owned);
        }
        player.UpdateMoney(coins - player.Coin(), false);
        ASSERT_TRUE(Player().WaitFor(ws::AutoPlayer::Playable, 5));
        Player().StepSeconds(0.5);  // past the tap guard of the previous press
        ws::PropButton* button = Button(type);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(Player().Tap(button->GetGameObject()));
    }
    bool FreeCoinsOpen() { return ws::UIManager::Instance().GetUI(ws::UIPath::FreeCoinsPanel) != nullptr; }
};

TEST_F(PropsTest, OwnedPropFirstThenCoinsThenTheFreeCoinsDialog) {
    struct Case {
        PropType type;
        int owned, coins;
        int ownedAfter, coinsAfter;
        bool used;
    };
    const Case cases[] = {
        {PropType::HintLetter, 0, 99, 0, 99, false}, {PropType::Rocket, 0, 199, 0, 199, false},
        {PropType::HintLetter, 2, 0, 1, 0, true},    {PropType::HintLetter, 0, 120, 0, 20, true},
        {PropType::Winnower, 1, 500, 0, 500, true},  {PropType::Winnower, 0, 150, 0, 0, true},
    };
    ws::PlayerDataModule& player = ws::PlayerDataModule::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE("prop " + std::to_string(int(c.type)) + " owned " + std::to_string(c.owned) + " coins " +
                     std::to_string(c.coins));
        const std::string before = ws::PrefsUtil::GetString(ws::GameDefine::GameLevelHistory, "");
        Use(c.type, c.owned, c.coins);
        EXPECT_EQ(player.GetPropNum(c.type), c.ownedAfter);
        EXPECT_EQ(player.Coin(), c.coinsAfter);
        EXPECT_EQ(FreeCoinsOpen(), !c.used);
        const std::string after = ws::PrefsUtil::GetString(ws::GameDefine::GameLevelHistory, "");
        // A use is in the saved record before its animation; a refusal changes nothing.
        EXPECT_EQ(after != before, c.used);
        if (FreeCoinsOpen()) ws::UIManager::Instance().CloseUI(ws::UIPath::FreeCoinsPanel);
        ASSERT_TRUE(Player().WaitFor([&] { return !FreeCoinsOpen(); }, 2));
    }
    // The button shows the count while props are owned, the price otherwise.
    ws::PropButton* hint = Button(PropType::HintLetter);
    player.AddProp(PropType::HintLetter, 3, true);
    EXPECT_TRUE(hint->m_HasPropObj->ActiveSelf());
    EXPECT_FALSE(hint->m_NoHasPropObj->ActiveSelf());
    EXPECT_EQ(hint->m_CountText->GetText(), "3");
    EXPECT_EQ(Button(PropType::Rocket)->m_CostText->GetText(), "200");
}

TEST_F(PropsTest, AHintRevealsAnAnswerOnTheGridAndTheBoard) {
    Use(PropType::HintLetter, 1, 0);
    const ws::LevelHistory stored(ws::PrefsUtil::GetString(ws::GameDefine::GameLevelHistory, ""));
    ASSERT_GE(RevealedCount(stored), 1);
    EXPECT_EQ(RevealedCount(Scene().History()), RevealedCount(stored));
    Player().StepSeconds(1.5);
    EXPECT_GE(Scene().HintLineSpaceCount(), 1u);
    for (const auto& [word, answer] : Scene().History().m_AllAnswerDic) {
        if (!answer.m_IsHint) continue;
        ws::LetterCell* cell = Scene().CellAt(Scene().Level().AllAnswerDataDic.Find(word)->LetterDatas[0]);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->m_IsHint) << word;
    }
    EXPECT_EQ(Scene().LastSound(), "prop_letter");
}

TEST_F(PropsTest, TheRocketOnTwoUnrevealedAnswersRevealsBothAndChargesOnce) {
    const std::vector<std::string> answers = Answers();
    ASSERT_GE(answers.size(), 3u);
    for (size_t i = 0; i + 2 < answers.size(); ++i) DragAnswer(answers[i]);
    Use(PropType::Rocket, 0, 450);
    EXPECT_EQ(ws::PlayerDataModule::Instance().Coin(), 250);
    const ws::LevelHistory& history = Scene().History();
    EXPECT_TRUE(history.m_AllAnswerDic.Find(answers[answers.size() - 2])->m_IsHint);
    EXPECT_TRUE(history.m_AllAnswerDic.Find(answers.back())->m_IsHint);
    // Nothing is left to reveal: the check refuses and a further tap costs nothing.
    EXPECT_FALSE(Scene().CheckCanUseHintLetter());
    Player().StepSeconds(2);
    EXPECT_GE(Scene().HintLineSpaceCount(), 1u);
    Use(PropType::Rocket, 0, 450);
    EXPECT_EQ(ws::PlayerDataModule::Instance().Coin(), 450);
    EXPECT_FALSE(FreeCoinsOpen());
    // The revealed answers are still there to be found.
    DragAnswer(answers[answers.size() - 2]);
    DragAnswer(answers.back());
    EXPECT_EQ(Scene().State(), ws::GameScene::GameState::Complete);
}

TEST_F(PropsTest, TheWinnowerClearsLettersOfNoAnswerAndTheFirstUseIsNotedOnce) {
    EXPECT_TRUE(ws::PrefsUtil::GetBool(ws::GameDefine::IsFirstUseProp, true));
    Use(PropType::Winnower, 1, 0);
    EXPECT_FALSE(ws::PrefsUtil::GetBool(ws::GameDefine::IsFirstUseProp, true));
    // The first prop ever used is reported once, with the level's number.
    const std::string level = std::to_string(Scene().Level().level);
    EXPECT_EQ(Sent("Play_Game_FirstUsePropLevel"), std::vector<std::string>{level});
    EXPECT_EQ(Sent("Click_Game_WinnowerProp").size(), 1u);
    Player().StepSeconds(2.5);
    int cleared = 0;
    for (const auto& [pos, letter] : Scene().Level().AllLetterDataDic) {
        ws::LetterCell* cell = Scene().CellAt(pos);
        if (!cell || !cell->m_IsRemove) continue;
        ++cleared;
        for (const auto& [word, data] : Scene().Level().AllAnswerDataDic)
            for (size_t i = 0; i < data.LetterDatas.size(); ++i)
                EXPECT_NE(data.LetterDatas[i], pos) << "a letter of " << word << " was cleared";
    }
    EXPECT_GT(cleared, 0);
    EXPECT_LE(cleared, 7);
    EXPECT_EQ(Scene().LastSound(), "prop_winnower");

    // Later uses, after a restart too, are not first uses.
    Use(PropType::HintLetter, 1, 0);
    EXPECT_EQ(Sent("Play_Game_FirstUsePropLevel").size(), 1u);
    Restart();
    Use(PropType::HintLetter, 1, 0);
    EXPECT_TRUE(Sent("Play_Game_FirstUsePropLevel").empty());
    EXPECT_EQ(Sent("Click_Game_HintLetterProp").size(), 1u);
}

TEST_F(PropsTest, TheAutoPlayerSpendsAPropALevelWhenAsked) {
    ws::PlayerDataModule::Instance().SetPropHintLetterNum(1);
    Player().SetUseProps(true);
    const ws::AutoPlayer::LevelReport report = Player().PlayLevel();
    ASSERT_TRUE(report.ok) << report.error;
    EXPECT_EQ(Player().PropsTapped(), 1);
    EXPECT_EQ(ws::PlayerDataModule::Instance().GetPropNum(PropType::HintLetter), 0);
}

}  // namespace
}  // namespace scenario
