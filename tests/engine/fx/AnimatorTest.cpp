/*
 * Plays animation clips through a small state machine and checks poses, events and state changes
 * frame by frame. A controller holds the states and the transitions, a trigger or Play() picks a
 * state, and stepping the engine moves the clip along, drives the tracks and reports events to the
 * Relay on the same object. When a clip ends, its state may lead on to another one. The usual step
 * of 0.125 s is exact in binary, so frame times add up to key times such as 0.5 s without
 * rounding.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FxFixture.h"
#include "engine/fx/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace fxtest {
namespace {

using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorController;
using engine::AnimProperty;
using engine::Ease;

// Relays what the animator tells its object.
class Relay : public engine::Component, public engine::AnimationEventReceiver {
public:
    // Events and completions share one list, so their order can be checked too.
    std::vector<std::string> heard;
    void OnAnimationEvent(const std::string& name) override { heard.push_back("event " + name); }
    void OnAnimationCompleted(const std::string& state) override { heard.push_back("done " + state); }
};

// "Idle" holds scale 1; trigger "Go" (from any state) plays "Open": scale 0 -> 1 over 0.5 s, the
// event "Opened" at 0.5 s, then back to "Idle".
std::shared_ptr<AnimatorController> GiftController(int* callbacks = nullptr) {
    // The counter is captured as a pointer and must outlive the animators that play this
    // controller; with null the event still fires but counts nothing.
    auto ctl = std::make_shared<AnimatorController>();
    AnimationClip idle{"Idle", {{"", AnimProperty::UniformScale, {{0, 1.f}}}}, {}, 0, false};
    AnimationClip open{"Open", {{"", AnimProperty::UniformScale, {{0, 0.f}, {0.5f, 1.f}}}}, {}, 0, false};
    open.events.push_back({0.5f, "Opened", [callbacks] {
                               if (callbacks) ++*callbacks;
                           }});
    // The first state in the list is the one an animator starts in.
    ctl->states.push_back({"Idle", idle});
    ctl->states.push_back({"Open", open, 1, "Idle"});
    ctl->transitions.push_back({"", "Go", "Open"});
    return ctl;
}

class AnimatorTest : public FxTest {
protected:
    // The Relay sits on the animator's own object, which is where events are delivered. The
    // controller is shared, so several animators may use the same one.
    Animator* Make(std::shared_ptr<AnimatorController> ctl) {
        GameObject* go = MakeRect("Gift");
        relay = go->AddComponent<Relay>();
        auto* anim = go->AddComponent<Animator>();
        anim->SetController(std::move(ctl));
        return anim;
    }
    // One axis is enough because the clips read this way scale uniformly.
    static float ScaleOf(Animator* a) { return a->GetTransform()->LocalScale().x; }
    Relay* relay = nullptr;
};

TEST_F(AnimatorTest, TriggerPlaysTheClipAndFiresItsEventOnTime) {
    int callbacks = 0;
    Animator* anim = Make(GiftController(&callbacks));
    Step(0.125);
    EXPECT_EQ(anim->CurrentState(), "Idle");

    anim->SetTrigger("Go");
    // No step in between: SetTrigger takes a matching transition at once.
    EXPECT_EQ(anim->CurrentState(), "Open");
    EXPECT_FALSE(anim->IsTriggerSet("Go"));  // consumed
    EXPECT_FLOAT_EQ(ScaleOf(anim), 0);       // the first pose holds at once
    EXPECT_TRUE(anim->IsPlaying());

    // 0.25 s into a rise of 0.5 s gives half the scale.
    Step(0.125, 2);
    EXPECT_NEAR(ScaleOf(anim), 0.5f, 1e-5f);
    Step(0.125);
    // At 0.375 s the event is still one frame away.
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(relay->heard.empty());
    Step(0.125);  // 0.5 s
    EXPECT_EQ(callbacks, 1);
    // An event at the very end of the clip still fires, and it comes before the completion.
    EXPECT_EQ(relay->heard, (std::vector<std::string>{"event Opened", "done Open"}));
    EXPECT_EQ(anim->CurrentState(), "Idle");
    // Another second passes in "Idle" to show that the clip does not start over by itself.
    Step(0.125, 8);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(AnimatorTest, EventTimeFollowsTheSpeed) {
    struct Case {
        float speed;
        int framesBefore;  // of 0.125 s without the event
    };
    // The event comes after 0.5 / speed seconds: 4 frames at speed 1, 2 at double speed and 8 at
    // half speed, so the frame before each of these must still be silent.
    for (Case c : {Case{1, 3}, Case{2, 1}, Case{0.5f, 7}}) {
        int callbacks = 0;
        Animator* anim = Make(GiftController(&callbacks));
        anim->SetSpeed(c.speed);
        anim->SetTrigger("Go");
        Step(0.125, c.framesBefore);
        EXPECT_EQ(callbacks, 0) << c.speed;
        Step(0.125);
        EXPECT_EQ(callbacks, 1) << c.speed;
        // Takes the animator away so that it does not run on into the next case.
        engine::Object::DestroyImmediate(anim->GetGameObject());
    }
}

TEST_F(AnimatorTest, SpeedChangeMidClipKeepsThePlace) {
    int callbacks = 0;
    Animator* anim = Make(GiftController(&callbacks));
    anim->SetTrigger("Go");
    Step(0.125);  // 0.125 into the clip
    anim->SetSpeed(0);
    // At speed 0 the clip holds its place: 0.125 of 0.5 s gives scale 0.25 however many frames
    // pass.
    Step(0.125, 4);
    EXPECT_NEAR(ScaleOf(anim), 0.25f, 1e-5f);
    EXPECT_FALSE(anim->IsPlaying());
    anim->SetSpeed(4);  // 0.375 s of clip left: under one frame at 4x
    Step(0.125);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(AnimatorTest, UnmatchedTriggerWaitsForItsStateUnlessReset) {
    auto ctl = GiftController();
    // Only "Idle" reacts to "Go" here, unlike the any-state transition that GiftController sets
    // up.
    ctl->transitions = {{"Idle", "Go", "Open"}};
    for (bool reset : {false, true}) {
        Animator* anim = Make(ctl);
        anim->SetTrigger("Go");
        Step(0.125);
        anim->SetTrigger("Go");  // "Open" has no way out on "Go": it waits
        EXPECT_TRUE(anim->IsTriggerSet("Go"));
        if (reset) anim->ResetTrigger("Go");
        // "Open" has 0.375 s left, so it ends on the third frame. A trigger still waiting then
        // starts it again, and the fourth frame finds it playing; after a reset nothing leaves
        // "Idle".
        Step(0.125, 4);  // "Open" ends, back to "Idle"
        EXPECT_EQ(anim->CurrentState(), reset ? "Idle" : "Open") << reset;
        engine::Object::DestroyImmediate(anim->GetGameObject());
    }
}

TEST_F(AnimatorTest, TracksDrivePositionAlphaAndColourWithTheirEases) {
    GameObject* go = MakeRect("Panel");
    GameObject* child = MakeRect("Icon", go);
    auto* group = go->AddComponent<engine::CanvasGroup>();
    auto* graphic = child->AddComponent<engine::Graphic>();
    auto ctl = std::make_shared<AnimatorController>();
    AnimationClip clip{"Show", {}, {}, 0, false};
    // An empty path means the animator's own object, and other paths are looked up below it.
    clip.tracks.push_back({"", AnimProperty::Position, {{0, Vec3{0, 0, 0}}, {1, Vec3{100, -50, 0}}}});
    // The ease sits on the key that is being approached: half-way, in-quad gives 0.5 * 0.5 = 0.25,
    // while the tracks without an ease run linearly.
    clip.tracks.push_back({"", AnimProperty::Alpha, {{0, 0.f}, {1, 1.f, Ease::InQuad}}});
    clip.tracks.push_back(
        {"Icon", AnimProperty::Color, {{0, engine::Color(1, 0, 0)}, {1, engine::Color(0, 0, 1)}}});
    clip.tracks.push_back({"Icon", AnimProperty::Rotation, {{0.5f, 0.f}, {1, 90.f}}});
    clip.tracks.push_back({"Missing", AnimProperty::Scale, {{0, Vec3{2, 2, 2}}}});  // skipped, logged
    ctl->states.push_back({"Show", clip});
    auto* anim = go->AddComponent<Animator>();
    anim->SetController(ctl);

    Step(0.25, 2);  // half-way
    Vec2 pos = go->TransformAs<RectTransform>()->AnchoredPosition();
    EXPECT_NEAR(pos.x, 50, 1e-3f);
    EXPECT_NEAR(pos.y, -25, 1e-3f);
    EXPECT_NEAR(group->Alpha(), 0.25f, 1e-4f);  // in-quad
    ExpectColorNear(graphic->GetColor(), engine::Color(0.5f, 0, 0.5f), 1e-4f);
    EXPECT_NEAR(child->GetTransform()->LocalEulerAngles().z, 0, 1e-4f);  // its first key is at 0.5 s
    // 0.75 s lies half-way between the rotation keys at 0.5 and 1, hence 45 degrees.
    Step(0.25);
    EXPECT_NEAR(child->GetTransform()->LocalEulerAngles().z, 45, 1e-3f);
    Step(0.25, 2);
    EXPECT_NEAR(group->Alpha(), 1, 1e-5f);
    // The clip does not loop and names no next state, so it stops on its last pose.
    EXPECT_FALSE(anim->IsPlaying());
    // The missing object is reported once, not on every frame.
    EXPECT_EQ(m_Log.Take("[warning] animator: no object \"Missing\" under \"Panel\" for a track"), 1u);
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventEveryPass) {
    auto ctl = std::make_shared<AnimatorController>();
    AnimationClip pulse{"Pulse", {{"", AnimProperty::UniformScale, {{0, 1.f}, {0.5f, 1.2f}}}}, {}, 0, true};
    pulse.events.push_back({0.25f, "Beat"});
    ctl->states.push_back({"Pulse", pulse});
    Animator* anim = Make(ctl);
    Step(0.125, 8);  // 1 s: two passes
    // Beats fall at 0.25 and 0.75 s because a pass ends at the last key, 0.5 s. No "done" entry
    // appears, since a looping clip does not complete.
    EXPECT_EQ(relay->heard, (std::vector<std::string>{"event Beat", "event Beat"}));
    EXPECT_TRUE(anim->IsPlaying());
}

TEST_F(AnimatorTest, DestroyingTheObjectStopsItsClip) {
    int callbacks = 0;
    Animator* anim = Make(GiftController(&callbacks));
    anim->SetTrigger("Go");
    Step(0.125);
    engine::Object::Destroy(anim->GetGameObject());
    // Runs well past the 0.375 s that were left, so a surviving clip would have fired its event.
    Step(0.125, 8);
    EXPECT_EQ(callbacks, 0);
    // No tween may outlive the object it was driving.
    EXPECT_EQ(engine::TweenManager::Instance().ActiveCount(), 0);
}

TEST_F(AnimatorTest, PlayByNameAndUnknownStates) {
    Animator* anim = Make(GiftController());
    EXPECT_FALSE(anim->Play("Nope"));
    // A failed Play leaves the current state alone.
    EXPECT_EQ(anim->CurrentState(), "Idle");
    EXPECT_TRUE(anim->Play("Open"));
    EXPECT_EQ(anim->CurrentState(), "Open");

    anim->GetGameObject()->SetActive(false);
    EXPECT_TRUE(anim->Play("Open"));  // remembered until shown
    anim->GetGameObject()->SetActive(true);
    EXPECT_EQ(anim->CurrentState(), "Open");
    // The clip starts from its first key when the object is shown again, not from some time passed
    // while it was hidden.
    EXPECT_FLOAT_EQ(ScaleOf(anim), 0);
    EXPECT_EQ(m_Log.Take("[warning] animator: no state \"Nope\" to play"), 1u);
}

}  // namespace
}  // namespace fxtest
