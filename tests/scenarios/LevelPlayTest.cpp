// Playing levels through the pointer: answers, wrong words, bonus words, repeats, one letter, the
// turned grid, and a relaunch in the middle of a level.
#include <algorithm>

#include "player/GameDefine.h"
#include "player/PrefsUtil.h"
#include "scenarios/GameFixture.h"

namespace scenario {
namespace {

using ws::GameScene;
using CheckResult = GameScene::CheckResult;

TEST_F(GameTest, DraggingEveryAnswerCompletesTheLevelAndAdvances) {
    ws::PlayerDataModule& player = ws::PlayerDataModule::Instance();
    EXPECT_EQ(player.CurrentLevel(), 0);
    EXPECT_EQ(Scene().Level().level, 0);
    const std::vector<std::string> answers = Answers();
    ASSERT_FALSE(answers.empty());
    for (size_t i = 0; i + 1 < answers.size(); ++i) {
        DragAnswer(answers[i]);
        EXPECT_EQ(Scene().LastCheckResult(), CheckResult::NewAnswer) << answers[i];
        EXPECT_EQ(Scene().FoundAnswers().size(), i + 1);
    }
    const int32_t loads = Scene().LoadCount();
    DragAnswer(answers.back());
    EXPECT_EQ(Scene().State(), GameScene::GameState::Complete);
    EXPECT_EQ(ws::PrefsUtil::GetString(ws::GameDefine::GameLevelHistory, "x"), "");
    EXPECT_EQ(player.CurrentLevel(), 1);
    ASSERT_TRUE(
        Player().WaitFor([&] { return Scene().LoadCount() > loads && ws::AutoPlayer::Playable(); }, 10));
    EXPECT_EQ(Scene().Level().level, 1);
    EXPECT_TRUE(Scene().FoundAnswers().empty());
}

TEST_F(GameTest, EveryOutcomeOfARelease) {
    const std::vector<std::string> answers = Answers();
    ASSERT_GE(answers.size(), 2u);
    auto [from, to] = Ends(answers[0]);

    // One letter: nothing to check against the dictionary.
    ASSERT_TRUE(Player().DragCells(from, from));
    EXPECT_EQ(Scene().LastCheckResult(), CheckResult::Invalid);
    EXPECT_EQ(Scene().LastSound(), "word_invalid");

    // A real answer, then the same answer again.
    DragAnswer(answers[0]);
    EXPECT_EQ(Scene().LastCheckResult(), CheckResult::NewAnswer);
    EXPECT_EQ(Scene().LastSound(), "answer_word");
    DragAnswer(answers[0]);
    EXPECT_EQ(Scene().LastCheckResult(), CheckResult::AnswerAgain);
    EXPECT_EQ(Scene().LastSound(), "word_invalid");
    EXPECT_EQ(Scene().FoundAnswers().size(), 1u);

    // An answer dragged backwards spells no word of the level.
    auto [from1, to1] = Ends(answers[1]);
    ASSERT_TRUE(Player().DragCells(to1, from1));
    EXPECT_NE(Scene().LastCheckResult(), CheckResult::NewAnswer);
    EXPECT_EQ(Scene().FoundAnswers().size(), 1u);
}

TEST_F(GameTest, ATurnedGridSelectsTheSameWordsAndSurvivesARelaunch) {
    const std::vector<std::string> answers = Answers();
    ASSERT_GE(answers.size(), 2u);
    DragAnswer(answers[0]);
    Scene().OnClickShuffleBtn();
    EXPECT_TRUE(Scene().IsTurning());
    ASSERT_TRUE(Player().WaitFor(ws::AutoPlayer::Playable, 3));
    EXPECT_EQ(Scene().History().m_Forward, 1);
    // On screen the answer now runs the other way; dragging it as it shows still finds it.
    auto [from, to] = Ends(answers[1]);
    auto a = ws::AutoPlayer::CellCentre(from), b = ws::AutoPlayer::CellCentre(to);
    ASSERT_TRUE(a && b);
    if (from != to) {
        const ws::AnswerData* d = Scene().Level().AllAnswerDataDic.Find(answers[1]);
        const engine::Int2 step = ws::PuzzleLevel::GetDirectionAddVector(d->m_Direction);
        // A step right on the grid is a step left on the screen.
        if (step.y > 0) {
            EXPECT_LT(b->x, a->x);
        } else if (step.y < 0) {
            EXPECT_GT(b->x, a->x);
        }
    }
    DragAnswer(answers[1]);
    EXPECT_EQ(Scene().LastCheckResult(), CheckResult::NewAnswer);

    const std::string record = ws::PrefsUtil::GetString(ws::GameDefine::GameLevelHistory, "");
    Restart();
    EXPECT_EQ(ws::PrefsUtil::GetString(ws::GameDefine::GameLevelHistory, ""), record);
    EXPECT_EQ(Scene().History().m_Forward, 1);
    EXPECT_EQ(Scene().FoundAnswers(), (std::vector<std::string>{answers[0], answers[1]}));
    for (const std::string& word : {answers[0], answers[1]}) {
        const ws::AnswerHistory* h = Scene().History().m_AllAnswerDic.Find(word);
        ASSERT_NE(h, nullptr);
        EXPECT_TRUE(h->m_IsShow);
        EXPECT_FALSE(h->m_Color.empty());
    }
    // The rest of the level plays on the turned grid.
    for (size_t i = 2; i < answers.size(); ++i) DragAnswer(answers[i]);
    EXPECT_EQ(ws::PlayerDataModule::Instance().CurrentLevel(), 1);
}

}  // namespace
}  // namespace scenario
