// The accessibility settings in play: the colour-blind-safe palette changes only what is drawn (the
// record reads back unchanged), found answers are crossed off and marked, and reduced motion leaves
// what a level pays and where the game ends up exactly as without it.
#include <cmath>
#include <map>
#include <string>

#include "engine/core/MotionPreference.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "player/AccessibilitySettings.h"
#include "player/GameDefine.h"
#include "player/PrefsUtil.h"
#include "puzzle/AnswerRegion.h"
#include "puzzle/CapsulePalette.h"
#include "puzzle/LevelHistory.h"
#include "puzzle/LineSpace.h"
#include "puzzle/LineWord.h"
#include "scenarios/GameFixture.h"
#include "widgets/UiKit.h"

namespace scenario {
namespace {

using ws::AccessibilitySettings;
using ws::CapsulePalette;

// The capsule standing on a cell (found answers keep theirs for the level), or null.
ws::LineSpace* CapsuleAt(ws::GameScene& scene, engine::Int2 cell) {
    if (!scene.m_LineSpaceParent) return nullptr;
    engine::GameObject* parent = scene.m_LineSpaceParent->GetGameObject();
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
        auto* line = parent->Child(i)->GetComponent<ws::LineSpace>();
        if (!line || !parent->Child(i)->ActiveSelf() || !line->m_Rect) continue;
        const engine::Vec2 at = line->m_Rect->AnchoredPosition();
        const float side = line->CellSide;
        if (std::abs(at.x - side * float(cell.y)) < 0.5f && std::abs(at.y + side * float(cell.x)) < 0.5f &&
            line->m_LineRect && line->m_LineRect->SizeDelta().x > ws::LineSpace::kSideLength + 1)
            return line;
    }
    return nullptr;
}

TEST_F(GameTest, TheSafePaletteIsDrawnOnlyAndTheRecordReadsBackUnchanged) {
    AccessibilitySettings::SetColorSafe(true);
    const std::string word = Answers()[0];
    DragAnswer(word);
    Player().StepSeconds(1.5);  // the letters land on the board
    const std::string stored = ws::PrefsUtil::GetString(ws::GameDefine::GameLevelHistory);
    const ws::AnswerHistory* found = Scene().History().m_AllAnswerDic.Find(word);
    ASSERT_NE(found, nullptr);
    const engine::Color colour = ws::Hex(found->m_Color.c_str());
    const int index = CapsulePalette::IndexOf(colour);
    ASSERT_GE(index, 0) << "the record keeps the game's own colour, not " << found->m_Color;

    auto drawn = [&](bool safe) {
        ws::LineSpace* line = CapsuleAt(Scene(), Ends(word).first);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetColor(), colour);
        const engine::Color want =
            safe ? engine::Color::FromRgb(CapsulePalette::kSafeColors[size_t(index)]) : colour;
        EXPECT_EQ(line->m_LineImage->GetColor(), want.WithAlpha(ws::LineSpace::kAnswerAlpha));
        EXPECT_EQ(line->Cue() != nullptr && line->Cue()->ActiveSelf(), safe);
        // Crossed off on the board as well, whatever the palette.
        ws::LineWord* entry = Scene().m_AnswerRegion ? Scene().m_AnswerRegion->GetLineWord(word) : nullptr;
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(entry->m_Strike);
        EXPECT_TRUE(entry->m_Strike->GetGameObject()->ActiveInHierarchy());
        EXPECT_GT(entry->m_Strike->SizeDelta().x, 0);
    };
    drawn(true);

    // A relaunch in either mode reads the same record and draws it in that mode.
    for (bool safe : {true, false}) {
        SCOPED_TRACE(safe ? "safe" : "game");
        AccessibilitySettings::SetColorSafe(safe);
        Restart();
        ASSERT_TRUE(Player().WaitFor(ws::AutoPlayer::Playable, 5));
        EXPECT_EQ(ws::PrefsUtil::GetString(ws::GameDefine::GameLevelHistory), stored);
        EXPECT_EQ(Scene().History().ToShortString(), stored);
        drawn(safe);
    }
}

// Everything a level can pay or move.
std::map<std::string, std::string> Outcome(ws::GameScene& scene) {
    ws::PlayerDataModule& p = ws::PlayerDataModule::Instance();
    std::map<std::string, std::string> out = {
        {"coins", std::to_string(p.Coin())},
        {"level", std::to_string(p.CurrentLevel())},
        {"piggy bank", std::to_string(p.PiggyBankCoins())},
        {"wheel tokens", std::to_string(p.LuckyPlateNum())},
        {"props", std::to_string(p.PropHintLetterNum()) + "/" + std::to_string(p.PropWinnowerNum()) + "/" +
                      std::to_string(p.PropRocketNum())},
        {"balance level", std::to_string(p.BalanceLevel())},
        {"balance", p.Balance().ToString()},
    };
    // The next level's record, apart from its colour shuffle (the fixture does not hold the random
    // numbers from one start to the next).
    std::string found;
    for (const auto& [word, answer] : scene.History().m_AllAnswerDic)
        found += word + (answer.m_IsShow ? "+" : "-") + (answer.m_IsHint ? "h" : "") + " ";
    out["record"] = std::to_string(scene.History().m_Level) + ": " + found + scene.History().m_RewardAnswer;
    return out;
}

TEST_F(GameTest, ALevelPlayedWithReducedMotionPaysTheSameAndEndsInTheSameState) {
    auto play = [&](bool reduced) {
        AccessibilitySettings::SetReducedMotion(reduced);
        EXPECT_EQ(engine::MotionPreference::Reduced(), reduced);
        for (const std::string& word : Answers()) DragAnswer(word);
        const int32_t loads = Scene().LoadCount();
        EXPECT_TRUE(Player().PassLevelComplete(loads, 20));
        // One answer into the next level, so its record and a reward on the way are compared too.
        DragAnswer(Answers()[0]);
        Player().StepSeconds(2);
        return std::make_pair(Outcome(Scene()), Scene().FoundAnswers());
    };
    const auto normal = play(false);
    // The same start on a fresh data folder, this time with reduced motion.
    Stop();
    fs::remove_all(m_Dir / "data");
    Start();
    const auto reduced = play(true);
    EXPECT_EQ(reduced.first, normal.first);
    EXPECT_EQ(reduced.second, normal.second);
    EXPECT_EQ(ws::PrefsUtil::GetString(AccessibilitySettings::ReducedMotionKey), "1");
    AccessibilitySettings::SetReducedMotion(false);
}

}  // namespace
}  // namespace scenario
