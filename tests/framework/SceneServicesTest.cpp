// Component singletons, the time manager and the object pool, driven frame by frame on a manual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "framework/ComponentSingleton.h"
#include "framework/ObjectPoolManager.h"
#include "framework/TimeManager.h"
#include "support/FailureLog.h"

namespace ws {
namespace {

// Runs the component singletons, the time manager and the object pool one hand-made frame at a
// time and compares counters and handles in between. The fixture gives each of its tests a new
// engine with scene A loaded, and Step() is what moves the clock, so timers and end-of-frame
// destruction show their results only after a step. Probe counts its two hooks, which tells an
// instance made by Instance() from one placed by AddComponent. Counter is the receiver that the
// timer callbacks hit.
struct Probe : ComponentSingleton<Probe> {
    int onInit = 0;
    int onAwake = 0;
    void OnInit() override { ++onInit; }
    void OnAwake() override { ++onAwake; }
};

class SceneServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Engine = std::make_unique<engine::Engine>();
        m_Engine->Scenes().RegisterScene("A", [](engine::Scene&) {});
        m_Engine->Scenes().RegisterScene("B", [](engine::Scene&) {});
        ASSERT_TRUE(m_Engine->Scenes().LoadScene("A"));
    }
    void TearDown() override { m_Engine.reset(); }
    void Step(double dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) m_Engine->Step(dt);
    }
    std::unique_ptr<engine::Engine> m_Engine;
};

TEST_F(SceneServicesTest, ComponentSingletonKeepsFirstInstanceAndDestroysDuplicates) {
    EXPECT_FALSE(Probe::CheckInstance());
    Probe& first = Probe::Instance();
    EXPECT_EQ(&Probe::Instance(), &first);
    EXPECT_EQ(first.GetGameObject()->Name(), "Probe");
    EXPECT_TRUE(first.IsInited());
    EXPECT_EQ(first.onInit, 1);
    EXPECT_EQ(first.onAwake, 1);

    // A second component placed by hand destroys its whole object while waking.
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    engine::GameObject* child = engine::GameObject::Create("Child", holder);
    // Handles are taken before AddComponent because the raw pointers are dead afterwards. No frame
    // is stepped before the checks, so the whole object, child included, has to go at once.
    auto holderHandle = holder->GetHandle();
    auto childHandle = child->GetHandle();
    EXPECT_EQ(holder->AddComponent<Probe>(), nullptr);
    EXPECT_FALSE(holderHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(&Probe::Instance(), &first);

    // It survives a scene change.
    ASSERT_TRUE(m_Engine->Scenes().LoadScene("B"));
    Step(0.1);
    EXPECT_EQ(&Probe::Instance(), &first);

    // Destroy forgets it now and frees the object at the end of the frame; the next access makes a
    // fresh one.
    auto oldObject = first.GetGameObject()->GetHandle();
    first.Destroy();
    EXPECT_FALSE(Probe::CheckInstance());
    EXPECT_TRUE(oldObject);
    Step(0.1);
    EXPECT_FALSE(oldObject);
    Probe& second = Probe::Instance();
    EXPECT_EQ(second.onInit, 1);
    second.Destroy();
}

TEST(ComponentSingletonDeathTest, InstanceWithoutEngineStopsWithAMessage) {
    // Threadsafe style starts the test program again for the dying child instead of only forking.
    // There is no fixture here, so no engine exists when Instance() is called.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(Probe::Instance(), "cannot create Probe");
}

TEST_F(SceneServicesTest, HandPlacedComponentBecomesInstanceWithoutInit) {
    engine::GameObject* go = engine::GameObject::Create("Placed");
    Probe* placed = go->AddComponent<Probe>();
    ASSERT_NE(placed, nullptr);
    EXPECT_TRUE(Probe::CheckInstance());
    EXPECT_FALSE(placed->IsInited());
    EXPECT_EQ(&Probe::Instance(), placed);  // Instance() on an existing one does not Init it
    EXPECT_EQ(placed->onInit, 0);
    placed->Init();
    placed->Init();
    EXPECT_EQ(placed->onInit, 1);
}

TEST_F(SceneServicesTest, WaitsFollowScaledTimeAndFrameCounts) {
    TimeManager& tm = TimeManager::Instance();
    int secondsCalls = 0, frameCalls = 0, stoppedCalls = 0;

    // Each 0.6 s step below is 0.3 s of game time. This wait stands at 0.9 s after three steps and
    // passes 1.0 s on the fourth; the fifth shows that it does not fire again. On real time it
    // would have fired on the second step.
    auto wait = tm.WaitForAction(1.0f, [&] { ++secondsCalls; });
    auto stopped = tm.WaitForAction(0.5f, [&] { ++stoppedCalls; });
    tm.StopWait(stopped);
    EXPECT_FALSE(stopped);
    tm.StopWait(stopped);  // a reset handle is ignored

    tm.WaitForFrameAction(0, [&] { ++frameCalls; });
    EXPECT_EQ(frameCalls, 1) << "frame count 0 calls back inside the call";
    tm.WaitForFrameAction(2, [&] { ++frameCalls; });
    tm.WaitForAction(0, nullptr);  // a null callback is allowed

    engine::Time::SetTimeScale(0.5f);
    Step(0.6);
    EXPECT_EQ(frameCalls, 1);
    Step(0.6);
    EXPECT_EQ(frameCalls, 2);
    Step(0.6);
    EXPECT_EQ(secondsCalls, 0) << "only 0.9 s of game time at half speed";
    Step(0.6, 2);
    EXPECT_EQ(secondsCalls, 1);
    EXPECT_TRUE(wait.Finished());
    EXPECT_EQ(stoppedCalls, 0);
    engine::Time::SetTimeScale(1);
}

struct Counter {
    int hits = 0;
    void Hit() { ++hits; }
};

TEST_F(SceneServicesTest, TimersFireOnRealTimeAndRemoveThemselves) {
    // num is the number of calls asked for, and 0 or -1 means no limit. steps counts whole
    // seconds: two half steps make the first, then steps - 1 follow. With num 3 and steps 6 the
    // timer fires in seconds 1 to 3 and none is left; with num 0 it fires 6 times and stays.
    struct Case {
        int num;
        int steps;
        int wantHits;
        size_t wantLeft;
    };
    for (const Case& c : {Case{3, 6, 3, 0}, Case{0, 6, 6, 1}, Case{-1, 4, 4, 1}, Case{1, 3, 1, 0}}) {
        SCOPED_TRACE("num " + std::to_string(c.num));
        TimeManager& tm = TimeManager::Instance();
        tm.ClearAll();
        Counter counter;
        tm.StartTimer(1.0f, Action::Of(&counter, &Counter::Hit), c.num);
        Step(0.5);
        EXPECT_EQ(counter.hits, 0);
        Step(0.5);
        EXPECT_EQ(counter.hits, 1);
        Step(1.0, c.steps - 1);
        EXPECT_EQ(counter.hits, c.wantHits);
        EXPECT_EQ(tm.TimerCount(), c.wantLeft);
        // An endless timer still holds the address of counter, which goes out of scope here.
        tm.ClearAll();
    }

    // Real time: a paused game clock does not stop timers.
    TimeManager& tm = TimeManager::Instance();
    Counter paused;
    engine::Time::SetTimeScale(0);
    tm.StartTimer(1.0f, Action::Of(&paused, &Counter::Hit), 0);
    Step(1.0, 2);
    EXPECT_EQ(paused.hits, 2);
    engine::Time::SetTimeScale(1);
}

TEST_F(SceneServicesTest, TimerRefusalsAndClearTiming) {
    TimeManager& tm = TimeManager::Instance();
    Counter a;
    auto cb = Action::Of(&a, &Counter::Hit);
    tm.StartTimer(1.0f, cb, 0);
    tm.StartTimer(0.25f, Action::Of(&a, &Counter::Hit), 0);  // equal callback: refused
    tm.StartTimer(0, Action::Bind(&a, [] {}), 0);
    tm.StartTimer(-1, Action::Bind(&a, [] {}), 0);
    tm.StartTimer(1, Action(), 0);
    EXPECT_EQ(tm.TimerCount(), 1u);
    Step(0.5);
    EXPECT_EQ(a.hits, 0) << "the refused 0.25 s interval must not apply";

    // Cleared while due in the next pass: fires once more, then it is gone.
    Step(0.5);
    EXPECT_EQ(a.hits, 1);
    Step(0.5);
    // Clear() at 1.5 s does not drop the timer at once: it is still counted, and the pass at 2.0 s
    // makes the second hit before it goes.
    tm.Clear(cb);
    tm.Clear(Action());
    EXPECT_EQ(tm.TimerCount(), 1u);
    Step(0.5);
    EXPECT_EQ(a.hits, 2);
    EXPECT_EQ(tm.TimerCount(), 0u);
    Step(1.0, 2);
    EXPECT_EQ(a.hits, 2);
}

TEST_F(SceneServicesTest, TimerCallbacksMayChangeTimersDuringThePass) {
    TimeManager& tm = TimeManager::Instance();
    Counter late;
    int wipes = 0;
    // The first callback empties the list and starts another timer while the pass is running.
    tm.StartTimer(1.0f,
                  Action::Bind(&wipes,
                               [&] {
                                   ++wipes;
                                   // Unlike Clear(), this takes effect in the middle of a pass:
                                   // the second timer, due in the same pass, must not run. It also
                                   // removes the entry whose callback is executing, and that
                                   // callback goes on using its captures afterwards.
                                   TimeManager::Instance().ClearAll();
                                   TimeManager::Instance().StartTimer(1.0f, Action::Of(&late, &Counter::Hit),
                                                                      1);
                               }),
                  0);
    tm.StartTimer(1.0f, Action::Bind(&late, [] { FAIL() << "cleared before its turn"; }), 0);
    Step(1.0);
    EXPECT_EQ(wipes, 1);
    // The timer started inside the pass is counted but has not fired, since its own second begins
    // only now.
    EXPECT_EQ(tm.TimerCount(), 1u);
    Step(1.0);
    EXPECT_EQ(late.hits, 1);
    EXPECT_EQ(tm.TimerCount(), 0u);
}

TEST_F(SceneServicesTest, PoolFilesByCleanNameInOrderAndCapsAtTen) {
    ObjectPoolManager& pool = ObjectPoolManager::Instance();
    engine::GameObject* parent = engine::GameObject::Create("Board");
    engine::GameObject* first = engine::GameObject::Create("Coin(Clone)", parent);
    first->GetTransform()->SetLocalPosition({5, 6, 0});
    // Outer spaces and both suffixes have to be stripped for this one to be filed with the first.
    engine::GameObject* second = engine::GameObject::Create(" Coin(Clone)(Clone) ", parent);

    pool.Push(first);
    pool.Push(second);
    pool.Push(first);  // already waiting: not filed twice
    pool.Push(nullptr);
    EXPECT_EQ(first->Name(), "Coin");
    EXPECT_EQ(second->Name(), "Coin");
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->Parent(), pool.GetGameObject());
    EXPECT_EQ(first->GetTransform()->LocalPosition(), engine::Vec3(5, 6, 0));
    EXPECT_EQ(pool.Count("Coin"), 2u);

    // First in, first out. A name that has run empty and one never filed both give null.
    EXPECT_EQ(pool.Get("Coin"), first);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(pool.Get("Coin"), second);
    EXPECT_EQ(pool.Get("Coin"), nullptr);
    EXPECT_EQ(pool.Get("Gem"), nullptr);

    std::vector<engine::Handle<engine::GameObject>> coins;
    for (int i = 0; i < 11; ++i) {
        engine::GameObject* c = engine::GameObject::Create("Coin(Clone)");
        coins.push_back(c->GetHandle());
        pool.Push(c);
    }
    EXPECT_EQ(pool.Count("Coin"), 10u);
    // Coins 0 to 9 fill the cap and coin 10 is turned away. Its destruction waits for the end of
    // the frame, so it can be checked only after a step.
    Step(0.1);
    EXPECT_FALSE(coins[10]) << "the eleventh idle coin is destroyed";
    EXPECT_TRUE(coins[9]);

    // One destroyed while waiting is skipped, not handed out.
    engine::Object::DestroyImmediate(coins[0].Get());
    EXPECT_EQ(pool.Get("Coin"), coins[1].Get());

    pool.ClearPoolData();
    EXPECT_EQ(pool.Get("Coin"), nullptr);
    Step(0.1);
    // Starts at 2 because coin 0 was destroyed above and coin 1 was handed out. The pool forgets
    // the others at once, but they are freed with the frame.
    for (int i = 2; i < 10; ++i) EXPECT_FALSE(coins[i]);
    EXPECT_EQ(pool.GetGameObject()->ChildCount(), 0u);
}

}  // namespace
}  // namespace ws
