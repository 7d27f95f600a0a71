// Playing with the keyboard alone: the grid's cursor, anchoring and confirming a selection, Escape;
// Tab through the home screen and through a dialog on top of it, Return pressing the focused button;
// and the focus drawn where it is.
#include <cstdlib>

#include "cash/MoneyButton.h"
#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/HomeController.h"
#include "puzzle/GridCursor.h"
#include "scenarios/GameFixture.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/FocusRing.h"

namespace scenario {
namespace {

using engine::EventSystem;
using engine::InputKey;
using ws::GameScene;

class KeyboardTest : public GameTest {
public:
    void Key(InputKey key) { Player().PressKey(key); }
    ws::GridCursor& Cursor() { return *Scene().Cursor(); }
    engine::GameObject* Focus() { return EventSystem::Instance().FocusedGameObject(); }
    ws::FocusRing* Ring() {
        ws::GameManager* game = ws::GameManager::Instance();
        return game ? game->GetComponent<ws::FocusRing>() : nullptr;
    }
    // Writes the screen to the test's folder (and to $WS_KEEP_SCREENSHOTS, when set, to look at).
    std::string Shot(const std::string& name) {
        const std::string path = (m_Dir / name).string();
        EXPECT_TRUE(Backend().Screenshot(path));
        if (const char* keep = std::getenv("WS_KEEP_SCREENSHOTS"))
            fs::copy_file(path, fs::path(keep) / name, fs::copy_options::overwrite_existing);
        return path;
    }
    // Whether the pixel is the ring's gold (#FFC93C).
    bool Gold(engine::Vec2 pixel) {
        const engine::Color c = Backend().ReadPixel(int(pixel.x), int(pixel.y));
        return c.r > 0.9f && c.g > 0.7f && c.g < 0.86f && c.b < 0.4f;
    }
    // Screen pixel of a point of an object's rect given in fractions of it (0,0 bottom-left).
    static engine::Vec2 At(engine::GameObject* go, engine::Vec2 f) {
        auto* rt = go->TransformAs<engine::RectTransform>();
        const engine::UIRect r = rt->Rect();
        return rt->LocalToScreen({r.x + r.width * f.x, r.y + r.height * f.y});
    }
    void GoHome() {
        Player().PressBack();
        Player().StepFrame();
        ASSERT_TRUE(Player().WaitFor(
            [] {
                return ws::GameSceneManager::Instance().GetCurrentSceneName() == ws::SceneName::Home &&
                       !ws::GameSceneManager::Instance().IsLoadScene();
            },
            10));
        Player().StepSeconds(1.5);  // the home screen's opening
        ws::UIManager::Instance().CloseAllUI();
        Player().StepFrame();
    }
};

TEST_F(KeyboardTest, TheCursorAnchorsFollowsAndConfirmsAndEscapeCancelsFirst) {
    ASSERT_TRUE(Player().WaitFor(ws::AutoPlayer::Playable, 5));
    // The first arrow gives the grid the focus without moving: the ring shows on the middle cell.
    Key(InputKey::Right);
    Player().StepFrame();
    EXPECT_EQ(Focus(), Cursor().GetGameObject());
    EXPECT_TRUE(Cursor().IsShown());
    const engine::Int2 size = Scene().Level().Size, middle{size.x / 2, size.y / 2};
    EXPECT_EQ(Cursor().Position(), middle);
    ASSERT_EQ(Ring()->Target(), nullptr) << "the grid draws its own focus";

    // To the top-left corner; the edge holds the cursor.
    for (int i = 0; i < size.x + 1; ++i) Key(InputKey::Up);
    for (int i = 0; i < size.y + 1; ++i) Key(InputKey::Left);
    EXPECT_EQ(Cursor().Position(), (engine::Int2{0, 0}));
    EXPECT_EQ(Focus(), Cursor().GetGameObject());

    // Return anchors; moving along a line stretches the capsule, off the lines it shrinks back.
    Key(InputKey::Return);
    EXPECT_TRUE(Scene().IsAnchored());
    EXPECT_EQ(Scene().SelectionStart(), (engine::Int2{0, 0}));
    Key(InputKey::Right);
    Key(InputKey::Right);
    EXPECT_EQ(Scene().SelectedCells().size(), 3u);
    EXPECT_EQ(Scene().DragString().size(), 3u);
    Key(InputKey::Down);
    EXPECT_EQ(Scene().SelectedCells().size(), 1u) << "(1, 2) lies on no line from (0, 0)";
    Key(InputKey::Left);
    EXPECT_EQ(Scene().SelectedCells().size(), 2u) << "(1, 1) is on the diagonal";
    Player().StepSeconds(0.3);
    ASSERT_TRUE(Cursor().IsShown());
    auto cell = ws::AutoPlayer::CellCentre({1, 1});
    ASSERT_TRUE(cell.has_value());
    Shot("keyboard_level.png");
    // The ring runs round the cell just inside its edge.
    const float half = Scene().CellSide() * 0.5f * float(Backend().ScreenWidth()) / 1080.f;
    bool ringSeen = false;
    for (float f = 0.88f; f <= 1.06f; f += 0.02f)
        ringSeen = ringSeen || Gold(*cell + engine::Vec2{half * f, 0});
    EXPECT_TRUE(ringSeen) << "the cursor's gold ring beside the cell";

    // Escape drops the selection and stays; then Escape leaves as before.
    Player().PressBack();
    Player().StepFrame();
    EXPECT_FALSE(Scene().IsAnchored());
    EXPECT_EQ(Scene().State(), GameScene::GameState::Start);
    EXPECT_TRUE(Scene().FoundAnswers().empty());

    // Return, Return on the same cell cancels too; an answer by keys is found.
    Key(InputKey::Return);
    Key(InputKey::Return);
    EXPECT_FALSE(Scene().IsAnchored());
    EXPECT_EQ(Scene().LastCheckResult(), GameScene::CheckResult::None);
    const std::string word = Answers()[0];
    auto [from, to] = Ends(word);
    ASSERT_TRUE(Player().KeyCells(from, to));
    EXPECT_EQ(Scene().LastCheckResult(), GameScene::CheckResult::NewAnswer);
    EXPECT_EQ(Scene().FoundAnswers(), std::vector<std::string>{word});

    // A mouse press hides the keyboard's focus.
    Player().TapPixel({4, float(Backend().ScreenHeight()) * 0.5f});
    Player().StepFrame();
    EXPECT_EQ(Focus(), nullptr);
    EXPECT_FALSE(Cursor().IsShown());

    Player().PressBack();
    Player().StepFrame();
    EXPECT_TRUE(!GameScene::Instance() || Scene().State() == GameScene::GameState::Close);
}

TEST_F(KeyboardTest, TabWalksTheHomeScreenInReadingOrderThenOnlyTheDialogOnTop) {
    GoHome();
    ws::HomeController* home =
        engine::GameObject::FindByPath("HomeCanvas")->GetComponent<ws::HomeController>();
    ASSERT_NE(home, nullptr);
    EventSystem& events = EventSystem::Instance();
    const std::vector<engine::GameObject*> stops = events.FocusableObjects();
    ASSERT_GE(stops.size(), 4u);

    // One round of Tab visits every stop once, in order, and comes back to the first.
    std::vector<engine::GameObject*> visited;
    for (size_t i = 0; i <= stops.size(); ++i) {
        Key(InputKey::Tab);
        visited.push_back(Focus());
    }
    EXPECT_EQ(std::vector<engine::GameObject*>(visited.begin(), visited.end() - 1), stops);
    EXPECT_EQ(visited.back(), stops.front());
    // Shift+Tab goes back round.
    Key(InputKey::BackTab);
    EXPECT_EQ(Focus(), stops.back());

    // Reading order: settings and the coin counter on the top row, then play, then the bottom row.
    auto index = [&](engine::GameObject* go) {
        return size_t(std::find(stops.begin(), stops.end(), go) - stops.begin());
    };
    const size_t setting = index(home->m_SettingBtn->GetGameObject()),
                 shop = index(home->m_ShopBtn->GetGameObject()),
                 play = index(home->m_LevelBtn->GetGameObject()),
                 theme = index(home->m_ThemeBtn->GetGameObject()),
                 money = index(home->m_MakeMoneyBtn->GetGameObject());
    EXPECT_EQ(setting, 0u);
    EXPECT_LT(setting, shop);
    EXPECT_LT(shop, play);
    EXPECT_LT(play, theme);
    EXPECT_LT(theme, stops.size());
    if (home->m_MakeMoneyBtn->GetGameObject()->ActiveInHierarchy()) {
        EXPECT_LT(theme, money);
    }
    while (Focus() != home->m_LevelBtn->GetGameObject()) Key(InputKey::Tab);
    Player().StepSeconds(0.3);
    Shot("keyboard_home.png");

    // The ring follows the focus; Return presses the settings button through its own click path.
    while (Focus() != home->m_SettingBtn->GetGameObject()) Key(InputKey::Tab);
    Player().StepSeconds(0.3);
    ASSERT_NE(Ring(), nullptr);
    EXPECT_EQ(Ring()->Target(), home->m_SettingBtn->GetGameObject());
    EXPECT_TRUE(Ring()->IsRound());
    Key(InputKey::Return);
    ASSERT_TRUE(
        Player().WaitFor([] { return ws::UIManager::Instance().GetUI(ws::UIPath::SettingPanel); }, 2));
    Player().StepSeconds(1.0);  // the dialog grows in
    ws::UIBase* dialog = ws::UIManager::Instance().GetUI(ws::UIPath::SettingPanel);
    ASSERT_NE(dialog, nullptr);
    // The settings button is under the dialog now: the focus went to the dialog's first button.

    // In the dialog only its own buttons take the focus.
    const std::vector<engine::GameObject*> inDialog = events.FocusableObjects();
    ASSERT_FALSE(inDialog.empty());
    for (engine::GameObject* go : inDialog) {
        bool inside = false;
        for (engine::GameObject* o = go; o; o = o->Parent()) inside = inside || o == dialog->GetGameObject();
        EXPECT_TRUE(inside) << go->Name();
    }
    EXPECT_EQ(Focus(), inDialog.front());
    EXPECT_EQ(Ring()->Target(), inDialog.front());
    // On to the widest of its buttons (a full-width action button) for the picture.
    engine::GameObject* wide = inDialog.front();
    for (engine::GameObject* go : inDialog)
        if (go->TransformAs<engine::RectTransform>()->Rect().width >
            wide->TransformAs<engine::RectTransform>()->Rect().width)
            wide = go;
    for (size_t i = 0; i < inDialog.size() && Focus() != wide; ++i) Key(InputKey::Tab);
    ASSERT_EQ(Focus(), wide);
    Player().StepSeconds(0.3);
    ASSERT_NE(Ring()->Target(), nullptr);
    const engine::Vec2 below = At(Focus(), {0.5f, 0}) + engine::Vec2{0, 3};
    Shot("keyboard_dialog.png");
    bool ringSeen = false;
    for (int dy = 0; dy < 12; ++dy) ringSeen = ringSeen || Gold(below + engine::Vec2{0, float(dy)});
    EXPECT_TRUE(ringSeen) << "the gold ring just below the focused button";

    // A volume slider is a stop too: Left turns it down a tenth.
    engine::Slider* slider = nullptr;
    for (size_t i = 0; i < inDialog.size() && !slider; ++i) {
        Key(InputKey::Tab);
        slider = Focus()->GetComponent<engine::Slider>();
    }
    ASSERT_NE(slider, nullptr);
    const float before = slider->NormalizedValue();
    Key(InputKey::Left);
    EXPECT_NEAR(slider->NormalizedValue(), std::max(0.f, before - 0.1f), 0.02f);
    Player().StepSeconds(0.3);
    EXPECT_EQ(Ring()->Target(), slider->GetGameObject());
    Shot("keyboard_slider.png");

    // Escape closes the dialog (the back key's rules), and the settings button has the focus again.
    Player().PressBack();
    ASSERT_TRUE(
        Player().WaitFor([] { return !ws::UIManager::Instance().GetUI(ws::UIPath::SettingPanel); }, 2));
    Player().StepSeconds(0.5);
    EXPECT_EQ(ws::GameSceneManager::Instance().GetCurrentSceneName(), ws::SceneName::Home);
    EXPECT_EQ(Focus(), home->m_SettingBtn->GetGameObject());
    Key(InputKey::Tab);
    EXPECT_EQ(Focus(), stops[1]);
}

}  // namespace
}  // namespace scenario
