// The grid's size and place for the level's shape, revealed start letters restored from the record and
// borrowed by a selection, and the back key in the middle of the completion sequence.
#include "ads/AdsWrapper.h"
#include "engine/ui/RectTransform.h"
#include "framework/GameSceneManager.h"
#include "player/GameDefine.h"
#include "player/PrefsUtil.h"
#include "puzzle/ExtraWordBtn.h"
#include "puzzle/LetterCell.h"
#include "puzzle/PropButton.h"
#include "scenarios/GameFixture.h"
#include "widgets/ButtonTouchEffect.h"

namespace scenario {
namespace {

using ws::GameScene;

// Opens the first level of the list with this many rows and columns; false when there is none.
bool OpenLevelOfSize(ws::AutoPlayer& player, engine::Int2 size) {
    ws::DataManager* data = ws::DataManager::Instance();
    for (int32_t i = 0; i < int32_t(data->LevelList.PuzzleLevelList.size()); ++i) {
        std::optional<ws::PuzzleLevel> level = data->GetPuzzleLevel(i);
        if (!level || level->Size != size) continue;
        ws::PlayerDataModule::Instance().SetCurrentLevel(i);
        GameScene::Instance()->Load();
        return player.WaitFor(ws::AutoPlayer::Playable, 3);
    }
    return false;
}

TEST_F(GameTest, TheGridFitsItsPanelForEveryShape) {
    const struct {
        engine::Int2 size;  // rows, columns
        float side, panelHeight, contentY;
    } cases[] = {
        {{12, 10}, 1046.f / 12, 1046 + 100, 0},             // height-bound: min(91.2, 87.17)
        {{6, 6}, 152, 912 + 100, (912.f - 1046.f) * 0.5f},  // width-bound, lowered by half the gap
    };
    for (const auto& c : cases) {
        if (!OpenLevelOfSize(Player(), c.size)) {
            ADD_FAILURE() << "no level of " << c.size.x << " x " << c.size.y << " in the list";
            continue;
        }
        EXPECT_NEAR(Scene().CellSide(), c.side, 0.01f);
        EXPECT_NEAR(Scene().m_LetterPanel->SizeDelta().x, 1012, 0.01f);
        EXPECT_NEAR(Scene().m_LetterPanel->SizeDelta().y, c.panelHeight, 0.5f);
        EXPECT_NEAR(Scene().m_GameContent->AnchoredPosition().y, c.contentY, 0.5f);
        // The cells follow the grid's pitch on screen: neighbours one cell side apart (in pixels).
        auto a = ws::AutoPlayer::CellCentre({0, 0}), b = ws::AutoPlayer::CellCentre({0, 1});
        ASSERT_TRUE(a && b);
        EXPECT_NEAR(b->x - a->x, c.side * 540.f / 1080.f, 0.5f);
    }
}

TEST_F(GameTest, WhileTheBannerShowsTheScreenKeepsItsFootFreeAndStillPlays) {
    // From level index 6 the banner shows (the home screen puts it up on the way in).
    ws::PlayerDataModule::Instance().SetCurrentLevel(6);
    ws::PrefsUtil::SetString(ws::GameDefine::GameLevelHistory, "");
    Restart();
    ws::AdsWrapper* ads = ws::AdsWrapper::Instance();
    ASSERT_TRUE(ads && ads->IsBannerShown());
    ASSERT_TRUE(OpenLevelOfSize(Player(), {12, 10}));
    // The tallest grid gives up the banner's height: its top stays, its foot rises by as much.
    const float grid = 1046.f - ws::AdsWrapper::kBannerHeight;
    EXPECT_NEAR(Scene().CellSide(), grid / 12, 0.01f);
    EXPECT_NEAR(Scene().m_GameContent->AnchoredPosition().y,
                (grid - 1046.f) * 0.5f + ws::AdsWrapper::kBannerHeight, 0.5f);
    // Nothing to press lies under the banner (screen pixels run downward; 540 x 960 here).
    const float bannerTop = 960.f - ws::AdsWrapper::kBannerHeight * 960.f / 1920.f;
    for (engine::GameObject* go :
         {Scene().m_PropHintLetterBtn->GetGameObject(), Scene().m_PropWinnowerBtn->GetGameObject(),
          Scene().m_PropRocketBtn->GetGameObject(), Scene().m_ShuffleBtn->GetGameObject(),
          Scene().m_ExtraWordBtn->GetGameObject()}) {
        auto* rt = go->TransformAs<engine::RectTransform>();
        EXPECT_LT(rt->LocalToScreen({rt->Rect().x, rt->Rect().y}).y, bannerTop) << go->Name();
    }
    // And the shrunken grid still takes its answers.
    for (const std::string& a : Answers()) DragAnswer(a);
    EXPECT_EQ(Scene().State(), GameScene::GameState::Complete);
}

TEST_F(GameTest, ARevealedStartLetterIsRestoredAndBorrowedBySelections) {
    // A record with the first answer revealed (as the hint prop leaves it), stored and read back.
    const std::vector<std::string> answers = Answers();
    ws::LevelHistory record(Scene().Level());
    ws::AnswerHistory* revealed = record.ExtraHintAnswer(answers[0]);
    ASSERT_NE(revealed, nullptr);
    const std::string colour = revealed->m_Color;
    ws::PrefsUtil::SetString(ws::GameDefine::GameLevelHistory, record.ToShortString());
    Scene().Load();
    ASSERT_TRUE(Player().WaitFor(ws::AutoPlayer::Playable, 3));
    auto [from, to] = Ends(answers[0]);
    EXPECT_EQ(Scene().HintLineSpaceCount(), 1u);
    EXPECT_TRUE(Scene().CellAt(from)->m_IsHint);

    // A failed selection from the revealed letter shrinks its capsule back and keeps the colours.
    const std::vector<std::string> colours = Scene().History().m_ColorList;
    DragOnTheSpot(from);
    EXPECT_EQ(Scene().LastCheckResult(), GameScene::CheckResult::Invalid);
    EXPECT_EQ(Scene().History().m_ColorList, colours);
    EXPECT_EQ(Scene().HintLineSpaceCount(), 1u);
    // So does a selection from it cancelled by a second tap, and its capsule stays shown.
    ASSERT_TRUE(Player().TapCells(from, from));
    EXPECT_FALSE(Scene().IsAnchored());
    EXPECT_EQ(Scene().History().m_ColorList, colours);
    EXPECT_EQ(Scene().HintLineSpaceCount(), 1u);
    EXPECT_TRUE(Scene().CellAt(from)->m_IsHint);
    EXPECT_EQ(Scene().m_LineSpaceParent->GetGameObject()->GetComponentsInChildren<ws::LineSpace>().size(),
              1u);

    // Finding the answer from there turns its capsule into the answer's line, in the revealed colour.
    DragAnswer(answers[0]);
    EXPECT_EQ(Scene().LastCheckResult(), GameScene::CheckResult::NewAnswer);
    EXPECT_EQ(Scene().HintLineSpaceCount(), 0u);
    EXPECT_EQ(Scene().History().m_AllAnswerDic.Find(answers[0])->m_Color, colour);
    EXPECT_EQ(Scene().m_LineSpaceParent->GetGameObject()->GetComponentsInChildren<ws::LineSpace>().size(),
              1u);
}

TEST_F(GameTest, BackDuringTheCompletionLeavesWithTheLevelAlreadyAdvanced) {
    const std::vector<std::string> answers = Answers();
    for (const std::string& word : answers) DragAnswer(word);
    EXPECT_EQ(Scene().State(), GameScene::GameState::Complete);
    Player().StepSeconds(0.5);
    Player().PressBack();
    ASSERT_TRUE(Player().WaitFor(
        [] {
            return ws::GameSceneManager::Instance().GetCurrentSceneName() == ws::SceneName::Home &&
                   !GameScene::Instance();
        },
        5));
    EXPECT_EQ(ws::PlayerDataModule::Instance().CurrentLevel(), 1);
    EXPECT_EQ(ws::PrefsUtil::GetString(ws::GameDefine::GameLevelHistory, "x"), "");
}

}  // namespace
}  // namespace scenario
