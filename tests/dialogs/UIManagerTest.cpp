// The dialog manager's registry and stack, the dialog base's order of calls and its animations, and
// the toast, on a manual clock.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/MessagePanel.h"
#include "dialogs/UIBase.h"
#include "dialogs/UIManager.h"
#include "dialogs/UiFixture.h"
#include "engine/core/Templates.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/EventName.h"

namespace ws::test {
namespace {
using engine::GameObject;
using engine::RectTransform;
using engine::Vec3;

// Records what the manager does to it.
struct Probe : UIBase {
    // showOver and closeOver count finished openings and closings. callbacks adds up list sizes,
    // so one list of two reads 2.
    int shown = 0, showOver = 0, closeOver = 0, callbacks = 0;
    // This flag and the path below start with values the show test does not expect, so an OnShow
    // that never ran cannot pass for a correct one.
    bool activeAtShow = true;
    std::string pathAtShow = "unset";
    std::vector<std::any> parm;
    void OnShow(const std::vector<std::any>& p) override {
        ++shown;
        parm = p;
        activeAtShow = GetGameObject()->ActiveSelf();
        pathAtShow = PanelPath;
    }
    void OnShowOver() override { ++showOver; }
    void OnCloseOver() override {
        ++closeOver;
        // A test that leaves s_Closed null gets the count alone.
        if (!s_Closed) return;
        // The object goes at the end of this frame, so the test reads the end state from here.
        s_Closed->count++;
        // A probe built without content has an empty handle here, and the position and scale in
        // the record keep what they had.
        if (RectTransform* c = m_Content.Get())
            s_Closed->pos = c->LocalPosition(), s_Closed->scale = c->LocalScale();
        if (auto* g = GetComponent<engine::CanvasGroup>()) s_Closed->alpha = g->Alpha();
    }
    struct Closed {
        int count = 0;
        Vec3 pos, scale;
        // Below the 0 to 1 range, so a dialog without a CanvasGroup fails the alpha check instead
        // of matching by chance.
        float alpha = -1;
    };
    // Static, so the record outlives the dialog that fills it. All probes share the pointer, and
    // whichever closes while it is set writes there.
    static inline Closed* s_Closed = nullptr;
    void OnResiterCallback(const std::vector<std::function<void()>>& c) override {
        // Adds the size and runs none of them, which lets the test tell handing callbacks over
        // from calling them.
        callbacks += int(c.size());
    }
};

// Makes `path` a dialog template with a Probe on its root. The builder copies `type` and `content`
// because it can run long after this function has returned, once for each copy of the dialog.
void RegisterProbe(const std::string& path, PanelShowType type, bool content = true) {
    UIManager::RegisterUI(path, [type, content](GameObject& root) {
        auto* probe = root.AddComponent<Probe>();
        probe->ShowType = type;
        // Leaving here keeps m_Content empty, which makes even an animated show type open and
        // close at once.
        if (!content) return;
        GameObject* card = GameObject::Create<RectTransform>("Content", &root);
        card->TransformAs<RectTransform>()->SetSizeDelta({600, 400});
        probe->m_Content = engine::Handle<RectTransform>(card->TransformAs<RectTransform>());
    });
}

// Each test starts with two dialogs that do not animate, Test/A and Test/B, and with both event
// counters at zero. A test that needs an animated dialog registers its own.
class UIManagerTest : public UiFixture {
protected:
    void SetUp() override {
        // Has to come first: it boots the runtime and then empties the event bus, so listeners
        // added earlier would be lost.
        UiFixture::SetUp();
        for (const char* p : {"Test/A", "Test/B"}) RegisterProbe(p, PanelShowType::None);
        Listen(EventName::UI_EVENT_EXIST_SHOW_DIALOG);
        Listen(EventName::UI_EVENT_CLOSE_ALL_DIALOG);
    }
    UIManager& UI() { return UIManager::Instance(); }
    // The cast is unchecked and holds because the paths asked for were registered through
    // RegisterProbe. An unregistered path stays null.
    Probe* Get(const char* path) { return static_cast<Probe*>(UI().GetUI(path)); }
    int Shown() { return Count(EventName::UI_EVENT_EXIST_SHOW_DIALOG); }
    int ClosedAll() { return Count(EventName::UI_EVENT_CLOSE_ALL_DIALOG); }
    using Stack = std::vector<std::string>;
};

TEST_F(UIManagerTest, StackAndRegistryFollowOpenCloseAndHide) {
    UIBase* a = UI().ShowUI("Test/A");
    UIBase* b = UI().ShowUI("Test/B");
    ASSERT_TRUE(a && b);
    // The newest entry comes first.
    EXPECT_EQ(UI().OpenStack(), (Stack{"Test/B", "Test/A"}));
    EXPECT_EQ(UI().GetLastOpenUI(), b);
    EXPECT_EQ(a->GetGameObject()->Parent(), UI().GetGameObject());

    // A path opened again stands twice, reuses the dialog and publishes again.
    EXPECT_EQ(UI().ShowUI("Test/A"), a);
    // OnShow does not run again for a dialog that is already registered, so parameters passed to a
    // repeated show do not reach it.
    EXPECT_EQ(Get("Test/A")->shown, 1);
    EXPECT_EQ(UI().OpenStack(), (Stack{"Test/A", "Test/B", "Test/A"}));
    EXPECT_EQ(Shown(), 3);

    // Closing by dialog takes its topmost entry; the other entry stays but has no dialog behind it.
    UI().CloseUI(a);
    // From A, B, A the front A goes and the older one at the bottom stays.
    EXPECT_EQ(UI().OpenStack(), (Stack{"Test/B", "Test/A"}));
    EXPECT_EQ(UI().GetUI("Test/A"), nullptr);
    // The event goes with an empty stack, and two entries are left.
    EXPECT_EQ(ClosedAll(), 0);
    UI().CloseUI("Test/A");  // no longer registered: nothing
    EXPECT_EQ(UI().OpenStack().size(), 2u);

    // Hiding keeps the dialog registered; showing its path again only stacks it.
    UI().HideUI("Test/B");
    EXPECT_FALSE(b->GetGameObject()->ActiveSelf());
    EXPECT_EQ(UI().GetUI("Test/B"), b);
    EXPECT_EQ(ClosedAll(), 0);
    // The answer is no although A's leftover entry is still stacked: A has no dialog any more and
    // B is hidden.
    EXPECT_FALSE(UI().IsOpenDailogOrPanel());
    UI().ShowUI("Test/B");
    EXPECT_FALSE(b->GetGameObject()->ActiveSelf());
    // HideUI had taken B's entry off, leaving A alone. Had it stayed, this show would have made B,
    // B, A.
    EXPECT_EQ(UI().OpenStack(), (Stack{"Test/B", "Test/A"}));

    // The stack empties through CloseUI: one event.
    UI().CloseUI("Test/B");
    EXPECT_EQ(UI().OpenStack(), (Stack{"Test/A"}));
    EXPECT_EQ(ClosedAll(), 0);
    // A is no longer registered, so this builds a new dialog and the stack holds A twice. Closing
    // by path then removes one of the two.
    UI().ShowUI("Test/A");
    UI().CloseUI("Test/A");
    EXPECT_EQ(UI().OpenStack(), (Stack{"Test/A"}));
    // Clears the leftover entry, which CloseUI cannot reach because no dialog is registered for
    // it.
    UI().CloseAllUI();
    EXPECT_TRUE(UI().OpenStack().empty());
    EXPECT_EQ(ClosedAll(), 1);
}

TEST_F(UIManagerTest, ClosingTheLastPublishesOnceAndSceneChangeDestroysWithoutAnimation) {
    UI().ShowUI("Test/A");
    UI().ShowUI("Test/B");
    UI().CloseUI("Test/B");
    EXPECT_EQ(ClosedAll(), 0);
    UI().CloseUI("Test/A");
    EXPECT_EQ(ClosedAll(), 1);

    // Largen needs time to close, so it shows whether the scene change waits for the animation.
    RegisterProbe("Test/Slow", PanelShowType::Largen);
    // Handles rather than pointers, since they turn false once the object is destroyed and can be
    // tested after that.
    engine::Handle<Probe> a(static_cast<Probe*>(UI().ShowUI("Test/A")));
    engine::Handle<Probe> slow(static_cast<Probe*>(UI().ShowUI("Test/Slow")));
    UI().SceneChanged();
    EXPECT_EQ(ClosedAll(), 2);
    EXPECT_EQ(UI().GetUI("Test/A"), nullptr);
    // Readable because the object lives until the end of the frame. The closing hook has not run:
    // a scene change drops the dialog without going through its close.
    EXPECT_EQ(slow->closeOver, 0);
    Frame();
    EXPECT_FALSE(a);
    EXPECT_FALSE(slow);
    UI().SceneChanged();  // nothing open: nothing published
    EXPECT_EQ(ClosedAll(), 2);
}

TEST_F(UIManagerTest, ADialogStillClosingWhenTheSceneChangesGoesWithIt) {
    RegisterProbe("Test/Slow", PanelShowType::Largen);
    // Taken before the dialog opens, so a dialog left behind under the manager shows up as one
    // child too many.
    const size_t before = UI().GetGameObject()->ChildCount();
    engine::Handle<Probe> slow(static_cast<Probe*>(UI().ShowUI("Test/Slow")));
    // Longer than the 0.3 s opening, so the close starts from a fully open dialog.
    Step(0.5);
    UI().CloseUI(slow.Get());
    // One frame is 1/60 s of a 0.3 s closing animation, so the dialog is out of the registry but
    // still exists.
    Frame();
    ASSERT_TRUE(slow);
    // A scene change kills every tween, the closing animation that would have destroyed it included.
    engine::TweenManager::Instance().KillAll();
    UI().SceneChanged();
    Frame();
    EXPECT_FALSE(slow);
    EXPECT_EQ(UI().GetGameObject()->ChildCount(), before);

    // One that finished closing before the change is not touched twice.
    engine::Handle<Probe> done(static_cast<Probe*>(UI().ShowUI("Test/Slow")));
    Step(0.5);
    UI().CloseUI("Test/Slow");
    // Longer than the 0.3 s closing, so the dialog has destroyed itself before the scene changes.
    Step(0.5);
    EXPECT_FALSE(done);
    UI().SceneChanged();
    Frame();
    EXPECT_EQ(UI().GetGameObject()->ChildCount(), before);
}

TEST_F(UIManagerTest, ShowPassesParametersBeforeActivationAndCallbacksOnlyToANewDialog) {
    int called = 0;
    std::vector<std::function<void()>> callbacks = {[&] { ++called; }, [&] { ++called; }};
    Probe* a = static_cast<Probe*>(
        UI().ShowUIAndResiterCallback("Test/A", callbacks, {std::any(7), std::any(std::string("x"))}));
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->activeAtShow);
    // PanelPath is still empty while OnShow runs and is set by the time ShowUI returns, so a
    // dialog cannot use its own path in OnShow.
    EXPECT_EQ(a->pathAtShow, "");
    ASSERT_EQ(a->parm.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(a->parm[0]), 7);
    EXPECT_EQ(a->PanelPath, "Test/A");
    EXPECT_TRUE(a->GetGameObject()->ActiveSelf());
    EXPECT_EQ(a->callbacks, 2);
    EXPECT_EQ(a->showOver, 1);  // no animation: at once
    UI().ShowUIAndResiterCallback("Test/A", callbacks);
    // Still 2: the dialog was open already, so the second list was not handed over.
    EXPECT_EQ(a->callbacks, 2);
    EXPECT_EQ(called, 0);

    // A template that is unknown, or has no dialog on its root, opens nothing.
    engine::Templates::Register<RectTransform>("Test/Plain", [](GameObject&) {});
    EXPECT_EQ(UI().ShowUI("Test/Missing"), nullptr);
    EXPECT_EQ(UI().ShowUI("Test/Plain"), nullptr);
    // Both entries are Test/A, shown twice above. The two failed shows left nothing on the stack.
    EXPECT_EQ(UI().OpenStack().size(), 2u);
}

TEST_F(UIManagerTest, WithoutAnimationCloseFinishesInsideTheCall) {
    // Two ways to have no animation: an animated type with no content to move, and a dialog with
    // content whose type is None.
    for (bool content : {false, true}) {
        RegisterProbe("Test/Now", content ? PanelShowType::None : PanelShowType::Largen, content);
        engine::Handle<Probe> now(static_cast<Probe*>(UI().ShowUI("Test/Now")));
        EXPECT_EQ(now->showOver, 1) << content;
        UI().CloseUI("Test/Now");
        // The close is complete, but the object goes at the end of the frame, so closeOver can
        // still be read.
        ASSERT_TRUE(now);
        EXPECT_EQ(now->closeOver, 1) << content;
        Frame();
        EXPECT_FALSE(now) << content;
    }
}

// Where the content stands when a dialog starts to open, once it has opened, and once it has closed.
struct AnimationCase {
    PanelShowType type;
    // Length of the opening and of the closing alike.
    float seconds;
    Vec3 startPos, startScale;
    float startAlpha;
    Vec3 closedPos, closedScale;
    float closedAlpha;
};

// Gives each case a readable name in the test output. The array is indexed by the enum's value, so
// its order has to follow PanelShowType, None included although no case uses it.
std::string AnimationName(const ::testing::TestParamInfo<AnimationCase>& info) {
    static const char* const kNames[] = {"None", "InOutBack", "Largen", "Spread", "Fade"};
    return kNames[int(info.param.type)];
}

class DialogAnimationTest : public UIManagerTest, public ::testing::WithParamInterface<AnimationCase> {};

TEST_P(DialogAnimationTest, OpensAndClosesToItsEndStates) {
    const AnimationCase& c = GetParam();
    RegisterProbe("Test/Anim", c.type);
    engine::Handle<Probe> probe(static_cast<Probe*>(UI().ShowUI("Test/Anim")));
    // Belongs to the dialog and dies with it, so expectAt is used before the close and the end
    // state is read from Closed.
    RectTransform* content = probe->m_Content.Get();
    auto* alpha = probe->GetComponent<engine::CanvasGroup>();
    ASSERT_TRUE(content && alpha);
    auto expectAt = [&](Vec3 pos, Vec3 scale, float a, const char* when) {
        // Height is the one coordinate the cases move, so x and z are not compared.
        EXPECT_NEAR(content->LocalPosition().y, pos.y, 0.5f) << when;
        EXPECT_NEAR(content->LocalScale().x, scale.x, 1e-3f) << when;
        EXPECT_NEAR(content->LocalScale().y, scale.y, 1e-3f) << when;
        EXPECT_NEAR(alpha->Alpha(), a, 1e-3f) << when;
    };
    // No frame has passed since ShowUI, so the start pose must be set inside that call.
    expectAt(c.startPos, c.startScale, c.startAlpha, "opening");
    EXPECT_EQ(probe->showOver, 0);
    Step(c.seconds + 0.05);
    expectAt({0, 0, 0}, {1, 1, 1}, 1, "open");
    EXPECT_EQ(probe->showOver, 1);

    Probe::Closed closed;
    Probe::s_Closed = &closed;
    UI().CloseUI("Test/Anim");
    EXPECT_EQ(UI().GetUI("Test/Anim"), nullptr);  // forgotten while it still animates
    // Stops 0.05 s short of the end. For Largen that is 0.25 s of 0.3 s, and the step of 0.15 s
    // below then carries it past the end.
    Step(c.seconds - 0.05);
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->closeOver, 0);
    // Opening the path again meanwhile makes a second copy.
    UIBase* second = UI().ShowUI("Test/Anim");
    EXPECT_NE(second, probe.Get());
    Step(0.15);
    EXPECT_FALSE(probe) << "destroyed once closed";
    // The second copy is still open, so the one close recorded is the first copy's.
    EXPECT_EQ(closed.count, 1);
    EXPECT_NEAR(closed.pos.y, c.closedPos.y, 0.5f);
    EXPECT_NEAR(closed.scale.x, c.closedScale.x, 1e-3f);
    EXPECT_NEAR(closed.scale.y, c.closedScale.y, 1e-3f);
    EXPECT_NEAR(closed.alpha, c.closedAlpha, 1e-3f);
    // The record is a local and the second copy still exists; a later close would write through a
    // pointer to a dead object.
    Probe::s_Closed = nullptr;
}

// Each row gives type, seconds, start pose and closed pose, and each type closes back to the pose
// it started from. InOutBack drops in from y 2000, Largen grows from 0.3 while fading in, Spread
// widens from x scale 0 and Fade changes alpha alone.
INSTANTIATE_TEST_SUITE_P(
    ShowTypes, DialogAnimationTest,
    ::testing::Values(
        AnimationCase{PanelShowType::InOutBack, 0.5f, {0, 2000, 0}, {1, 1, 1}, 1, {0, 2000, 0}, {1, 1, 1}, 1},
        AnimationCase{
            PanelShowType::Largen, 0.3f, {0, 0, 0}, {0.3f, 0.3f, 0.3f}, 0, {0, 0, 0}, {0.3f, 0.3f, 0.3f}, 0},
        AnimationCase{PanelShowType::Spread, 0.3f, {0, 0, 0}, {0, 1, 1}, 1, {0, 0, 0}, {0, 1, 1}, 1},
        AnimationCase{PanelShowType::Fade, 0.4f, {0, 0, 0}, {1, 1, 1}, 0, {0, 0, 0}, {1, 1, 1}, 0}),
    AnimationName);

// A second message during the first drops in again from the top and stays its full time.
TEST_F(UIManagerTest, ToastRestartsForANewMessage) {
    UI().ShowMessage("first");
    MessagePanel* toast = UI().GetMessagePanel();
    ASSERT_NE(toast, nullptr);
    RectTransform* content = toast->m_Content.Get();
    EXPECT_TRUE(toast->GetGameObject()->ActiveSelf());
    // The card is put above the screen inside ShowMessage, before a frame runs.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, MessagePanel::HiddenY);
    Step(0.3);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, MessagePanel::ShownY);

    // The first message is now 1 s old, well inside its hold.
    Step(0.7);
    UI().ShowMessage("second");
    EXPECT_EQ(toast->m_MessageText->GetText(), "second");
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, MessagePanel::HiddenY);
    // This is 3.45 s after the first message. A timer that had not restarted would have run out at
    // about 2.5 s and taken the card away.
    Step(2.45);  // 0.2 in, 2.3 held
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, MessagePanel::ShownY);
    // At 2.8 s the card is back at the top but its object is still active. It is switched off a
    // little later, before 2.9 s.
    Step(0.35);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, MessagePanel::HiddenY);
    EXPECT_TRUE(toast->GetGameObject()->ActiveSelf());
    Step(0.1);
    EXPECT_FALSE(toast->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(toast->IsPlaying());

    // A scene change hides a running toast.
    UI().ShowMessage("third");
    UI().SceneChanged();
    // Checked without a frame in between, so the toast must be hidden inside SceneChanged.
    EXPECT_FALSE(toast->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace ws::test
