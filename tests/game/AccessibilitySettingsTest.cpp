// The accessibility half of the settings dialog on the real scenes: its pages, what each control
// stores and shows again after a restart, the volumes reaching the channels, and finger-sized touch
// targets on the main screens and dialogs.
#include <algorithm>
#include <any>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MotionPreference.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/GameFlowFixture.h"
#include "game/GameManager.h"
#include "game/LoadingController.h"
#include "game/SettingPanel.h"
#include "player/AccessibilitySettings.h"
#include "player/Decimal.h"
#include "puzzle/GameCompletePanel.h"
#include "puzzle/GameScene.h"
#include "puzzle/LetterCell.h"
#include "puzzle/LevelHistory.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/SwitchAniButton.h"
#include "widgets/UiKit.h"

namespace ws::test {
namespace {

// Boots the game through the flow fixture, opens screens and dialogs, and reads the controls back
// from the live object tree. One test works the settings controls, follows their values into the
// store and the audio channels, and reads them again after a restart. The other measures touch
// areas: TouchTargets walks the roots of the scenes, Collect finds the controls, and Grow widens a
// box around the pictures that take a control's taps. OpenSettings goes to the home screen first,
// so it needs a booted game.
class AccessibilitySettingsTest : public GameFlowTest {
protected:
    // Gives null when the shown dialog is not a SettingPanel, so callers assert on the result. The
    // steps let the change to home and then the dialog's opening run before the panel is used.
    SettingPanel* OpenSettings() {
        GameManager::Instance()->DirecToHome();
        Step(0.7);
        auto* panel = dynamic_cast<SettingPanel*>(UIManager::Instance().ShowUI(UIPath::SettingPanel));
        Step(0.6);
        return panel;
    }
};

TEST_F(AccessibilitySettingsTest, EachControlStoresItsChoiceAndShowsItAfterARestart) {
    Boot();
    SettingPanel* panel = OpenSettings();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->m_ColorSafeSwitch && panel->m_LargeLettersSwitch && panel->m_ReducedMotionSwitch);
    ASSERT_TRUE(panel->m_MusicVolume && panel->m_EffectVolume);
    // The general page comes first; its tab leads back from the other.
    EXPECT_TRUE(panel->m_Pages[0]->ActiveSelf());
    EXPECT_FALSE(panel->m_Pages[1]->ActiveSelf());
    // Going through the tab's own click handler also tests that the tab is wired to its page,
    // which a direct ShowPage call would skip.
    panel->m_Tabs[1]->GetGameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    Step(0.5);
    EXPECT_EQ(panel->CurrentPage(), SettingPanel::Page::Accessibility);
    EXPECT_FALSE(panel->m_Pages[0]->ActiveSelf());
    EXPECT_TRUE(panel->m_Pages[1]->ActiveSelf());

    // Everything starts off and at full volume.
    for (SwitchAniButton* s : {panel->m_ColorSafeSwitch.Get(), panel->m_LargeLettersSwitch.Get(),
                               panel->m_ReducedMotionSwitch.Get()}) {
        EXPECT_FALSE(s->isOn);
        s->SwitchState();
        Step(0.3);
    }
    EXPECT_FLOAT_EQ(panel->m_MusicVolume->Value(), 100);
    // The sliders count to 100 and the channels to 1, so 35 has to arrive as 0.35 and 70 as 0.7.
    panel->m_MusicVolume->SetValue(35);
    panel->m_EffectVolume->SetValue(70);
    EXPECT_TRUE(AccessibilitySettings::ColorSafe());
    EXPECT_TRUE(AccessibilitySettings::LargeLetters());
    EXPECT_TRUE(AccessibilitySettings::ReducedMotion());
    EXPECT_TRUE(engine::MotionPreference::Reduced());
    EXPECT_EQ(AccessibilitySettings::MusicVolume(), 35);
    EXPECT_EQ(AccessibilitySettings::EffectVolume(), 70);
    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    EXPECT_FLOAT_EQ(audio->BackgroundChannel()->Volume(), 0.35f);
    EXPECT_FLOAT_EQ(audio->EffectChannel(0)->Volume(), 0.7f);

    engine::MotionPreference::SetReduced(false);  // the next start must take it from the store
    Restart();
    EXPECT_TRUE(engine::MotionPreference::Reduced());
    // The panel from before the restart is not read again; the values must come from a newly
    // opened one.
    panel = OpenSettings();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->m_ColorSafeSwitch->isOn);
    EXPECT_TRUE(panel->m_LargeLettersSwitch->isOn);
    EXPECT_TRUE(panel->m_ReducedMotionSwitch->isOn);
    EXPECT_FLOAT_EQ(panel->m_MusicVolume->Value(), 35);
    EXPECT_FLOAT_EQ(panel->m_EffectVolume->Value(), 70);
    // The music and sound switches keep their own keys.
    EXPECT_TRUE(panel->m_MusicSwitch->isOn);
    // The preference is reached through static calls and outlasts the scenes, so it is switched
    // off again before the test ends.
    AccessibilitySettings::SetReducedMotion(false);
}

// The rect that takes a control's taps, in reference units (the test runs at 1080 x 1920): its own
// raycast picture and those under it whose taps reach no other control first.
struct Target {
    std::string name;
    float width = 0, height = 0;
    bool cell = false;
};

bool IsControl(const engine::GameObject* go) {
    return go->GetComponent<engine::Button>() || go->GetComponent<engine::Slider>() ||
           go->GetComponent<LetterCell>();
}

// box holds min x, min y, max x, max y in world units. A nested control ends the walk down its
// branch because it takes those taps itself; the starting control is exempt from that test, or
// nothing would be measured. A picture that ignores raycasts adds nothing, but its children are
// still visited.
void Grow(const engine::GameObject* go, const engine::GameObject* control, float box[4]) {
    if (!go->ActiveInHierarchy()) return;
    if (go != control && IsControl(go)) return;
    const auto* graphic = go->GetComponent<engine::Graphic>();
    const auto* rt = go->TransformAs<engine::RectTransform>();
    if (graphic && graphic->RaycastTarget() && rt)
        for (const engine::Vec3& c : rt->WorldCorners()) {
            box[0] = std::min(box[0], c.x);
            box[1] = std::min(box[1], c.y);
            box[2] = std::max(box[2], c.x);
            box[3] = std::max(box[3], c.y);
        }
    for (size_t i = 0; i < go->ChildCount(); ++i) Grow(go->Child(i), control, box);
}

void Collect(const engine::GameObject* go, std::vector<Target>& out) {
    if (!go->ActiveInHierarchy()) return;
    if (IsControl(go)) {
        // Starts inside out, so the first corner replaces all four sides. With no raycast picture
        // the box stays at 1e9 to -1e9, and the test below leaves the control out.
        float box[4] = {1e9f, 1e9f, -1e9f, -1e9f};
        Grow(go, go, box);
        if (box[2] > box[0])
            out.push_back(
                {go->Name(), box[2] - box[0], box[3] - box[1], go->GetComponent<LetterCell>() != nullptr});
    }
    // The walk goes on below a control too, since a control nested in it was kept out of its box
    // and needs a target of its own.
    for (size_t i = 0; i < go->ChildCount(); ++i) Collect(go->Child(i), out);
}

std::vector<Target> TouchTargets(engine::Engine& engine) {
    std::vector<Target> out;
    // Both scenes are walked, so controls that outlive a scene change are measured with those of
    // the current screen.
    for (engine::Scene* scene : {&engine.Scenes().ActiveScene(), &engine.Scenes().PersistentScene()})
        for (size_t i = 0; i < scene->RootCount(); ++i) Collect(scene->Root(i), out);
    return out;
}

TEST_F(AccessibilitySettingsTest, EveryControlOfTheMainScreensAndDialogsTakesAFingerSizedTap) {
    // At the reference size one world unit is one reference unit, so the boxes compare with
    // kMinTouch directly.
    Boot(1080, 1920);
    ASSERT_TRUE(LoadingController::LoadLevelListNow());
    struct Screen {
        const char* name;
        bool level;          // over the level screen, else over home
        const char* dialog;  // or null
        std::vector<std::any> params = {};
        std::function<void()> then = {};  // once it is open
    };
    auto accessibilityPage = [] {
        if (auto* panel = dynamic_cast<SettingPanel*>(UIManager::Instance().GetUI(UIPath::SettingPanel)))
            panel->ShowPage(SettingPanel::Page::Accessibility);
    };
    auto completePanel = [] {
        LevelHistory record;
        record.m_Level = 9;  // the tenth: the chapter gift opens too
        if (GameScene* scene = GameScene::Instance(); scene && scene->m_GameCompletePanel)
            scene->m_GameCompletePanel->Show(&record);
    };
    // The params go to ShowUI by position as std::any, which keeps the exact type: the
    // dictionary's chosen word is wrapped in std::string because a bare literal would be stored as
    // a const char*.
    const Screen screens[] = {
        {"home", false, nullptr},
        {"settings", false, UIPath::SettingPanel},
        {"settings accessibility", false, UIPath::SettingPanel, {}, accessibilityPage},
        {"themes", false, UIPath::ThemePanel},
        {"daily reward", false, UIPath::DailyRewardPanel},
        {"daily statistics", false, UIPath::DailyStatsPanel},
        {"free coins", false, UIPath::FreeCoinsPanel},
        {"cash out", false, UIPath::CashOutPanel, {true, Decimal::FromInt(100)}},
        {"consent", false, "GDPRDialog"},
        {"level", true, nullptr},
        {"lucky wheel", true, UIPath::TurnTablePanel},
        {"bonus words", true, UIPath::ExtraWordPanel, {std::vector<std::string>{"ANT", "TEA", "LATE"}}},
        {"dictionary",
         true,
         UIPath::DictionaryPanel,
         {std::vector<std::string>{"ORBIT", "CAT"}, std::string("CAT")}},
        {"level complete", true, nullptr, {}, completePanel},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        if (s.level)
            GameManager::Instance()->DirectToGame();
        else
            GameManager::Instance()->DirecToHome();
        Step(1.5);
        UIBase* dialog = s.dialog ? UIManager::Instance().ShowUI(s.dialog, s.params) : nullptr;
        if (s.then) s.then();
        // Screens with a callback get the longer wait, which covers what that callback opens.
        Step(s.then ? 4.5 : 1.5);
        const std::vector<Target> targets = TouchTargets(Engine());
        // An empty list would let the loop below pass without testing anything.
        EXPECT_FALSE(targets.empty());
        for (const Target& t : targets) {
            if (t.cell) {
                // Grid cells tile the grid, whose layout fits up to ten columns into the screen's
                // width; each takes presses over its whole square.
                EXPECT_NEAR(t.width, GameScene::Instance()->CellSide(), 0.5f);
                EXPECT_NEAR(t.height, GameScene::Instance()->CellSide(), 0.5f);
                continue;
            }
            // Half a unit of slack keeps float error in the corners from failing a control of
            // exactly the minimum size.
            EXPECT_GE(t.width, kMinTouch - 0.5f) << t.name;
            EXPECT_GE(t.height, kMinTouch - 0.5f) << t.name;
        }
        // Closed before the next screen, or its controls would be collected along with that
        // screen's.
        if (dialog) UIManager::Instance().CloseUI(dialog);
        Step(1);
    }
}

}  // namespace
}  // namespace ws::test
