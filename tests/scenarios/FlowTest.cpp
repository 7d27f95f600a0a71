// Start-up into the first level; the back key: it closes the top dialog, leaves a level for the
// home screen (keeping the level's progress) and quits from home; a scene loaded from a dialog's button.
#include "dialogs/DialogFrame.h"
#include "dialogs/UIBase.h"
#include "dialogs/UIManager.h"
#include "framework/GameSceneManager.h"
#include "player/GameDefine.h"
#include "player/PrefsUtil.h"
#include "scenarios/GameFixture.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/UiKit.h"

namespace scenario {
namespace {

using ws::GameScene;

bool InScene(const std::string& name) {
    return ws::GameSceneManager::Instance().GetCurrentSceneName() == name &&
           !ws::GameSceneManager::Instance().IsLoadScene();
}

TEST_F(GameTest, StartUpGoesThroughLoadingAndHomeToTheFirstLevel) {
    ASSERT_GE(m_Scenes.size(), 3u);
    EXPECT_EQ(m_Scenes[0], ws::SceneName::Loading);
    EXPECT_EQ(m_Scenes[1], ws::SceneName::Home);
    EXPECT_EQ(m_Scenes.back(), ws::SceneName::GameScene);
    EXPECT_EQ(Scene().Level().level, 0);
    EXPECT_EQ(Scene().State(), GameScene::GameState::Start);
    // A fresh record was made and saved before the grid was shown.
    ws::LevelHistory stored(ws::PrefsUtil::GetString(ws::GameDefine::GameLevelHistory, ""));
    EXPECT_TRUE(stored.CheckLevelHistory(Scene().Level()));
}

TEST_F(GameTest, BackKeyClosesTheDialogThenLeavesTheLevelThenQuits) {
    const std::vector<std::string> answers = Answers();
    DragAnswer(answers[0]);

    // A dialog over the level takes the first press.
    ws::UIManager::RegisterUI("Prefabs/ScenarioPanel",
                              [](engine::GameObject& root) { root.AddComponent<ws::UIBase>(); });
    ASSERT_NE(ws::UIManager::Instance().ShowUI("Prefabs/ScenarioPanel"), nullptr);
    Player().StepSeconds(0.5);
    Player().PressBack();
    ASSERT_TRUE(Player().WaitFor([] { return ws::UIManager::Instance().GetLastOpenUI() == nullptr; }, 2));
    Player().StepSeconds(0.5);
    EXPECT_TRUE(InScene(ws::SceneName::GameScene));
    EXPECT_EQ(Scene().State(), GameScene::GameState::Start);

    // The next one leaves the level; its progress stays.
    Player().PressBack();
    ASSERT_TRUE(Player().WaitFor([] { return InScene(ws::SceneName::Home) && !GameScene::Instance(); }, 5));
    ws::LevelHistory stored(ws::PrefsUtil::GetString(ws::GameDefine::GameLevelHistory, ""));
    ASSERT_NE(stored.m_AllAnswerDic.Find(answers[0]), nullptr);
    EXPECT_TRUE(stored.m_AllAnswerDic.Find(answers[0])->m_IsShow);

    // Back in, the found answer is there again.
    ws::GameManager::Instance()->DirectToGame();
    ASSERT_TRUE(Player().WaitFor(ws::AutoPlayer::Playable, 5));
    EXPECT_EQ(Scene().FoundAnswers(), std::vector<std::string>{answers[0]});

    // From home, the back key quits.
    Player().PressBack();
    ASSERT_TRUE(Player().WaitFor([] { return InScene(ws::SceneName::Home); }, 5));
    Player().StepSeconds(0.6);
    EXPECT_FALSE(engine::Platform::Current().QuitRequested());
    Player().PressBack();
    Player().StepFrame();
    Player().StepFrame();
    EXPECT_TRUE(engine::Platform::Current().QuitRequested());
}

TEST_F(GameTest, ALevelOpenedFromADialogButtonTakesDrags) {
    const std::vector<std::string> answers = Answers();
    ws::GameSceneManager::Instance().LoadScene(ws::SceneName::Home, {});
    ASSERT_TRUE(Player().WaitFor([] { return InScene(ws::SceneName::Home); }, 5));

    // The button closes its animated dialog and changes the scene inside the same tap, so the scene
    // change cuts the closing animation short.
    ws::UIManager::RegisterUI("Prefabs/ScenarioPlayPanel", [](engine::GameObject& root) {
        auto* panel = root.AddComponent<ws::UIBase>();
        panel->ShowType = ws::PanelShowType::Largen;
        ws::DialogFrame frame = ws::MakeDialogFrame(root, "Play", {800, 700});
        engine::GameObject* play = ws::MakeButton("Play", frame.body, ws::DialogSkin::Action, "Play", 54,
                                                  {0.5f, 0.5f}, {0, 0}, {480, 150});
        engine::Handle<ws::UIBase> self(panel);
        play->GetComponent<ws::ButtonTouchEffect>()->AddListener([self] {
            ws::UIManager::Instance().CloseUI(self.Get());
            ws::GameSceneManager::Instance().LoadScene(ws::SceneName::GameScene, {});
        });
    });
    ws::UIBase* panel = ws::UIManager::Instance().ShowUI("Prefabs/ScenarioPlayPanel");
    ASSERT_NE(panel, nullptr);
    engine::Handle<engine::GameObject> dialog(panel->GetGameObject());
    Player().StepSeconds(0.5);
    engine::GameObject* play = nullptr;
    for (ws::ButtonTouchEffect* b : panel->GetGameObject()->GetComponentsInChildren<ws::ButtonTouchEffect>())
        if (b->GetGameObject()->Name() == "Play") play = b->GetGameObject();
    ASSERT_TRUE(Player().Tap(play));
    ASSERT_TRUE(Player().WaitFor(ws::AutoPlayer::Playable, 5));
    Player().StepSeconds(0.5);
    EXPECT_FALSE(dialog) << "the closing dialog outlived the scene change";

    DragAnswer(answers[0]);
    EXPECT_EQ(Scene().FoundAnswers(), std::vector<std::string>{answers[0]});
}

}  // namespace
}  // namespace scenario
