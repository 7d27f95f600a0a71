// The keyboard focus: which controls Tab reaches and in what order, Return and Space pressing through
// the pointer's path, the arrows, a control that takes the keys itself, and a text field on the way.
#include "UITestFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

using engine::Button;
using engine::PointerEventData;
using engine::UIKey;

// Notes the pointer events a press gets, as a touch effect beside a button would see them.
class Presses : public engine::Component,
                public engine::IPointerDownHandler,
                public engine::IPointerUpHandler {
public:
    explicit Presses(std::vector<std::string>* log) : m_Log(log) {}
    void OnPointerDown(PointerEventData&) override { m_Log->push_back(GetGameObject()->Name() + ".down"); }
    void OnPointerUp(PointerEventData&) override { m_Log->push_back(GetGameObject()->Name() + ".up"); }

private:
    std::vector<std::string>* m_Log;
};

// Takes the arrows (and Return) while it has the focus, up to a wall on its right.
class Walker : public engine::Component, public engine::IKeyNavigationHandler {
public:
    bool OnNavigationKey(UIKey key) override {
        if (key == UIKey::Right && x == 2) return false;  // the wall: the focus may leave that way
        if (key == UIKey::Right) ++x;
        if (key == UIKey::Return) ++returns;
        return key != UIKey::Tab;
    }
    int x = 0, returns = 0;
};

class KeyboardFocus : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        m_Canvas = MakeCanvas();
        // Two rows, the second one's controls a little out of line; positions from the centre, y up.
        m_B = Add("b", {200, 605});
        m_A = Add("a", {-300, 600});
        m_C = Add("c", {-300, 300});
        m_D = Add("d", {300, 290});
        m_Off = Add("off", {0, 300});
        m_Off->GetComponent<Button>()->SetInteractable(false);
        Frame();
    }
    GameObject* Add(const std::string& name, Vec2 pos, GameObject* parent = nullptr) {
        GameObject* go = MakeBox(name, parent ? parent : m_Canvas, pos, {200, 120});
        go->AddComponent<Presses>(&m_Log);
        go->AddComponent<Button>()->onClick.AddListener([this, name] { m_Log.push_back(name + ".click"); });
        return go;
    }
    std::vector<GameObject*> TabRound(UIKey key, size_t n) {
        std::vector<GameObject*> seen;
        for (size_t i = 0; i < n; ++i) {
            Events().SimulateKey(key);
            seen.push_back(Events().FocusedGameObject());
        }
        return seen;
    }
    GameObject* m_Canvas = nullptr;
    GameObject *m_A = nullptr, *m_B = nullptr, *m_C = nullptr, *m_D = nullptr, *m_Off = nullptr;
    std::vector<std::string> m_Log;
};

TEST_F(KeyboardFocus, TabGoesInReadingOrderRoundAndBackPastWhatCannotBePressed) {
    EXPECT_EQ(Events().FocusableObjects(), (std::vector<GameObject*>{m_A, m_B, m_C, m_D}));
    EXPECT_EQ(TabRound(UIKey::Tab, 5), (std::vector<GameObject*>{m_A, m_B, m_C, m_D, m_A}));
    EXPECT_EQ(TabRound(UIKey::BackTab, 2), (std::vector<GameObject*>{m_D, m_C}));
    Events().SetFocusedGameObject(nullptr);
    EXPECT_EQ(TabRound(UIKey::BackTab, 1), std::vector<GameObject*>{m_D});

    // A panel over the lower row hides it from the keyboard as from the pointer, and brings its own.
    GameObject* top = MakeCanvas("Dialog", engine::SortingLayer::Default, 5);
    MakeBox("backdrop", top, {0, 300}, {1080, 400});
    GameObject* ok = Add("ok", {0, 300}, top);
    Frame();
    EXPECT_EQ(Events().FocusableObjects(), (std::vector<GameObject*>{m_A, m_B, ok}));
    EXPECT_FALSE(Events().IsFocusable(m_D));
    // The focus on d was covered: it went to the first control left, and comes back when the panel goes.
    Frame();
    EXPECT_EQ(Events().FocusedGameObject(), m_A);
    Events().SimulateKey(UIKey::Tab);
    EXPECT_EQ(Events().FocusedGameObject(), m_B);
    Events().SimulateKey(UIKey::Tab);
    EXPECT_EQ(Events().FocusedGameObject(), ok);
    Events().SetFocusedGameObject(m_D);  // as if d had the focus when the panel opened
    Frame();
    EXPECT_EQ(Events().FocusedGameObject(), m_A);
    Events().SimulateKey(UIKey::BackTab);
    EXPECT_EQ(Events().FocusedGameObject(), ok);
    top->SetActive(false);
    Frame();
    Frame();
    EXPECT_EQ(Events().FocusedGameObject(), m_D);
    EXPECT_TRUE(m_Log.empty());

    // A pointer press ends keyboard use: nothing takes the focus on its own until the next key.
    Events().SimulatePointer(engine::PointerPhase::Down, {540, 1800});
    Events().SimulatePointer(engine::PointerPhase::Up, {540, 1800});
    m_D->SetActive(false);
    Frame();
    EXPECT_EQ(Events().FocusedGameObject(), nullptr);
}

TEST_F(KeyboardFocus, ReturnAndSpacePressTheFocusedControlAsATapAndTheArrowsMoveToTheNearest) {
    Events().SimulateKey(UIKey::Return);
    EXPECT_EQ(Events().FocusedGameObject(), m_A) << "the first key only shows the focus";
    EXPECT_TRUE(m_Log.empty());
    Events().SimulateKey(UIKey::Return);
    Events().SimulateKey(UIKey::Space);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"a.down", "a.up", "a.click", "a.down", "a.up", "a.click"}));
    EXPECT_FALSE(Events().IsPointerDown());
    EXPECT_EQ(Events().FocusedGameObject(), m_A) << "the keyboard's own taps keep the focus";

    Events().SimulateKey(UIKey::Right);
    EXPECT_EQ(Events().FocusedGameObject(), m_B);
    Events().SimulateKey(UIKey::Down);
    EXPECT_EQ(Events().FocusedGameObject(), m_D) << "below b, d is nearer than c";
    Events().SimulateKey(UIKey::Down);
    EXPECT_EQ(Events().FocusedGameObject(), m_D) << "nothing further down";
    Events().SimulateKey(UIKey::Left);
    EXPECT_EQ(Events().FocusedGameObject(), m_C) << "the disabled control between them is passed";

    // A pointer press hides the focus; a control made non-interactable drops out of the round.
    Events().SimulatePointer(engine::PointerPhase::Down, {540, 1600});
    Events().SimulatePointer(engine::PointerPhase::Up, {540, 1600});
    EXPECT_EQ(Events().FocusedGameObject(), nullptr);
    m_A->GetComponent<Button>()->SetInteractable(false);
    Frame();
    EXPECT_EQ(TabRound(UIKey::Tab, 1), std::vector<GameObject*>{m_B});
}

TEST_F(KeyboardFocus, AControlThatTakesTheKeysGetsThemFirstAndLetsTheFocusGoAtItsWall) {
    // Four cells with a gap where they meet: the grid is hit just off its centre.
    GameObject* grid = MakeRect("grid", m_Canvas, {0, -400}, {300, 300});
    for (Vec2 at : {Vec2{-75, 75}, Vec2{75, 75}, Vec2{-75, -75}, Vec2{75, -75}})
        MakeBox("cell", grid, at, {140, 140});
    auto* walker = grid->AddComponent<Walker>();
    Frame();
    // With nothing focused, the first arrow goes to the control that takes the arrows.
    Events().SimulateKey(UIKey::Up);
    EXPECT_EQ(Events().FocusedGameObject(), grid);
    EXPECT_EQ(walker->x, 0);
    for (int i = 0; i < 2; ++i) Events().SimulateKey(UIKey::Right);
    Events().SimulateKey(UIKey::Return);
    EXPECT_EQ(walker->x, 2);
    EXPECT_EQ(walker->returns, 1);
    EXPECT_TRUE(m_Log.empty()) << "its Return is its own, not a tap";
    Events().SimulateKey(UIKey::Up);
    EXPECT_EQ(Events().FocusedGameObject(), grid) << "it kept the arrow";
    Events().SimulateKey(UIKey::Right);  // declined at the wall: the focus moves on to the nearest that way
    EXPECT_EQ(Events().FocusedGameObject(), m_D);
}

TEST_F(KeyboardFocus, ATextFieldKeepsItsEditingKeysAndTabLeavesIt) {
    GameObject* go = MakeBox("field", m_Canvas, {0, -400}, {600, 100});
    auto* label = MakeRect("text", go, {0, 0}, {600, 100})->AddComponent<engine::Text>();
    label->SetRaycastTarget(false);
    auto* field = go->AddComponent<engine::InputField>();
    field->SetTextComponent(label);
    Frame();
    Events().SimulatePointer(engine::PointerPhase::Down, {540, 1360});
    Events().SimulatePointer(engine::PointerPhase::Up, {540, 1360});
    ASSERT_TRUE(field->IsFocused());
    Events().SimulateText("ab");
    Events().SimulateKey(UIKey::Left);
    Events().SimulateText("X");
    EXPECT_EQ(field->GetText(), "aXb");
    EXPECT_EQ(Events().FocusedGameObject(), nullptr) << "the arrow moved the caret, not the focus";
    // The field is the last stop in reading order: Tab goes round to the first and ends the edit.
    Events().SimulateKey(UIKey::Tab);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(Events().FocusedGameObject(), m_A);
    Events().SimulateText("more");
    EXPECT_EQ(field->GetText(), "aXb");
}

TEST_F(KeyboardFocus, ASliderStepsByATenthWithTheArrowsAndIsPassedWhenSwitchedOff) {
    GameObject* go = MakeBox("volume", m_Canvas, {0, -400}, {600, 60});
    auto* slider = go->AddComponent<engine::Slider>();
    std::vector<float> values;
    slider->onValueChanged.AddListener([&values](float v) { values.push_back(v); });
    Frame();
    while (Events().FocusedGameObject() != go) Events().SimulateKey(UIKey::Tab);
    Events().SimulateKey(UIKey::Right);
    Events().SimulateKey(UIKey::Right);
    Events().SimulateKey(UIKey::Left);
    Events().SimulateKey(UIKey::Return);  // no tap: that would set the middle
    Events().SimulateKey(UIKey::Left);
    Events().SimulateKey(UIKey::Left);  // already at the bottom
    ASSERT_EQ(values.size(), 4u);
    EXPECT_NEAR(values[0], 0.1f, 1e-5f);
    EXPECT_NEAR(values[1], 0.2f, 1e-5f);
    EXPECT_NEAR(values[2], 0.1f, 1e-5f);
    EXPECT_NEAR(values[3], 0.f, 1e-5f);
    EXPECT_TRUE(m_Log.empty());
    slider->SetMaxValue(4);
    slider->SetWholeNumbers(true);
    Events().SimulateKey(UIKey::Right);
    EXPECT_EQ(slider->Value(), 1.f) << "whole numbers step by at least one";
    Events().SimulateKey(UIKey::Up);
    EXPECT_NE(Events().FocusedGameObject(), go) << "up and down move the focus on";

    slider->SetInteractable(false);
    Frame();
    const std::vector<GameObject*> stops = Events().FocusableObjects();
    EXPECT_EQ(std::find(stops.begin(), stops.end(), go), stops.end());
}

}  // namespace
}  // namespace uitest
