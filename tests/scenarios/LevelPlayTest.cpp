// Playing levels through the pointer: answers, wrong words, bonus words, repeats, one letter, the
// turned grid, and a relaunch in the middle of a level.
#include <algorithm>

#include "audio/AudioManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/RectTransform.h"
#include "player/GameDefine.h"
#include "player/PrefsUtil.h"
#include "scenarios/GameFixture.h"
#include "storage/SqliteManager.h"
#include "widgets/UiKit.h"

namespace scenario {
namespace {

using ws::GameScene;
using CheckResult = GameScene::CheckResult;

// A straight line of the grid that spells a dictionary word but no answer of the level.
struct Line {
    engine::Int2 from, to;
    std::string word;
};
std::optional<Line> FindLine(const ws::PuzzleLevel& level, bool wantWord) {
    for (const auto& [start, cell] : level.AllLetterDataDic)
        for (int d = 0; d < 8; ++d) {
            const engine::Int2 step = ws::PuzzleLevel::GetDirectionAddVector(ws::Direction(d));
            std::string word(1, char(cell.Letter));
            for (engine::Int2 p = start + step; const ws::LetterData* next = level.AllLetterDataDic.Find(p);
                 p = p + step) {
                word += char(next->Letter);
                if (word.size() >= 3 && !level.AllAnswerDataDic.Contains(word) &&
                    ws::SqliteManager::Instance().IsExtraWord(word) == wantWord)
                    return Line{start, p, word};
            }
        }
    return std::nullopt;
}
// Whether one of the audio manager's effect channels holds the named sound.
bool EffectChannelHolds(const std::string& name) {
    ws::AudioManager* audio = ws::AudioManager::Instance();
    if (!audio) return false;
    for (int i = 0; i < 8; ++i)
        if (engine::AudioSource* channel = audio->EffectChannel(i))
            if (channel->Clip() && channel->Clip()->Name().find(name) != std::string::npos) return true;
    return false;
}
std::optional<Line> FindBonusWord(const ws::PuzzleLevel& level) {
    return FindLine(level, true);
}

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
    ASSERT_TRUE(Player().PassLevelComplete(loads, 20));
    EXPECT_EQ(Scene().Level().level, 1);
    EXPECT_TRUE(Scene().FoundAnswers().empty());
}

TEST_F(GameTest, EveryOutcomeOfARelease) {
    const std::vector<std::string> answers = Answers();
    ASSERT_GE(answers.size(), 2u);
    auto [from, to] = Ends(answers[0]);

    // One letter: nothing to check against the dictionary.
    DragOnTheSpot(from);
    EXPECT_EQ(Scene().LastCheckResult(), CheckResult::Invalid);
    EXPECT_EQ(Scene().LastSound(), "word_invalid");

    // A real answer, then the same answer again.
    DragAnswer(answers[0]);
    EXPECT_EQ(Scene().LastCheckResult(), CheckResult::NewAnswer);
    EXPECT_EQ(Scene().LastSound(), "answer_word");
    EXPECT_TRUE(EffectChannelHolds("answer_word")) << "the sound reached the audio channels";
    DragAnswer(answers[0]);
    EXPECT_EQ(Scene().LastCheckResult(), CheckResult::AnswerAgain);
    EXPECT_EQ(Scene().LastSound(), "word_invalid");
    EXPECT_EQ(Scene().FoundAnswers().size(), 1u);

    // A line that spells no word: the colour moves on, nothing is found.
    std::optional<Line> wrong = FindLine(Scene().Level(), false);
    ASSERT_TRUE(wrong.has_value());
    ASSERT_TRUE(Player().WaitFor(ws::AutoPlayer::Playable, 2));
    const std::vector<std::string> colours = Scene().History().m_ColorList;
    ASSERT_TRUE(Player().DragCells(wrong->from, wrong->to));
    EXPECT_EQ(Scene().DragString(), wrong->word);
    EXPECT_EQ(Scene().LastCheckResult(), CheckResult::Invalid);
    EXPECT_EQ(Scene().LastSound(), "word_invalid");
    EXPECT_EQ(Scene().FoundAnswers().size(), 1u);
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ(Scene().History().m_ColorList.back(), colours.front());  // rotated by one
}

TEST_F(GameTest, ADictionaryWordIsCollectedOnceAsABonusWord) {
    std::optional<Line> bonus = FindBonusWord(Scene().Level());
    for (int i = 0; i < 5 && !bonus; ++i) {
        ASSERT_TRUE(Player().PlayLevel().ok);
        bonus = FindBonusWord(Scene().Level());
    }
    ASSERT_TRUE(bonus.has_value()) << "no level of the first six holds a bonus word";
    ASSERT_TRUE(Player().DragCells(bonus->from, bonus->to));
    EXPECT_EQ(Scene().DragString(), bonus->word);
    EXPECT_EQ(Scene().LastCheckResult(), CheckResult::NewBonus);
    EXPECT_EQ(Scene().LastSound(), "bonus_word");
    EXPECT_EQ(Scene().History().m_ExtraList, std::vector<std::string>{bonus->word});
    EXPECT_NE(ws::PrefsUtil::GetString(ws::GameDefine::GameLevelHistory, "").find(bonus->word),
              std::string::npos);

    ASSERT_TRUE(Player().WaitFor(ws::AutoPlayer::Playable, 2));
    ASSERT_TRUE(Player().DragCells(bonus->from, bonus->to));
    EXPECT_EQ(Scene().LastCheckResult(), CheckResult::BonusAgain);
    EXPECT_EQ(Scene().LastSound(), "bonus_word_again");
    EXPECT_EQ(Scene().History().m_ExtraList.size(), 1u);
    EXPECT_TRUE(Scene().FoundAnswers().empty());
}

// What the screen shows: a found answer's capsule in its colour between its letters, the white panel
// around the grid, the theme picture outside it.
TEST_F(GameTest, AFoundAnswerIsDrawnInItsColourOnThePanel) {
    const std::string word = Answers()[0];
    DragAnswer(word);
    Player().StepSeconds(0.5);
    auto [from, to] = Ends(word);
    const ws::AnswerData* data = Scene().Level().AllAnswerDataDic.Find(word);
    const engine::Int2 second = from + ws::PuzzleLevel::GetDirectionAddVector(data->m_Direction);
    auto a = ws::AutoPlayer::CellCentre(from), b = ws::AutoPlayer::CellCentre(second);
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(Backend().Screenshot((m_Dir / "level.png").string()));
    // Between two letters of the answer: the capsule at 80 % over the light tiles.
    const engine::Vec2 gap = (*a + *b) * 0.5f;
    const engine::Color seen = Backend().ReadPixel(int(gap.x), int(gap.y));
    const engine::Color want = ws::Hex(Scene().History().m_AllAnswerDic.Find(word)->m_Color.c_str());
    EXPECT_NEAR(seen.r, want.r * 0.8f + 0.2f, 0.12f);
    EXPECT_NEAR(seen.g, want.g * 0.8f + 0.2f, 0.12f);
    EXPECT_NEAR(seen.b, want.b * 0.8f + 0.2f, 0.12f);
    // The panel's margin beside the first column is white.
    auto left = ws::AutoPlayer::CellCentre({0, 0});
    ASSERT_TRUE(left.has_value());
    const float side = Scene().CellSide() * 0.5f;  // layout units to pixels at 540 x 960
    const engine::Color margin = Backend().ReadPixel(int(left->x - side * 0.5f - 12), int(left->y));
    EXPECT_GT(margin.r, 0.95f);
    EXPECT_GT(margin.g, 0.95f);
    EXPECT_GT(margin.b, 0.95f);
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
    // Each found answer has its capsule back, in its own colour.
    std::vector<ws::LineSpace*> lines =
        Scene().m_LineSpaceParent->GetGameObject()->GetComponentsInChildren<ws::LineSpace>();
    ASSERT_EQ(lines.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const ws::AnswerHistory* h = Scene().History().m_AllAnswerDic.Find(answers[i]);
        const engine::Color c = lines[i]->GetColor(), want = ws::Hex(h->m_Color.c_str());
        EXPECT_NEAR(c.r, want.r, 0.01f);
        EXPECT_NEAR(c.g, want.g, 0.01f);
        EXPECT_NEAR(c.b, want.b, 0.01f);
    }
    // The rest of the level plays on the turned grid.
    for (size_t i = 2; i < answers.size(); ++i) DragAnswer(answers[i]);
    EXPECT_EQ(ws::PlayerDataModule::Instance().CurrentLevel(), 1);
}

}  // namespace
}  // namespace scenario
