// The button feel through real pointer input on a manual clock: squeeze and bounce, the tap guard,
// the global switch-off, and the two switches, the touch listener and the wobble.
#include <gtest/gtest.h>

#include "dialogs/UiFixture.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/JellyAnimition.h"
#include "widgets/SwitchAniButton.h"
#include "widgets/TouchEventListener.h"

namespace ws::test {
namespace {
using engine::GameObject;
using engine::RectTransform;
using engine::Vec3;

// Gives each test a fresh canvas on top of the UI fixture, and one click counter that all buttons
// from MakeButton share.
class WidgetTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        m_Canvas = GameObject::Create<RectTransform>("Canvas");
        m_Canvas->AddComponent<engine::Canvas>();
    }
    // A 300 x 300 button at the centre with the touch effect, at the given resting scale.
    ButtonTouchEffect* MakeButton(Vec3 scale = {1, 1, 1}) {
        GameObject* go = GameObject::Create<RectTransform>("Button", m_Canvas);
        go->TransformAs<RectTransform>()->SetSizeDelta({300, 300});
        go->GetTransform()->SetLocalScale(scale);
        go->AddComponent<engine::Image>();
        go->AddComponent<engine::Button>();
        auto* effect = go->AddComponent<ButtonTouchEffect>();
        effect->AddListener([this] { ++m_Clicks; });
        return effect;
    }
    static float ScaleX(ButtonTouchEffect* b) { return b->GetTransform()->LocalScale().x; }
    // Goes over the shared event bus instead of calling a button, so it also exercises the
    // effect's own subscription.
    static void CanClick(bool on) {
        EventManager::Instance().TriggerEvent(EventName::GAME_PLAY_CAN_CLICK_BUTTON, on);
    }

    GameObject* m_Canvas = nullptr;
    int m_Clicks = 0;
};

TEST_F(WidgetTest, PressSqueezesAndReleaseBouncesAroundTheRestingScale) {
    struct Case {
        Vec3 scale;
        float rest;
    };
    // The last case starts at 0.1 but is expected to rest at 1: a button found almost shrunk away
    // is taken to belong at full size, while 0.8 is kept as its real resting scale.
    for (Case c : {Case{{1, 1, 1}, 1}, Case{{0.8f, 0.8f, 1}, 0.8f}, Case{{0.1f, 0.1f, 1}, 1}}) {
        ButtonTouchEffect* b = MakeButton(c.scale);
        Frame();
        Press(b->GetGameObject());
        // Long enough for the squeeze to finish, so the scale can be compared closely with its end
        // value.
        Step(0.25);
        EXPECT_NEAR(ScaleX(b), c.rest * ButtonTouchEffect::PressScale, 1e-3f) << c.rest;
        Release(b->GetGameObject());
        float peak = 0;
        // The top of the bounce falls somewhere between frames, so the largest scale seen is kept
        // and compared with a looser tolerance. The same 20 frames must also bring the button back
        // to rest.
        for (int i = 0; i < 20; ++i, Frame()) peak = std::max(peak, ScaleX(b));
        EXPECT_NEAR(peak, c.rest * ButtonTouchEffect::BounceScale, 0.01f) << c.rest;
        EXPECT_NEAR(ScaleX(b), c.rest, 1e-3f) << c.rest;
        // The next case puts its button at the same centre spot, so this one has to be gone before
        // the next press.
        engine::Object::DestroyImmediate(b->GetGameObject());
    }
}

TEST_F(WidgetTest, ASwitchedOffOrNonInteractableButtonStaysAtRest) {
    ButtonTouchEffect* b = MakeButton();
    CanClick(false);
    EXPECT_FALSE(b->IsCanTouch);
    EXPECT_FALSE(b->GetButton()->Enabled());
    Press(b->GetGameObject());
    Step(0.1);
    Release(b->GetGameObject());
    Step(0.3);
    EXPECT_FLOAT_EQ(ScaleX(b), 1);
    EXPECT_EQ(m_Clicks, 0);

    // Switched on again first, so that the interactable flag alone is what blocks the next press.
    CanClick(true);
    b->SetInteractable(false);
    Press(b->GetGameObject());
    Step(0.1);
    // Read while the pointer is still down, when a squeeze would be visible.
    EXPECT_FLOAT_EQ(ScaleX(b), 1);
    Release(b->GetGameObject());
    Step(0.3);
    EXPECT_EQ(m_Clicks, 0);
    b->SetInteractable(true);
    Tap(b->GetGameObject());
    EXPECT_EQ(m_Clicks, 1);
}

TEST_F(WidgetTest, ASecondTapWithinTheGuardIsIgnored) {
    ButtonTouchEffect* b = MakeButton();
    Tap(b->GetGameObject());
    EXPECT_EQ(m_Clicks, 1);
    // The guard lies between the two waits: a tap 0.2 s after the first is dropped, one at about
    // 0.35 s counts. The dropped tap does not restart the guard, or the third, only 0.15 s after
    // it, would be lost too.
    Step(0.2);
    Tap(b->GetGameObject());
    EXPECT_EQ(m_Clicks, 1);
    Step(0.15);
    Tap(b->GetGameObject());
    EXPECT_EQ(m_Clicks, 2);

    // The delayed click waits 0.18 s before the callback and guards 0.48 s in all.
    Step(0.4);
    b->IsDelayClick = true;
    Tap(b->GetGameObject());
    EXPECT_EQ(m_Clicks, 2);
    Step(0.2);
    EXPECT_EQ(m_Clicks, 3);
    // About 0.4 s since the tap, still inside the 0.48 s although the callback has already run;
    // the next step reaches 0.55 s and the button is enabled again.
    Step(0.2);
    EXPECT_FALSE(b->GetButton()->Enabled());
    Step(0.15);
    EXPECT_TRUE(b->GetButton()->Enabled());
}

TEST_F(WidgetTest, ReturnOnTheFocusedButtonIsATapWithItsGuard) {
    ButtonTouchEffect* b = MakeButton();
    Frame();
    engine::EventSystem& events = engine::EventSystem::Instance();
    // Tab moves the focus to the only button, which the keys below then act on.
    events.SimulateKey(engine::UIKey::Tab);
    ASSERT_EQ(events.FocusedGameObject(), b->GetGameObject());
    events.SimulateKey(engine::UIKey::Return);
    EXPECT_EQ(m_Clicks, 1);
    Step(0.1);
    EXPECT_LT(ScaleX(b), 1.f + 0.11f) << "it bounces as after a tap";
    events.SimulateKey(engine::UIKey::Return);
    EXPECT_EQ(m_Clicks, 1) << "inside the guard";
    // Some 0.4 s after the accepted Return, so the guard is over and Space counts as a new tap.
    Step(0.3);
    events.SimulateKey(engine::UIKey::Space);
    EXPECT_EQ(m_Clicks, 2);
    EXPECT_EQ(events.FocusedGameObject(), b->GetGameObject());
}

TEST_F(WidgetTest, SwitchedOffDuringTheGuardStaysOffUntilSwitchedOnOrShownAgain) {
    ButtonTouchEffect* b = MakeButton();
    Tap(b->GetGameObject());
    CanClick(false);
    // Outlasts the guard, whose end must not enable a button that was switched off in the
    // meantime.
    Step(0.5);
    EXPECT_FALSE(b->GetButton()->Enabled());
    CanClick(true);
    EXPECT_TRUE(b->GetButton()->Enabled());

    // Hidden during the guard: the routine ends, showing enables again (IsCanTouch aside).
    Tap(b->GetGameObject());
    b->GetGameObject()->SetActive(false);
    Step(0.5);
    b->GetGameObject()->SetActive(true);
    EXPECT_TRUE(b->GetButton()->Enabled());
    // The third counted tap: one before the switch-off, one just before hiding, and this one
    // straight after showing.
    Tap(b->GetGameObject());
    EXPECT_EQ(m_Clicks, 3);

    // Destroyed buttons leave the bus.
    size_t before = EventManager::Instance().CallbackCount(EventName::GAME_PLAY_CAN_CLICK_BUTTON);
    engine::Object::DestroyImmediate(b->GetGameObject());
    // Compared with the count before, so that other subscribers to the event do not matter.
    EXPECT_EQ(EventManager::Instance().CallbackCount(EventName::GAME_PLAY_CAN_CLICK_BUTTON), before - 1);
    CanClick(false);  // nobody dangling to call
}

TEST_F(WidgetTest, SwitchAniButtonSlidesOnTapAndIgnoresTapsWhileSliding) {
    GameObject* go = GameObject::Create<RectTransform>("Switch", m_Canvas);
    // Built hidden and shown only once the handles and the listener are set, so the switch starts
    // with everything in place.
    go->SetActive(false);
    go->TransformAs<RectTransform>()->SetSizeDelta({200, 100});
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    GameObject* knob = GameObject::Create<RectTransform>("Knob", go);
    GameObject* onMark = GameObject::Create<RectTransform>("On", go);
    auto* sw = go->AddComponent<SwitchAniButton>();
    sw->m_Handler = engine::Handle<RectTransform>(knob->TransformAs<RectTransform>());
    sw->m_OnMark = onMark->GetHandle();
    std::vector<bool> told;
    sw->AddListener(true, [&](bool on) { told.push_back(on); });
    go->SetActive(true);
    Frame();
    EXPECT_TRUE(told.empty()) << "AddListener does not call back";
    EXPECT_FLOAT_EQ(sw->m_Handler->AnchoredPosition().x, 50);
    EXPECT_TRUE(onMark->ActiveSelf());

    // True means the switch has or takes the wanted state; false means a slide in progress refused
    // it.
    EXPECT_TRUE(sw->ChangeState(true)) << "already on: nothing";
    EXPECT_FALSE(sw->m_IsPlaying);
    Tap(go);
    // The listener hears the new state at the tap, before the knob has arrived.
    ASSERT_EQ(told, std::vector<bool>{false});
    EXPECT_TRUE(sw->m_IsPlaying);
    EXPECT_FALSE(onMark->ActiveSelf()) << "marks hide while sliding";
    EXPECT_FALSE(sw->ChangeState(true)) << "sliding: unchanged";
    // A tap during the slide is dropped, not queued: the knob still ends on the off side.
    Tap(go);
    EXPECT_EQ(told.size(), 1u);
    Step(0.25);
    EXPECT_FALSE(sw->m_IsPlaying);
    EXPECT_FLOAT_EQ(sw->m_Handler->AnchoredPosition().x, -50);
    EXPECT_FALSE(onMark->ActiveSelf());
    // A change made from code reaches the listener just as a tap does.
    EXPECT_TRUE(sw->ChangeState(true));
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
}

TEST_F(WidgetTest, SwitchButtonShowsItsStateAndTellsEachTapOnce) {
    GameObject* go = GameObject::Create<RectTransform>("Switch", m_Canvas);
    go->SetActive(false);
    go->TransformAs<RectTransform>()->SetSizeDelta({200, 100});
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    GameObject* icon = GameObject::Create<RectTransform>("Icon", go);
    auto* image = icon->AddComponent<engine::Image>();
    // The icon lies over the button, so it is kept out of the raycast and taps land on the
    // button's own image.
    image->SetRaycastTarget(false);
    auto* sw = go->AddComponent<SwitchButton>();
    sw->m_Image = engine::Handle<engine::Image>(image);
    // The two pictures differ in size, so the size checks show that the icon is resized with each
    // change of sprite.
    sw->m_SpriteOn = engine::Sprite::Create(engine::Texture::Create(64, 48));
    sw->m_SpriteOff = engine::Sprite::Create(engine::Texture::Create(32, 32));
    std::vector<bool> told;
    sw->AddListener(false, [&](bool on) { told.push_back(on); });
    go->SetActive(true);
    Frame();
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(image->GetSprite(), sw->m_SpriteOff);
    EXPECT_EQ(icon->TransformAs<RectTransform>()->SizeDelta(), (engine::Vec2{32, 32})) << "native size";
    Tap(go);
    EXPECT_EQ(told, std::vector<bool>{true});
    EXPECT_EQ(image->GetSprite(), sw->m_SpriteOn);
    EXPECT_EQ(icon->TransformAs<RectTransform>()->SizeDelta(), (engine::Vec2{64, 48}));
    // A disabled switch must not tell its listener about a tap.
    sw->SetButtonEnabled(false);
    Tap(go);
    EXPECT_EQ(told.size(), 1u);
}

TEST_F(WidgetTest, TouchEventListenerForwardsPointerNotificationsWithItsObject) {
    GameObject* go = GameObject::Create<RectTransform>("Cell", m_Canvas);
    go->TransformAs<RectTransform>()->SetSizeDelta({300, 300});
    go->AddComponent<engine::Image>();
    TouchEventListener* l = TouchEventListener::Get(go);
    // Asking again returns the same listener, so callbacks set through one call are not split over
    // several components.
    EXPECT_EQ(TouchEventListener::Get(go), l);
    EXPECT_EQ(TouchEventListener::Get(nullptr), nullptr);
    std::vector<std::string> seen;
    auto note = [&](const char* what) {
        // The text pointer is captured by value because the parameter ends with each call of note,
        // while the returned callback runs later.
        return [&seen, what, go](GameObject* from) {
            EXPECT_EQ(from, go);
            seen.push_back(what);
        };
    };
    l->onDown = note("down");
    l->onUp = note("up");
    l->onClick = note("click");
    Tap(go);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(WidgetTest, JellyWobblesWhileShownAndRestsWhenHidden) {
    GameObject* go = GameObject::Create<RectTransform>("Jelly", m_Canvas);
    go->AddComponent<JellyAnimition>();
    Step(0.5);
    EXPECT_NE(go->GetTransform()->LocalScale().x, 1);
    go->SetActive(false);
    // Checked without a frame in between: hiding itself restores the scale.
    EXPECT_EQ(go->GetTransform()->LocalScale(), (Vec3{1, 1, 1}));
    // Further time must not move the scale while the object is hidden.
    Step(0.5);
    EXPECT_EQ(go->GetTransform()->LocalScale(), (Vec3{1, 1, 1}));
}

}  // namespace
}  // namespace ws::test
