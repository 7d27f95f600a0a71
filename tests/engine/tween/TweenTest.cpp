/*
 * Checks single tweens: interpolation, delays, loops, playback controls, lookup by id or target,
 * and what callbacks may do while an update is running. Getters and setters are lambdas over local
 * variables, so a test advances the manager with Step and reads the variable directly. Callbacks
 * either count or record a name in the fixture's log, which shows their order. The fixture resets
 * the default ease and kills leftover tweens between tests, so none of them depends on another.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "TweenFixture.h"
#include "engine/tween/TweenManager.h"

using engine::Color;
using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::TweenManager;
using engine::Vec2;
using engine::Vec3;
namespace Tweens = engine::Tweens;
using ::testing::ElementsAre;

namespace tweentest {
namespace {

using Tweening = TweenTest;

// OutQuad covers 1 - 0.5 * 0.5 = 0.75 of the way at half time, giving 0.1 + 0.2 * 0.75 = 0.25. The
// end is compared exactly because start plus difference can be off by rounding in floats, so the
// target itself must be written.
TEST_F(Tweening, DefaultEaseIsOutQuadAndTheEndIsExact) {
    float x = 0.1f;
    int starts = 0, completes = 0;
    Tween t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 0.3f, 1.f)
                  .OnStart([&] { ++starts; })
                  .OnComplete([&] { ++completes; });
    Step(0.5f);
    EXPECT_NEAR(x, 0.1f + 0.2f * 0.75f, 1e-6f);
    Step(0.5f);
    EXPECT_EQ(x, 0.3f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());  // auto-killed

    // The default applies to tweens made after this call, so the next one needs no SetEase.
    Tweens::SetDefaultEase(Ease::Linear);
    float y = 0;
    Tweens::To([&] { return y; }, [&](float v) { y = v; }, 10.f, 1.f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(y, 2.5f);
}

// Each component moves on its own, alpha included: black starts with alpha 1 and goes to 0, so it
// passes 0.5. The halves are exact in binary, which allows a plain equality check.
TEST_F(Tweening, EveryValueTypeInterpolates) {
    Vec2 a;
    Vec3 b;
    Color c = Color::Black();
    Tweens::To([&] { return a; }, [&](Vec2 v) { a = v; }, Vec2{10, -10}, 1).SetEase(Ease::Linear);
    Tweens::To([&] { return b; }, [&](Vec3 v) { b = v; }, Vec3{2, 4, 6}, 1).SetEase(Ease::Linear);
    Tweens::To([&] { return c; }, [&](Color v) { c = v; }, Color{1, 0.5f, 0, 0}, 1).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_EQ(a, (Vec2{5, -5}));
    EXPECT_EQ(b, (Vec3{1, 2, 3}));
    EXPECT_EQ(c, (Color{0.5f, 0.25f, 0, 0.5f}));
}

// The second step just uses up the delay: the tween starts, reads 4 and has no time left to move.
// Half a second later it is at 4 + 6 * 0.5 = 7. Elapsed and Duration both leave the delay out.
TEST_F(Tweening, StartValuesAreReadWhenTheDelayEnds) {
    float x = 0;
    Tween t = Linear(x, 10, 1).SetDelay(0.5f).OnStart(Rec("start"));
    Step(0.25f);
    EXPECT_TRUE(log.empty());
    x = 4;  // moved during the delay: the tween starts from here
    Step(0.25f);
    EXPECT_THAT(log, ElementsAre("start"));
    EXPECT_FLOAT_EQ(x, 4);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 7);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
    EXPECT_FLOAT_EQ(t.Duration(), 1);
}

// A relative tween adds its value to the one read at the start, 6 + 10. A From tween jumps to the
// given value when it is set up and travels back to where the variable was. From(true) combines
// the two: it jumps to 3 + 2 and returns to 3.
TEST_F(Tweening, RelativeAndFromModes) {
    float rel = 5;
    Linear(rel, 10, 1).SetRelative();
    rel = 6;  // read at the start, not at creation
    Step(1);
    EXPECT_FLOAT_EQ(rel, 16);

    float from = 3;
    Tweens::From([&] { return from; }, [&](float v) { from = v; }, 9.f, 1).SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(from, 9);  // set at once
    Step(0.5f);
    EXPECT_FLOAT_EQ(from, 6);
    Step(0.5f);
    EXPECT_FLOAT_EQ(from, 3);

    float fromRel = 3;
    Linear(fromRel, 2, 1).From(true);
    EXPECT_FLOAT_EQ(fromRel, 5);
    Step(1);
    EXPECT_FLOAT_EQ(fromRel, 3);
}

// At 1.25 seconds the second pass is a quarter through. Restart is back at 2.5, Yoyo comes down
// from 10 to 7.5, and Incremental goes on from 10 to 12.5. Two Yoyo passes end where they began,
// so its final value is 0.
TEST_F(Tweening, LoopTypes) {
    struct Case {
        LoopType type;
        float at025, at125, end;
    };
    const Case cases[] = {
        {LoopType::Restart, 2.5f, 2.5f, 10},
        {LoopType::Yoyo, 2.5f, 7.5f, 0},
        {LoopType::Incremental, 2.5f, 12.5f, 20},
    };
    for (const Case& c : cases) {
        float x = 0;
        int steps = 0;
        Linear(x, 10, 1).SetLoops(2, c.type).OnStepComplete([&] { ++steps; });
        Step(0.25f);
        EXPECT_FLOAT_EQ(x, c.at025) << int(c.type);
        Step(1);
        EXPECT_FLOAT_EQ(x, c.at125) << int(c.type);
        Step(5);
        EXPECT_FLOAT_EQ(x, c.end) << int(c.type);
        EXPECT_EQ(steps, 2) << int(c.type);
    }
}

// The step is far longer than the three passes of 0.1 together. Each pass must still report its
// own end, and completion comes before the kill.
TEST_F(Tweening, ABigStepRunsEveryPassInOrder) {
    float x = 0;
    Linear(x, 1, 0.1f)
        .SetLoops(3)
        .OnStart(Rec("start"))
        .OnStepComplete(Rec("step"))
        .OnComplete(Rec("complete"))
        .OnKill(Rec("kill"));
    Step(10);
    EXPECT_THAT(log, ElementsAre("start", "step", "step", "step", "complete", "kill"));
    EXPECT_EQ(x, 1);
}

// 101 steps of 0.5 make 50.5 seconds, so 50 passes are done and the next is half way. Complete has
// no last pass to jump to, so it finishes the one in progress.
TEST_F(Tweening, EndlessLoopsRunUntilCompleted) {
    float x = 0;
    Tween t = Linear(x, 10, 1).SetLoops(-1).OnComplete(Rec("complete"));
    Step(0.5f, 101);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(t.CompletedLoops(), 50);
    EXPECT_TRUE(std::isinf(t.Duration()));
    t.Complete();  // ends the current pass
    EXPECT_EQ(x, 10);
    EXPECT_THAT(log, ElementsAre("complete"));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(Tweening, UnscaledTweensIgnoreTheTimeScale) {
    float scaled = 0, unscaled = 0;
    Linear(scaled, 10, 1);
    Linear(unscaled, 10, 1).SetUpdate(true);
    // The first argument is the scaled time and the second the unscaled time, so only the tween
    // with SetUpdate(true) moves.
    TweenManager::Instance().Update(0, 0.5f);  // time scale 0
    EXPECT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(unscaled, 5);
    TweenManager::Instance().Update(-1, -1);  // a clock hiccup does not rewind
    EXPECT_FLOAT_EQ(unscaled, 5);
}

// Auto-kill is off so that the same tween can be completed, inspected and restarted. Goto moves
// the value at once and leaves the tween paused unless its second argument is true. The log ends
// with one start and one complete for each of the two runs, so the jumps fire neither.
TEST_F(Tweening, PlaybackControls) {
    float x = 0;
    Tween t = Linear(x, 10, 1).SetAutoKill(false).OnStart(Rec("start")).OnComplete(Rec("complete"));
    auto& m = TweenManager::Instance();
    Step(0.2f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(m.PlayingCount(), 0);
    Step(1);
    EXPECT_FLOAT_EQ(x, 2);
    t.Play();
    EXPECT_EQ(m.PlayingCount(), 1);

    t.Goto(0.7f);  // no callbacks, pauses
    EXPECT_FLOAT_EQ(x, 7);
    EXPECT_FALSE(t.IsPlaying());
    t.Goto(0.1f, true);
    EXPECT_FLOAT_EQ(x, 1);
    Step(1);
    EXPECT_EQ(x, 10);
    EXPECT_TRUE(t.IsActive());  // auto-kill off: kept, complete
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(m.PlayingCount(), 0);
    EXPECT_EQ(m.ActiveCount(), 1);

    t.Restart();  // replays from the same start, callbacks armed again
    EXPECT_EQ(x, 0);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 5);
    Step(0.5f);
    EXPECT_THAT(log, ElementsAre("start", "complete", "start", "complete"));
}

TEST_F(Tweening, IdsAndTargetsFindTheirTweens) {
    auto& m = TweenManager::Instance();
    float a = 0, b = 0, c = 0;
    // Only the address matters: it serves as the target to look up.
    int key = 0;
    Linear(a, 10, 1).SetId("GameOpenAni").OnComplete(Rec("a done"));
    Linear(b, 10, 1).SetId(7);
    Linear(c, 10, 1).SetTarget(&key);
    EXPECT_TRUE(m.IsTweening("GameOpenAni"));
    EXPECT_TRUE(m.IsTweening(7));
    EXPECT_TRUE(m.IsTweening(&key));
    EXPECT_FALSE(m.IsTweening("other"));
    EXPECT_FALSE(m.IsTweening(8));

    // Kill returns how many tweens it ended. With true the value goes to its end and OnComplete
    // runs, while the plain kills below leave b at its 0.
    EXPECT_EQ(m.Kill("GameOpenAni", true), 1);  // completes first
    EXPECT_EQ(a, 10);
    EXPECT_THAT(log, ElementsAre("a done"));
    EXPECT_EQ(m.Kill(7), 1);
    EXPECT_EQ(m.Kill(&key), 1);
    EXPECT_EQ(m.Kill(&key), 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(m.ActiveCount(), 0);
}

// A handle to a killed tween, or one that never had a tween, turns its calls into no-ops and can
// still be chained. The callback set here must never run, even after Complete and Kill(true).
TEST_F(Tweening, HandlesStaySafeAfterTheTweenIsGone) {
    float x = 0;
    Tween t = Linear(x, 10, 1);
    Tween copy = t;
    TweenManager::Instance().KillAll();
    EXPECT_FALSE(copy.IsActive());
    EXPECT_FALSE(bool(copy));
    copy.SetEase(Ease::InBack).SetLoops(3).OnComplete(Rec("never"));
    copy.Play();
    copy.Restart();
    copy.Complete();
    copy.Goto(0.5f);
    copy.Kill(true);
    Step(1);
    EXPECT_EQ(x, 0);
    EXPECT_TRUE(log.empty());

    Tween empty;
    empty.SetId("x").Kill();
    EXPECT_FALSE(empty.IsActive());
    EXPECT_EQ(empty.Duration(), 0);
}

// The first tween kills itself from its own update at a = 2, and the third one kills all the
// others when it completes in the same step. Both happen while the manager is going through its
// tweens, and a killed tween reports OnKill but not OnComplete.
TEST_F(Tweening, KillingFromCallbacksIsSafe) {
    float a = 0, b = 0, c = 0;
    Tween self = Linear(a, 10, 1);
    self.OnUpdate([&] { self.Kill(); }).OnKill(Rec("self killed")).OnComplete(Rec("self completed"));
    Tween other = Linear(b, 10, 1).OnKill(Rec("other killed"));
    Linear(c, 10, 0.1f).OnComplete([&] { TweenManager::Instance().KillAll(); });
    Step(0.2f);
    EXPECT_THAT(log, ElementsAre("self killed", "other killed"));
    EXPECT_FLOAT_EQ(a, 2);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
    Step(1);
    EXPECT_FLOAT_EQ(a, 2);
}

// The new tween gets no share of the step that created it, so b is still 0 afterwards. It counts
// as playing already, and the next half second takes it to 5.
TEST_F(Tweening, ATweenStartedInsideAnUpdateBeginsWithTheNextOne) {
    float a = 0, b = 0;
    Linear(a, 1, 0.5f).OnComplete([&] { Linear(b, 10, 1); });
    Step(0.5f);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(TweenManager::Instance().PlayingCount(), 1);
    Step(0.5f);
    EXPECT_FLOAT_EQ(b, 5);
}

// The tween would be killed after its OnComplete, but a restart from inside that callback keeps
// it. It restarts after runs 1 and 2, and the third completion ends it, leaving two of the five
// steps with nothing to do.
TEST_F(Tweening, RestartFromItsOwnCompletionKeepsItAlive) {
    float x = 0;
    int runs = 0;
    Tween t = Linear(x, 10, 1);
    t.OnComplete([&] {
        if (++runs < 3) t.Restart();
    });
    Step(1, 5);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(t.IsActive());
}

// The exception is logged and does not leave the update, and the tween still goes on to its kill.
TEST_F(Tweening, AThrowingCallbackIsContained) {
    float x = 0;
    Linear(x, 10, 1).OnComplete([] { throw std::runtime_error("boom"); }).OnKill(Rec("kill"));
    EXPECT_NO_THROW(Step(1));
    EXPECT_THAT(log, ElementsAre("kill"));
    EXPECT_EQ(m_Log.Take("[error] tween: callback threw: boom"), 1u);
}

TEST_F(Tweening, DelayedCallAndBadArguments) {
    Tweens::DelayedCall(0.5f, Rec("called"));
    Step(0.4f);
    EXPECT_TRUE(log.empty());
    Step(0.1f);
    EXPECT_THAT(log, ElementsAre("called"));

    // Without a getter there is no start value to read, so To returns an inactive tween and logs a
    // warning instead of failing later in an update.
    Tween none = Tweens::To(
        std::function<float()>{}, [](float) {}, 1.f, 1);
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(m_Log.Take("[warning] tween: To needs both a getter and a setter"), 1u);
    float x = 0;
    Linear(x, 10, -1);  // a negative duration is an instant tween
    // A step of zero seconds is enough to finish it, but an update is still needed.
    Step(0);
    EXPECT_EQ(x, 10);
}

}  // namespace
}  // namespace tweentest
