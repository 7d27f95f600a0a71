/*
 * Builds timelines out of tweens, gaps and callbacks, advances the manager by hand and checks
 * where the values land and which callbacks ran. The item tweens are linear, so an expected value
 * is the share of the item's time that has passed, times its range. Names recorded through Rec
 * collect in the fixture's log, whose order is the order of firing. A sequence is built up before
 * the first step, because its timeline is fixed once it has started.
 */
#include <gmock/gmock.h>

#include "TweenFixture.h"
#include "engine/tween/Sequence.h"

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::TweenManager;
using ::testing::ElementsAre;

namespace tweentest {
namespace {

using Sequences = TweenTest;

// Append goes to the current end, Join shares the start of the item appended last, and Insert
// takes an absolute time. The prepended second then shifts them all: a runs 1..2, b 1..1.5, d
// 1.25..1.75 and c 2.5..3.5, which gives the length of 3.5.
TEST_F(Sequences, PlacementOfAppendJoinInsertAndIntervals) {
    float a = 0, b = 0, c = 0, d = 0;
    Sequence s = Sequence::Create();
    s.Append(Linear(a, 10, 1))      // 0..1
        .Join(Linear(b, 10, 0.5f))  // 0..0.5
        .AppendInterval(0.5f)       // 1..1.5
        .Append(Linear(c, 10, 1))   // 1.5..2.5
        .Insert(0.25f, Linear(d, 10, 0.5f))
        .PrependInterval(1);  // everything one second later
    EXPECT_FLOAT_EQ(s.Duration(), 3.5f);
    Step(1.25f);
    EXPECT_FLOAT_EQ(a, 2.5f);
    EXPECT_FLOAT_EQ(b, 5);
    EXPECT_EQ(d, 0);  // not started yet
    Step(0.5f);       // 1.75
    EXPECT_FLOAT_EQ(a, 7.5f);
    EXPECT_EQ(b, 10);
    EXPECT_FLOAT_EQ(d, 10);
    Step(1.25f);  // 3.0
    EXPECT_EQ(a, 10);
    EXPECT_FLOAT_EQ(c, 5);
    Step(1);
    EXPECT_EQ(c, 10);
    EXPECT_FALSE(s.IsActive());
}

// At time 1 three things meet: A ends, the callback fires and B starts, in the order they were
// appended. Inserted callbacks sort by time, not by call order, so the one at 0 comes first
// although it was added late.
TEST_F(Sequences, CallbacksFireInTimeOrderWhateverTheFrameLength) {
    for (float dt : {0.05f, 0.3f, 10.f}) {
        log.clear();
        float a = 0, b = 0;
        Sequence s = Sequence::Create().OnStart(Rec("seq start")).OnComplete(Rec("seq done"));
        s.Append(Linear(a, 1, 1).OnComplete(Rec("A done")))
            .AppendCallback(Rec("cb at 1"))
            .Append(Linear(b, 1, 1).OnStart(Rec("B start")).OnComplete(Rec("B done")))
            .InsertCallback(1.5f, Rec("cb at 1.5"))
            .InsertCallback(0, Rec("cb at 0"))
            .AppendCallback(Rec("cb at end"));
        // The two extra steps cover the rounded-down division: 0.3 gives 6 + 2 steps, or 2.4
        // seconds for a timeline of 2.
        Step(dt, int(2.f / dt) + 2);
        EXPECT_THAT(log, ElementsAre("seq start", "cb at 0", "A done", "cb at 1", "B start", "cb at 1.5",
                                     "B done", "cb at end", "seq done"))
            << "dt " << dt;
    }
}

// Both items write x, so the second one starts from the 10 the first one left. At 3.75 seconds the
// second pass is 1.75 in, and x is 10 + 0.75 * 10 = 17.5.
TEST_F(Sequences, RestartLoopsReplayFromTheStartAndFireOncePerPass) {
    float x = 0;
    int passes = 0, steps = 0;
    Sequence s = Sequence::Create().SetLoops(3).OnStepComplete([&] { ++steps; });
    s.Append(Linear(x, 10, 1)).Append(Linear(x, 20, 1)).AppendCallback([&] { ++passes; });
    Step(2.25f);  // 0.25 into the second pass: the first item's start value wins on rewind
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_EQ(passes, 1);
    Step(1.5f);
    EXPECT_FLOAT_EQ(x, 17.5f);
    Step(100);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(steps, 3);
}

// The second pass runs from 1 back to 0 and crosses the callback's time at 1.5 seconds without
// firing it. Only the two forward passes count, hence 2 calls in three passes.
TEST_F(Sequences, YoyoPlaysBackwardsWithoutCallbacks) {
    float x = 0;
    int calls = 0;
    Sequence s = Sequence::Create().SetLoops(3, LoopType::Yoyo);
    s.Append(Linear(x, 10, 1)).InsertCallback(0.5f, [&] { ++calls; });
    Step(1.25f);
    EXPECT_FLOAT_EQ(x, 7.5f);
    EXPECT_EQ(calls, 1);
    Step(1);  // 0.25 into the third pass, forward again
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_EQ(calls, 1);
    Step(1);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(calls, 2);
}

// The sequence's ease bends the time its items see: half way, InQuad gives 0.5 * 0.5 = 0.25, so
// the linear item stands at 2.5.
TEST_F(Sequences, EaseAndDelayApplyToTheWholeTimeline) {
    float x = 0;
    Sequence s = Sequence::Create().SetEase(Ease::InQuad).SetDelay(0.5f);
    s.Append(Linear(x, 10, 1));
    Step(0.5f);
    EXPECT_EQ(x, 0);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 2.5f);
}

TEST_F(Sequences, NestedSequencesRunInsideTheirParent) {
    float a = 0, b = 0;
    Sequence inner = Sequence::Create();
    inner.Append(Linear(a, 10, 1)).AppendCallback(Rec("inner cb"));
    Sequence outer = Sequence::Create().SetLoops(2);
    outer.AppendCallback(Rec("outer start")).Append(inner).Append(Linear(b, 10, 1).OnComplete(Rec("b done")));
    // With false the length is that of a single pass, 1 + 1, without the two loops.
    EXPECT_FLOAT_EQ(outer.Duration(false), 2);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 1);  // the parent controls its items
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 5);
    Step(10);
    EXPECT_THAT(log, ElementsAre("outer start", "inner cb", "b done", "outer start", "inner cb", "b done"));
    EXPECT_EQ(a, 10);
    EXPECT_EQ(b, 10);
}

// One step of 5 seconds would cover the whole timeline, so the kill has to take effect in the
// middle of an update: b never starts and the sequence reports no completion.
TEST_F(Sequences, KillingTheSequenceFromAChildCallbackStopsTheRest) {
    float a = 0, b = 0;
    Sequence s = Sequence::Create().OnKill(Rec("killed")).OnComplete(Rec("done"));
    s.Append(Linear(a, 10, 1).OnComplete([&] { s.Kill(); })).Append(Linear(b, 10, 1).OnStart(Rec("b start")));
    Step(5);
    EXPECT_THAT(log, ElementsAre("killed"));
    EXPECT_EQ(a, 10);
    EXPECT_EQ(b, 0);
}

TEST_F(Sequences, IdsKillTheSequenceNotItsItems) {
    auto& m = TweenManager::Instance();
    float a = 0;
    Sequence s = Sequence::Create().SetId("ShowOrCloseAni");
    s.Append(Linear(a, 10, 1).SetId("item"));
    EXPECT_FALSE(m.IsTweening("item"));
    EXPECT_EQ(m.Kill("item"), 0);
    EXPECT_EQ(m.PlayingCount(), 1);
    // Killing with true completes the sequence first, which carries its item to the end value.
    EXPECT_EQ(m.Kill("ShowOrCloseAni", true), 1);
    EXPECT_EQ(a, 10);
}

// A refused change leaves the timeline as it was and logs a warning. Of the first three appends
// only b's is accepted, so the length is 1, and the empty nested sequence adds nothing to it.
TEST_F(Sequences, RefusesChangesThatWouldBreakTheTimeline) {
    float a = 0, b = 0, c = 0;
    Tween running = Linear(a, 10, 1);
    Step(0.1f);
    Sequence s = Sequence::Create();
    s.Append(running);                        // already started
    s.Append(s);                              // itself
    s.Append(Linear(b, 10, 1).SetLoops(-1));  // endless: plays one pass
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    Sequence nested = Sequence::Create();
    s.Append(nested);
    nested.Append(Linear(c, 10, 1));  // already nested: c plays on its own
    Step(0.1f);
    s.AppendInterval(5);  // already started
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    Step(2);
    EXPECT_EQ(b, 10);
    EXPECT_EQ(nested.Duration(), 0);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(m_Log.Take("[warning] tween: only a tween that has not started and is in no sequence can join"),
              1u);
    EXPECT_EQ(m_Log.Take("[warning] tween: an endless tween in a sequence plays one pass"), 1u);
    EXPECT_EQ(m_Log.Take("[warning] tween: a sequence cannot change once it started or was nested"), 1u);
}

TEST_F(Sequences, RestartRewindsAndArmsTheCallbacksAgain) {
    float a = 0, b = 0;
    // Without this the sequence would be killed on completion and Restart would have nothing to
    // rewind.
    Sequence s = Sequence::Create().SetAutoKill(false);
    s.Append(Linear(a, 10, 1)).Append(Linear(b, 10, 1)).AppendCallback(Rec("end"));
    Step(3);
    EXPECT_TRUE(s.IsComplete());
    s.Restart();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    Step(1.5f);
    EXPECT_EQ(a, 10);
    EXPECT_FLOAT_EQ(b, 5);
    Step(1);
    EXPECT_THAT(log, ElementsAre("end", "end"));
}

// With no length to play, the sequence still waits for an update before it reports completion.
TEST_F(Sequences, AnEmptySequenceCompletesOnItsFirstUpdate) {
    Sequence s = Sequence::Create().OnComplete(Rec("done"));
    Step(0.016f);
    EXPECT_THAT(log, ElementsAre("done"));
}

}  // namespace
}  // namespace tweentest
