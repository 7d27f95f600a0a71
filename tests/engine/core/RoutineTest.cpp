/*
 * Exercises coroutines owned by components, then the clock and the main loop that drive them.
 * StartCoroutine runs the body at once up to its first wait, and Step resumes it when that wait is
 * over. The routines write to a log or a counter owned by the test, so the test can tell after
 * each step how far they came. A Guard in the coroutine frame shows whether the frame was
 * destroyed, also when the routine never reached its end. Stopping, destroying the owner and
 * throwing are all checked this way.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "EngineFixture.h"
#include "engine/core/Time.h"

using engine::GameObject;
using engine::Routine;
using engine::RoutineHandle;
using testing::ElementsAre;

namespace enginetest {
namespace {

// A bare component to own routines.
class Host : public engine::Component {};

// Records its own destruction: proves a cancelled frame was unwound.
struct Guard {
    explicit Guard(int& count) : m_Count(count) {}
    // Runs when the body ends normally, when it throws, and when a suspended frame is destroyed.
    // The count therefore tells how many frames are gone, not how they ended.
    ~Guard() { ++m_Count; }
    int& m_Count;
};

class Routines : public EngineTest {
protected:
    void SetUp() override {
        // The base clears the shared event list and has to be called explicitly, since this
        // override replaces it.
        EngineTest::SetUp();
        m_Host = GameObject::Create("host")->AddComponent<Host>();
    }
    Host* m_Host = nullptr;
};

// The log is a reference inside the coroutine frame, so it must outlive the routine. The tag is
// taken by value because a temporary argument would be gone by the time the routine resumes.
Routine Mark(std::vector<std::string>& log, std::string tag) {
    log.push_back(tag + ">");
    co_await engine::NextFrame();
    log.push_back(tag + "<");
}

TEST_F(Routines, RunsAtOnceUpToItsFirstWait) {
    std::vector<std::string> log;
    RoutineHandle h = m_Host->StartCoroutine(Mark(log, "a"));
    EXPECT_THAT(log, ElementsAre("a>"));
    EXPECT_FALSE(h.Finished());
    m_Engine.Step(0.1);
    EXPECT_THAT(log, ElementsAre("a>", "a<"));
    EXPECT_TRUE(h.Finished());
    // A finished routine is also dropped by the engine, so it costs nothing in later frames.
    EXPECT_EQ(m_Engine.RoutineCount(), 0u);
}

Routine WaitThen(float seconds, bool realtime, int& done) {
    if (realtime)
        co_await engine::WaitForSecondsRealtime(seconds);
    else
        co_await engine::WaitForSeconds(seconds);
    ++done;
}

TEST_F(Routines, ScaledWaitsStopWithTimeScaleZeroRealtimeWaitsDoNot) {
    int scaled = 0, real = 0;
    m_Host->StartCoroutine(WaitThen(0.5f, false, scaled));
    m_Host->StartCoroutine(WaitThen(0.5f, true, real));
    engine::Time::SetTimeScale(0);
    // Four steps of 0.25 make 1 s of real time, enough for the realtime wait of 0.5 s, while game
    // time stands still at 0.
    for (int i = 0; i < 4; ++i) m_Engine.Step(0.25);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(engine::Time::GameTime(), 0.f);
    engine::Time::SetTimeScale(2);
    m_Engine.Step(0.125);  // 0.25 s of game time
    EXPECT_EQ(scaled, 0);
    // At scale 2 the second step brings game time from 0.25 to 0.5 s, just what the scaled wait
    // asked for. These values are exact in binary, so no rounding is involved.
    m_Engine.Step(0.125);
    EXPECT_EQ(scaled, 1);
}

// 1.0 / 60 has no exact binary form, so sixty of them need not add up to exactly 1. The wait must
// still end on frame 60: after 59 frames about 0.983 s have passed, and a 61st frame would be a
// visible delay.
TEST_F(Routines, SixtyFramesOfASixtiethMakeOneSecond) {
    int done = 0;
    m_Host->StartCoroutine(WaitThen(1.f, false, done));
    for (int i = 0; i < 59; ++i) m_Engine.Step(1.0 / 60);
    EXPECT_EQ(done, 0);
    m_Engine.Step(1.0 / 60);
    EXPECT_EQ(done, 1);
}

Routine EndOfFrames(std::vector<std::string>& log, int count) {
    for (int i = 0; i < count; ++i) {
        co_await engine::WaitForEndOfFrame();
        log.push_back("eof" + std::to_string(engine::Time::FrameCount()));
    }
}

// The routine waits twice, so it logs after the renders of frames 1 and 2 and is finished by frame
// 3. Seeing "eof1" shows that a wait begun before the first frame ends in that same frame.
TEST_F(Routines, EndOfFrameResumesAfterRenderOncePerFrame) {
    std::vector<std::string> log;
    m_Engine.Services().render = [&] {
        log.push_back("render" + std::to_string(engine::Time::FrameCount()));
    };
    m_Host->StartCoroutine(EndOfFrames(log, 2));
    m_Engine.Step(0.1);
    m_Engine.Step(0.1);
    m_Engine.Step(0.1);
    EXPECT_THAT(log, ElementsAre("render1", "eof1", "render2", "eof2", "render3"));
}

Routine Inner(std::vector<std::string>& log, int& unwound) {
    Guard g(unwound);
    log.push_back("inner>");
    co_await engine::WaitForSeconds(0.2f);
    log.push_back("inner<");
}

Routine Outer(std::vector<std::string>& log, int& unwound) {
    Guard g(unwound);
    log.push_back("outer>");
    // The inner routine starts at once, within the same call, and the outer one stays suspended
    // until it has ended.
    co_await Inner(log, unwound);
    log.push_back("outer<");
    co_await engine::NextFrame();
    log.push_back("outer end");
}

TEST_F(Routines, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    std::vector<std::string> log;
    int unwound = 0;
    RoutineHandle h = m_Host->StartCoroutine(Outer(log, unwound));
    EXPECT_THAT(log, ElementsAre("outer>", "inner>"));
    m_Engine.Step(0.1);
    EXPECT_EQ(log.size(), 2u);
    // The two steps of 0.1 must count as reaching 0.2f, although 0.2f is slightly above 0.2 when
    // widened to double. The parent goes on in the same frame as the inner routine ends, so
    // "inner<" and "outer<" appear together.
    m_Engine.Step(0.1);
    EXPECT_THAT(log, ElementsAre("outer>", "inner>", "inner<", "outer<"));
    // Only the inner frame's Guard is gone here. The outer one follows a frame later, when the
    // parent gets past its NextFrame.
    EXPECT_EQ(unwound, 1);
    m_Engine.Step(0.1);
    EXPECT_EQ(log.back(), "outer end");
    EXPECT_TRUE(h.Finished());
    EXPECT_EQ(unwound, 2);
}

enum class StopBy { StopCoroutine, StopAll, Deactivate, Destroy, DestroyImmediate };

// Runs the same test once for each way of stopping, so they all have to leave the same state
// behind.
class RoutineCancellation : public Routines, public testing::WithParamInterface<StopBy> {};

TEST_P(RoutineCancellation, StopsTheRoutineAndUnwindsEveryFrame) {
    std::vector<std::string> log;
    int unwound = 0;
    // At the switch both frames are suspended, the outer waiting for the inner and the inner for
    // its 0.2 s. Stopping has to destroy the pair, which gives the count of 2.
    RoutineHandle h = m_Host->StartCoroutine(Outer(log, unwound));
    engine::Handle<GameObject> owner(m_Host->GetGameObject());
    switch (GetParam()) {
        case StopBy::StopCoroutine:
            m_Host->StopCoroutine(h);
            break;
        case StopBy::StopAll:
            m_Host->StopAllCoroutines();
            break;
        case StopBy::Deactivate:
            m_Host->GetGameObject()->SetActive(false);
            break;
        case StopBy::Destroy:
            engine::Object::Destroy(m_Host->GetGameObject());
            break;
        case StopBy::DestroyImmediate:
            engine::Object::DestroyImmediate(m_Host->GetGameObject());
            break;
    }
    // Five steps cover 0.5 s, well past the inner wait, so a routine that survived would have
    // logged more. They also give the deferred Destroy the end of frame that it needs.
    for (int i = 0; i < 5; ++i) m_Engine.Step(0.1);
    EXPECT_THAT(log, ElementsAre("outer>", "inner>")) << "no step after the stop";
    EXPECT_EQ(unwound, 2) << "both frames' locals were destroyed";
    EXPECT_TRUE(h.Finished());
    EXPECT_EQ(m_Engine.RoutineCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, RoutineCancellation,
                         testing::Values(StopBy::StopCoroutine, StopBy::StopAll, StopBy::Deactivate,
                                         StopBy::Destroy, StopBy::DestroyImmediate));

TEST_F(Routines, RoutineDoesNotResumeOnAnObjectMarkedForDestroy) {
    std::vector<std::string> log;
    m_Host->StartCoroutine(Mark(log, "a"));
    // The routine's wait is over in the very next step, while its object is still there and only
    // marked. The mark alone has to hold it back, because the freeing comes at the end of that
    // step.
    engine::Object::Destroy(m_Host->GetGameObject());
    m_Engine.Step(0.1);
    EXPECT_THAT(log, ElementsAre("a>"));
}

TEST_F(Routines, CannotStartOnAnInactiveObject) {
    std::vector<std::string> log;
    m_Host->GetGameObject()->SetActive(false);
    // The call must stay on the line right below, as its number is part of the expected message.
    const int line = __LINE__ + 1;
    RoutineHandle h = m_Host->StartCoroutine(Mark(log, "a"));
    // Calling Mark only builds the routine and its body has not begun, so a refused start leaves
    // no trace in the log. The returned handle is empty and counts as finished, so code that waits
    // for it is not stuck.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(h.Finished());
    EXPECT_FALSE(h);
    // The line names the caller, not the engine's own source.
    EXPECT_EQ(
        m_Log.Take("[error] routine: cannot start a routine on \"host\": the object is inactive or has no "
                   "engine (core/RoutineTest.cpp:" +
                   std::to_string(line) + ")"),
        1u);
}

Routine Predicates(std::vector<std::string>& log, const bool& flag) {
    // The lambda captures the caller's bool by reference, so each poll sees its current value. The
    // bool must outlive the routine.
    co_await engine::WaitUntil([&flag] { return flag; });
    log.push_back("until");
    co_await engine::WaitWhile([&flag] { return flag; });
    log.push_back("while");
}

TEST_F(Routines, PredicateWaitsPollEachFrame) {
    std::vector<std::string> log;
    bool flag = false;
    m_Host->StartCoroutine(Predicates(log, flag));
    m_Engine.Step(0.1);
    EXPECT_TRUE(log.empty());
    flag = true;
    m_Engine.Step(0.1);
    EXPECT_THAT(log, ElementsAre("until"));
    // The flag is still true, which ended the first wait but keeps the second one going. Only the
    // change to false lets the routine finish.
    m_Engine.Step(0.1);
    EXPECT_THAT(log, ElementsAre("until"));
    flag = false;
    m_Engine.Step(0.1);
    EXPECT_THAT(log, ElementsAre("until", "while"));
}

// What another module's awaitable looks like: polled until done, with a result.
struct FakeRequest {
    bool done = false;
    int code = 0;
    bool IsDone() const { return done; }
    int Result() const { return code; }
};

Routine AwaitRequest(FakeRequest& request, int& got) {
    // The value of co_await is what Result returns, read once IsDone is true.
    got = co_await request;
}

Routine AwaitHandle(RoutineHandle other, bool& after) {
    co_await other;
    after = true;
}

TEST_F(Routines, PollableTypesAndOtherRoutinesCanBeAwaited) {
    FakeRequest request;
    int got = -1;
    RoutineHandle first = m_Host->StartCoroutine(AwaitRequest(request, got));
    bool after = false;
    m_Host->StartCoroutine(AwaitHandle(first, after));
    m_Engine.Step(0.1);
    EXPECT_EQ(got, -1);
    request.code = 200;
    request.done = true;
    m_Engine.Step(0.1);
    EXPECT_EQ(got, 200);
    EXPECT_TRUE(first.Finished());
    // The waiting routine is checked only after one more step, so the test leaves open whether it
    // resumes in the frame in which the first one ends or in the next.
    m_Engine.Step(0.1);
    EXPECT_TRUE(after);
}

Routine Throws(int& unwound) {
    Guard g(unwound);
    co_await engine::NextFrame();
    throw std::runtime_error("bad");
}

Routine CallsThrower(int& unwound, bool& resumed) {
    Guard g(unwound);
    co_await Throws(unwound);
    resumed = true;
}

// The exception is raised in the inner routine after a wait, so it surfaces inside Step and not at
// StartCoroutine. It ends both frames, giving a count of 2, and is logged once instead of leaving
// Step.
TEST_F(Routines, ExceptionEndsTheWholeRoutineWithoutResumingTheParent) {
    int unwound = 0;
    bool resumed = false;
    RoutineHandle h = m_Host->StartCoroutine(CallsThrower(unwound, resumed));
    m_Engine.Step(0.1);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(unwound, 2);
    EXPECT_TRUE(h.Finished());
    EXPECT_EQ(m_Log.Take("[error] routine: routine stopped by an exception: bad"), 1u);
}

// Stops its own routine from inside it; the frame must survive until it suspends.
class SelfStopper : public engine::Component {
public:
    RoutineHandle handle;
    int unwound = 0;
    bool ranOn = false;
    Routine Run() {
        Guard g(unwound);
        co_await engine::NextFrame();
        // The handle is set by now: StartCoroutine returned at the first wait and the test stored
        // its result before any step.
        StopCoroutine(handle);
        ranOn = true;  // the rest of this step still runs
        co_await engine::NextFrame();
        ranOn = false;
    }
};

// The first step runs from the stop to the second wait, where the frame is destroyed. The second
// step would set ranOn back to false if the routine were still alive.
TEST_F(Routines, RoutineMayStopItself) {
    auto* s = GameObject::Create("s")->AddComponent<SelfStopper>();
    s->handle = s->StartCoroutine(s->Run());
    m_Engine.Step(0.1);
    m_Engine.Step(0.1);
    EXPECT_TRUE(s->ranOn);
    EXPECT_EQ(s->unwound, 1);
    EXPECT_TRUE(s->handle.Finished());
}

TEST_F(Routines, StopCoroutineIgnoresAnotherComponentsRoutine) {
    std::vector<std::string> log;
    auto* other = GameObject::Create("other")->AddComponent<Host>();
    RoutineHandle h = m_Host->StartCoroutine(Mark(log, "a"));
    // The routine belongs to m_Host, so the call leaves it running and only logs a warning. The
    // step below then finishes it as usual.
    other->StopCoroutine(h);
    m_Engine.Step(0.1);
    EXPECT_THAT(log, ElementsAre("a>", "a<"));
    EXPECT_EQ(m_Log.Take("[warning] routine: StopCoroutine with a routine of another component was ignored"),
              1u);
}

}  // namespace
}  // namespace enginetest

namespace enginetest {
namespace {

using TimeAndLoop = EngineTest;

// The first step adds 0.5 s to both clocks. The second, at half scale, adds 0.25 s of game time
// and 0.5 s unscaled, hence 0.75 against 1.
TEST_F(TimeAndLoop, TimeScaleAffectsOnlyScaledValues) {
    m_Engine.Step(0.5);
    engine::Time::SetTimeScale(0.5f);
    m_Engine.Step(0.5);
    EXPECT_EQ(engine::Time::FrameCount(), 2);
    EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(engine::Time::GameTime(), 0.75f);
    EXPECT_FLOAT_EQ(engine::Time::UnscaledTime(), 1.f);
    EXPECT_FLOAT_EQ(engine::Time::RealtimeSinceStartup(), 1.f);
    engine::Time::SetTimeScale(-1);
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    EXPECT_EQ(m_Log.Take("[warning] time: a negative or invalid time scale was set to 0"), 1u);
}

TEST_F(TimeAndLoop, RunHoldsTheTargetRateOnAManualClockAndStopsOnQuit) {
    m_Engine.SetTargetFrameRate(60);
    // Each frame moves the clock by a sixtieth of a second, so 120 frames make the 2 s checked
    // below. Run returns the number of frames it ran.
    EXPECT_EQ(m_Engine.Run(120), 120);
    EXPECT_NEAR(engine::Time::UnscaledTime(), 2.0, 1e-9);
    int frames = 0;
    m_Engine.Services().timers = [&] {
        // Run has no frame limit here and ends only through Quit. The frame that calls it still
        // counts, so the result is 3.
        if (++frames == 3) m_Engine.Quit();
    };
    EXPECT_EQ(m_Engine.Run(), 3);
}

}  // namespace
}  // namespace enginetest

namespace enginetest {
namespace {

// Destroys its own object from inside its routine, then waits once more (touching nothing of it).
class Kamikaze : public engine::Component {
public:
    static Routine Run(Kamikaze* self, int& unwound) {
        Guard g(unwound);
        co_await engine::NextFrame();
        // From here on self dangles. The Guard refers to the test's own counter, so unwinding the
        // frame later touches nothing of the freed component.
        engine::Object::DestroyImmediate(self->GetGameObject());
        co_await engine::NextFrame();
        ++unwound;  // never reached: the routine ended with its owner
    }
};

TEST_F(EngineTest, RoutineThatDestroysItsOwnObjectEndsAtItsNextWait) {
    auto* k = GameObject::Create("k")->AddComponent<Kamikaze>();
    int unwound = 0;
    RoutineHandle h = k->StartCoroutine(Kamikaze::Run(k, unwound));
    m_Engine.Step(0.1);
    EXPECT_TRUE(h.Finished());
    // One comes from the Guard. The increment after the last wait would make it 2, so the same
    // value after another step shows that the routine did not go on.
    EXPECT_EQ(unwound, 1);
    m_Engine.Step(0.1);
    EXPECT_EQ(unwound, 1);
    EXPECT_EQ(m_Engine.RoutineCount(), 0u);
}

}  // namespace
}  // namespace enginetest
