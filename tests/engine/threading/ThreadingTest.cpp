/*
 * Runs the bounded scheduler, the growing pool and the main-thread dispatcher for real and pins
 * down how much runs at once, in what order, and what becomes of work that fails or comes too
 * late. Jobs park inside a Gate so that a test can look at the state while they are running; it
 * then opens the gate and waits for them before its locals go away. The dispatcher tests set the
 * frame time by hand on one shared instance, which is why it is cleared around each of them. Where
 * a log is captured, expected lines are taken out first and the rest must hold no problems.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/threading/BoundedScheduler.h"
#include "engine/threading/MainThreadDispatcher.h"
#include "engine/threading/Task.h"
#include "engine/threading/ThreadPool.h"

namespace engine {
namespace {

// A gate tasks wait at until the test opens it, counting how many are inside at once.
struct Gate {
    // Guards the fields below; cv serves both the parked jobs and the waiting test.
    std::mutex mutex;
    std::condition_variable cv;
    bool open = false;
    int inside = 0;
    // The highest value inside has reached, so a brief excess is still seen after the jobs have
    // left.
    int maxInside = 0;

    // Counts the caller in, then parks it until Open. Once the gate is open, later callers pass
    // straight through.
    void Enter() {
        std::unique_lock<std::mutex> lock(mutex);
        ++inside;
        maxInside = std::max(maxInside, inside);
        // Must wake everyone: a single wake-up could go to a parked job instead of the test in
        // WaitInside.
        cv.notify_all();
        // Waiting gives up the mutex, which lets further jobs enter; it is held again when the
        // count goes down.
        cv.wait(lock, [&] { return open; });
        --inside;
    }
    // Gives up after five seconds and returns false, so jobs that fail to start make a test fail
    // instead of hang.
    bool WaitInside(int n) {
        std::unique_lock<std::mutex> lock(mutex);
        return cv.wait_for(lock, std::chrono::seconds(5), [&] { return inside >= n; });
    }
    void Open() {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        cv.notify_all();
    }
};

TEST(BoundedScheduler, RefusesLimitsBelowOne) {
    // The braces matter: BoundedScheduler(limit) as a statement would declare a new variable
    // called limit.
    for (int limit : {0, -1, -32}) EXPECT_THROW(BoundedScheduler{limit}, std::invalid_argument) << limit;
    EXPECT_EQ(BoundedScheduler(1).Limit(), 1);
}

// The jobs share a plain vector and a plain bool without a lock, which works only because a limit
// of 1 keeps them from overlapping.
TEST(BoundedScheduler, SerialRunsInArrivalOrderOneAtATime) {
    BoundedScheduler serial(1);
    std::vector<int> order;
    std::atomic<int> inside{0};
    bool overlapped = false;
    std::vector<Task> tasks;
    for (int i = 0; i < 200; ++i) {
        tasks.push_back(serial.Start([&, i] {
            // fetch_add returns the count before the addition, so anything but 0 means that
            // another job is still inside.
            if (inside.fetch_add(1) != 0) overlapped = true;
            order.push_back(i);
            inside.fetch_sub(1);
        }));
    }
    // The jobs refer to the locals above, so they must have ended before these are read.
    for (auto& t : tasks) t.Wait();
    EXPECT_FALSE(overlapped);
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(order[size_t(i)], i);
}

// Ten jobs that block for as long as the gate is shut: three fill the limit and seven must wait in
// the queue.
TEST(BoundedScheduler, RunsAtMostLimitAtOnce) {
    BoundedScheduler scheduler(3);
    Gate gate;
    std::vector<Task> tasks;
    for (int i = 0; i < 10; ++i) tasks.push_back(scheduler.Start([&] { gate.Enter(); }));
    ASSERT_TRUE(gate.WaitInside(3));
    // Give an over-eager scheduler the chance to start a fourth.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    gate.Open();
    for (auto& t : tasks) t.Wait();
    // Covers the time after opening too, when the seven queued jobs take the freed places.
    EXPECT_EQ(gate.maxInside, 3);
}

TEST(BoundedScheduler, FailureIsStoredNotThrown) {
    BoundedScheduler scheduler(2);
    Task failed = scheduler.Start([] { throw std::runtime_error("boom"); });
    Task fine = scheduler.Start([] {});
    // Waiting on a failed task returns normally; the exception stays in the task until somebody
    // asks for it.
    failed.Wait();
    fine.Wait();
    EXPECT_TRUE(failed.IsDone());
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(failed.Error()), std::runtime_error);
    EXPECT_FALSE(fine.IsFaulted());
}

// A job may call back into its own scheduler without blocking itself, but work for another
// scheduler must still run on that one's worker.
TEST(BoundedScheduler, RunSynchronouslyInlineOnlyOnOwnWorker) {
    BoundedScheduler serial(1);
    BoundedScheduler other(1);
    std::thread::id outer, nestedSame, nestedOther;
    bool sameWasOwn = false;
    Task t = serial.Start([&] {
        outer = std::this_thread::get_id();
        // On a serial queue, waiting behind ourselves would deadlock: it must run inline.
        serial.RunSynchronously([&] {
            nestedSame = std::this_thread::get_id();
            sameWasOwn = serial.IsOwnWorkerThread();
        });
        // Another scheduler's task is queued there and waited for.
        other.RunSynchronously([&] {
            nestedOther = std::this_thread::get_id();
            EXPECT_TRUE(other.IsOwnWorkerThread());
            EXPECT_FALSE(serial.IsOwnWorkerThread());
        });
    });
    // A limited wait, so a deadlock shows up as a failed check here.
    ASSERT_TRUE(t.WaitFor(5));
    EXPECT_FALSE(t.IsFaulted());
    EXPECT_EQ(nestedSame, outer);
    EXPECT_TRUE(sameWasOwn);
    EXPECT_NE(nestedOther, outer);
}

// A caller from outside gets no shortcut: its job queues behind the blocker and the call returns
// once it has run.
TEST(BoundedScheduler, RunSynchronouslyFromOutsideWaitsBehindQueuedWork) {
    BoundedScheduler serial(1);
    Gate gate;
    Task blocker = serial.Start([&] { gate.Enter(); });
    ASSERT_TRUE(gate.WaitInside(1));
    std::atomic<bool> ran{false};
    std::thread::id ranOn;
    // Needs a thread of its own, since the call blocks until the gate opens and the test's thread
    // has to open it.
    std::thread caller([&] {
        Task t = serial.RunSynchronously([&] {
            ranOn = std::this_thread::get_id();
            ran = true;
        });
        EXPECT_TRUE(t.IsDone());
        EXPECT_TRUE(ran);
    });
    // Holds whether or not the caller has queued its job yet, because the only worker is still
    // parked.
    EXPECT_FALSE(ran);
    gate.Open();
    caller.join();
    EXPECT_TRUE(ran);
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_FALSE(BoundedScheduler::IsAnyWorkerThread());
}

TEST(ThreadPool, GrowsSoBlockedJobsCannotStarve) {
    // Every job waits for all the others to start: a fixed pool smaller than this would hang.
    constexpr int kJobs = 24;
    ThreadPool pool;
    Gate gate;
    std::atomic<int> finished{0};
    for (int i = 0; i < kJobs; ++i)
        pool.Submit([&] {
            gate.Enter();
            ++finished;
        });
    ASSERT_TRUE(gate.WaitInside(kJobs));
    // The loop below must see the last job finish: gate and finished are declared after the pool
    // and so are destroyed before it joins its threads.
    gate.Open();
    while (finished < kJobs) std::this_thread::yield();
    EXPECT_GE(pool.ThreadCount(), size_t(kJobs));
}

// Four jobs park on the four threads and 96 wait in the queue. These run on the same threads once
// the gate opens, so the count is still 4 at the end.
TEST(ThreadPool, CapsItsThreadsAndQueuesThePast) {
    ThreadPool pool(4);
    Gate gate;
    std::atomic<int> finished{0};
    for (int i = 0; i < 100; ++i)
        pool.Submit([&] {
            gate.Enter();
            ++finished;
        });
    ASSERT_TRUE(gate.WaitInside(4));
    EXPECT_EQ(pool.ThreadCount(), 4u);
    gate.Open();
    while (finished < 100) std::this_thread::yield();
    EXPECT_EQ(pool.ThreadCount(), 4u);
}

// A job still running while the pool is destroyed may try to add work: it is refused, and the pool
// does not start a thread while it joins the others.
TEST(ThreadPool, RefusesWorkOnceStopping) {
    LogCapture log;
    auto pool = std::make_unique<ThreadPool>();
    std::atomic<int> accepted{0};
    std::atomic<bool> refusedDelayed{false};
    Gate started;
    // The job must not go through the unique_ptr, since reset empties that pointer before it
    // destroys the pool.
    ThreadPool& self = *pool;
    pool->Submit([&] {
        started.Open();
        // Keeps adding empty jobs until one is refused, which happens once the destructor has
        // begun to stop the pool.
        while (self.Submit([] {})) {
            ++accepted;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        refusedDelayed = !self.SubmitAfter(std::chrono::milliseconds(0), [] {});
    });
    {
        // Makes sure the job is running before the pool is destroyed. The gate serves as a plain
        // started flag here, with nobody parked in it.
        std::unique_lock<std::mutex> lock(started.mutex);
        started.cv.wait(lock, [&] { return started.open; });
    }
    pool.reset();  // returns only once the looping job saw the refusal
    EXPECT_TRUE(refusedDelayed);
    EXPECT_EQ(log.Take("[warning] threading: worker job refused: the pool is stopping"), 1u);
    EXPECT_EQ(log.Take("[warning] threading: delayed job refused: the pool is stopping"), 1u);
    EXPECT_EQ(log.Problems(), std::vector<std::string>{});
}

// Delayed work waits on the pool's timer, not on a thread each, and stopping does not wait it out:
// it is dropped and its owner told.
TEST(ThreadPool, DelayedJobsShareOneTimerAndAreDroppedAtStop) {
    auto pool = std::make_unique<ThreadPool>();
    std::atomic<int> ran{0}, dropped{0};
    for (int i = 0; i < 2000; ++i)
        pool->SubmitAfter(
            std::chrono::seconds(20), [&] { ++ran; }, [&] { ++dropped; });
    // Waiting for a due time takes up no worker: 2000 delayed jobs and still no threads counted.
    EXPECT_EQ(pool->ThreadCount(), 0u);
    EXPECT_EQ(pool->DelayedCount(), 2000u);

    // A task completed by hand, which lets the test wait for a job that SubmitAfter gives no
    // handle for.
    Task due = Task::Pending();
    // Added last but due first, so the timer has to go by due time and not by order of arrival.
    // Running it starts the first worker.
    pool->SubmitAfter(std::chrono::milliseconds(5), [&] { due.Complete(); });
    EXPECT_TRUE(due.WaitFor(5));
    EXPECT_EQ(pool->ThreadCount(), 1u);

    // Returns without waiting out the 20 seconds, and calls the third argument once for each job
    // still waiting.
    pool.reset();
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(dropped, 2000);
}

class Dispatcher : public ::testing::Test {
protected:
    void SetUp() override {
        // Also makes the dispatcher take posts again if an earlier test shut it down.
        d.SetMainThread();
        d.Clear();
        // Sets the last frame's time to 0, since delays are counted from it.
        d.RunDue(0.0);
    }
    void TearDown() override {
        d.Clear();
        EXPECT_EQ(m_Log.Problems(), std::vector<std::string>{}) << "warnings or errors nobody checked";
    }
    MainThreadDispatcher& d = MainThreadDispatcher::Instance();
    engine::LogCapture m_Log;  // a test that provokes a warning takes it: m_Log.Take("...")
};

TEST_F(Dispatcher, RunsPostsFromAnyThreadInOrderOnMainThread) {
    std::vector<int> order;
    std::vector<bool> onMain;
    for (int i = 0; i < 3; ++i)
        d.Post([&, i] {
            order.push_back(i);
            onMain.push_back(d.IsMainThread());
        });
    // Joined before the frame runs, so its post is certain to be queued behind the three from this
    // thread.
    std::thread([&] {
        EXPECT_FALSE(d.IsMainThread());
        d.Post([&] {
            order.push_back(3);
            onMain.push_back(d.IsMainThread());
        });
    }).join();
    EXPECT_TRUE(order.empty());  // nothing runs before the frame does
    d.RunDue(0.016);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(onMain, (std::vector<bool>(4, true)));
    d.RunDue(0.032);
    EXPECT_EQ(order.size(), 4u);  // each runs once
}

TEST_F(Dispatcher, DelayCountsGameTimeFromLastFrame) {
    // Makes 10.0 the last frame, so a delay of 0.5 is due at 10.5. The negative delay counts as
    // none and runs in the next frame.
    d.RunDue(10.0);
    std::vector<std::string> ran;
    d.Post([&] { ran.push_back("late"); }, 0.5f);
    d.Post([&] { ran.push_back("now"); }, -1.f);
    d.RunDue(10.2);
    EXPECT_EQ(ran, (std::vector<std::string>{"now"}));
    d.RunDue(10.49);
    EXPECT_EQ(ran.size(), 1u);
    // The due time itself counts: an action runs at exactly 10.5, not first after it.
    d.RunDue(10.5);
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "late"}));
    EXPECT_EQ(d.PendingCount(), 0u);
}

TEST_F(Dispatcher, PostedDuringRunWaitsForNextFrameAndFailuresDoNotStopOthers) {
    int second = 0, after = 0;
    // The inner action waits for a later frame, so an action that posts itself again cannot keep
    // one frame going forever.
    d.Post([&] { d.Post([&] { ++second; }); });
    // The exception is caught and logged for this action alone, and the one queued behind it still
    // runs in the same frame.
    d.Post([] { throw std::runtime_error("bad action"); });
    d.Post([&] { ++after; });
    d.RunDue(1.0);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(second, 0);
    d.RunDue(1.016);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(m_Log.Take("[error] dispatcher: main-thread action failed: bad action"), 1u);
}

// Dropped actions are destroyed unrun, whether cleared or posted after shutdown, so their captures
// (a waiter's release, say) go at once.
TEST_F(Dispatcher, ClearAndShutdownDestroyActionsUnrun) {
    // Its use count shows how many captures are alive: 3 is this pointer plus one in each queued
    // action.
    auto alive = std::make_shared<int>(0);
    int ran = 0;
    d.Post([alive, &ran] { ++ran; });
    d.Post([alive, &ran] { ++ran; }, 5.f);
    EXPECT_EQ(alive.use_count(), 3);
    d.Clear();
    EXPECT_EQ(alive.use_count(), 1);

    d.Shutdown();
    // Dropped on arrival: the count is still 1 right after the call and nothing is pending.
    d.Post([alive, &ran] { ++ran; });
    EXPECT_EQ(alive.use_count(), 1);
    EXPECT_EQ(d.PendingCount(), 0u);
    d.RunDue(100.0);
    EXPECT_EQ(ran, 0);
    d.SetMainThread();  // takes posts again
    d.Post([&ran] { ++ran; });
    // The same time as the previous frame. An action without a delay is due even if the clock has
    // not moved.
    d.RunDue(100.0);
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace engine
