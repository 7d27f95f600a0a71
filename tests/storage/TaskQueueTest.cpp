/*
 * Exercises TaskQueue's shared queues, serial order, delayed runs and main-thread calls on the
 * real thread pool and dispatcher. The queue tests submit lambdas and judge the outcome by the
 * engine::Task they get back; the main-thread tests have the test thread play the frame loop by
 * calling RunDue or Clear. The dispatcher is a single shared instance, so the fixture claims the
 * main thread and empties it around each test. Lambdas capture locals by reference, so a test has
 * to wait for such work before it returns.
 */
#include "storage/TaskQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/threading/MainThreadDispatcher.h"
#include "engine/threading/ThreadPool.h"
#include "support/FailureLog.h"

namespace ws {
namespace {

// Lets the test thread wait for a worker's signal without sleeping.
struct Signal {
    std::mutex mutex;
    std::condition_variable cv;
    // Guarded by the mutex and used as the wait predicate, so a Set() that comes before Wait() is
    // not lost and a spurious wake-up does not count.
    bool set = false;
    void Set() {
        std::lock_guard<std::mutex> lock(mutex);
        set = true;
        // Notifying under the lock keeps the waiter from seeing the flag, returning and destroying
        // a Signal on its stack while notify_all still uses it.
        cv.notify_all();
    }
    bool Wait() {
        std::unique_lock<std::mutex> lock(mutex);
        // Returns false after five seconds, so a task that does not run fails an assertion and
        // does not hang the program.
        return cv.wait_for(lock, std::chrono::seconds(5), [&] { return set; });
    }
};

class TaskQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        dispatcher.SetMainThread();
        dispatcher.Clear();
    }
    void TearDown() override { dispatcher.Clear(); }
    engine::MainThreadDispatcher& dispatcher = engine::MainThreadDispatcher::Instance();
};

TEST_F(TaskQueueTest, GlobalQueuesAreSharedByTag) {
    auto a = TaskQueue::CreateGlobalSerialQueue("db/one.db");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(TaskQueue::CreateGlobalSerialQueue("db/one.db"), a);
    // An existing queue keeps its limit whatever is asked for.
    EXPECT_EQ(TaskQueue::CreateGlobalConcurrentQueue("db/one.db"), a);
    EXPECT_EQ(a->ConcurrentCount(), 1);
    EXPECT_NE(TaskQueue::CreateGlobalSerialQueue("db/two.db"), a);

    auto defaultSerial = TaskQueue::DefaultSerailQueue();
    // The default serial queue is registered under this tag like any other, so asking for 5 hands
    // it back with its limit still 1.
    EXPECT_EQ(TaskQueue::CreateGlobalQueue("Default_Serial_Queue", 5), defaultSerial);
    EXPECT_EQ(TaskQueue::DefaultSerailQueue()->ConcurrentCount(), 1);
    EXPECT_EQ(TaskQueue::DefaultConcurrentQueue()->ConcurrentCount(), 32);
    // Both temporaries live until the comparison ends, so the second queue cannot reuse the
    // address of the first.
    EXPECT_NE(TaskQueue::CreateSerialQueue(), TaskQueue::CreateSerialQueue());
    EXPECT_EQ(TaskQueue::CreateConcurrentQueue()->ConcurrentCount(), TaskQueue::DefaultConcurrentCount);
}

TEST_F(TaskQueueTest, ConcurrentCreatorsOfOneTagGetOneQueue) {
    std::vector<std::shared_ptr<TaskQueue>> got(16);
    std::vector<std::thread> threads;
    // Holds the threads back until all sixteen exist, so they reach the look-up close together and
    // a race between checking and inserting can show.
    std::atomic<bool> go{false};
    for (size_t i = 0; i < got.size(); ++i)
        threads.emplace_back([&, i] {
            while (!go) std::this_thread::yield();
            // Each thread writes its own preallocated slot and join() orders the writes before the
            // reads, so the vector needs no lock.
            got[i] = TaskQueue::CreateGlobalSerialQueue("raced");
        });
    go = true;
    for (auto& t : threads) t.join();
    for (auto& q : got) EXPECT_EQ(q, got[0]);
}

TEST_F(TaskQueueTest, RefusesEmptyTagAndZeroCount) {
    EXPECT_EQ(TaskQueue::CreateGlobalQueue("", 1), nullptr);
    // Shared queues outlive the test, so take a tag no earlier run has used.
    static int run = 0;
    // A repeated run in one process gets zero-1, then zero-2. With a fixed tag, the second run
    // would find the queue made below and the zero count would not be refused.
    const std::string tag = "zero-" + std::to_string(++run);
    EXPECT_EQ(TaskQueue::CreateGlobalQueue(tag, 0), nullptr);
    // A refused count does not leave a broken queue registered under the tag.
    auto q = TaskQueue::CreateGlobalQueue(tag, 2);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->ConcurrentCount(), 2);

    // A negative count is raised to 1, whereas exactly zero gives an invalid queue that refuses
    // work.
    TaskQueue negative(-4);
    EXPECT_EQ(negative.ConcurrentCount(), 1);
    TaskQueue zero(0);
    EXPECT_FALSE(zero.IsValid());
    bool ran = false;
    // The plain, synchronous and delayed calls each report the refusal through a faulted task, not
    // by throwing at the caller.
    for (engine::Task t : {zero.RunAsync([&] { ran = true; }), zero.RunSync([&] { ran = true; }),
                           zero.RunAsync([&] { ran = true; }, 0.f)}) {
        ASSERT_TRUE(t.IsFaulted());
        EXPECT_THROW(std::rethrow_exception(t.Error()), std::invalid_argument);
    }
    EXPECT_FALSE(ran);
}

TEST_F(TaskQueueTest, SerialQueueRunsTenActionsInOrder) {
    auto queue = TaskQueue::CreateSerialQueue();
    std::mutex m;
    std::vector<int> order;
    std::atomic<int> inside{0};
    bool overlapped = false;
    engine::Task last;
    for (int i = 0; i < 10; ++i)
        last = queue->RunAsync([&, i] {
            if (inside.fetch_add(1) != 0) overlapped = true;
            // Widens the window in which a second action could enter if the queue let two run at
            // once.
            std::this_thread::yield();
            std::lock_guard<std::mutex> lock(m);
            order.push_back(i);
            inside.fetch_sub(1);
        });
    // Waiting for the tenth task covers the other nine, because a serial queue finishes one action
    // before it starts the next.
    last.Wait();
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(TaskQueueTest, RunSyncReturnsAfterActionRanOnWorkerAndSwallowsFailure) {
    auto queue = TaskQueue::CreateSerialQueue();
    std::atomic<bool> slowDone{false};
    // Occupies the queue first, so a RunSync that jumped ahead would read slowDone as false.
    queue->RunAsync([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        slowDone = true;
    });
    std::thread::id ranOn;
    bool sawEarlierWork = false;
    engine::Task t = queue->RunSync([&] {
        ranOn = std::this_thread::get_id();
        sawEarlierWork = slowDone;
    });
    EXPECT_TRUE(t.IsDone());
    EXPECT_FALSE(t.IsFaulted());
    EXPECT_TRUE(sawEarlierWork);
    EXPECT_NE(ranOn, std::this_thread::get_id());

    engine::Task failed = queue->RunSync([] { throw std::runtime_error("statement failed"); });
    EXPECT_TRUE(failed.IsDone());
    EXPECT_TRUE(failed.IsFaulted());
}

TEST_F(TaskQueueTest, RunSyncOnOwnWorkerRunsInline) {
    auto queue = TaskQueue::CreateSerialQueue();
    std::thread::id outer, inner;
    engine::Task t = queue->RunAsync([&] {
        outer = std::this_thread::get_id();
        // This action holds the queue's only slot, so queueing the inner one and waiting for it
        // would deadlock. Equal thread ids show that it ran inline.
        queue->RunSync([&] { inner = std::this_thread::get_id(); });
    });
    ASSERT_TRUE(t.WaitFor(5));
    EXPECT_EQ(inner, outer);
}

TEST_F(TaskQueueTest, DelayedRunAsync) {
    auto queue = TaskQueue::CreateSerialQueue();
    for (float delay : {-1.f, 0.f, 0.01f}) {
        Signal ran;
        auto start = std::chrono::steady_clock::now();
        engine::Task started = queue->RunAsync([&] { ran.Set(); }, delay);
        ASSERT_TRUE(started.WaitFor(5)) << delay;
        EXPECT_FALSE(started.IsFaulted());
        // The task and the action are awaited separately, and this wait also keeps `ran` alive
        // until the action has signalled it.
        ASSERT_TRUE(ran.Wait()) << delay;
        if (delay > 0.f) {
            EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(10));
        }
    }
}

// A delay waits on the pool's timer: many long delays take no worker thread each.
TEST_F(TaskQueueTest, DelayedRunAsyncTakesNoThreadWhileItWaits) {
    auto queue = TaskQueue::CreateSerialQueue();
    size_t threadsBefore = engine::ThreadPool::Shared().ThreadCount();
    std::vector<engine::Task> waiting;
    // Thirty seconds is far longer than the test, so none comes due while the counts are read. The
    // actions capture nothing, so those still pending afterwards refer to no dead local.
    for (int i = 0; i < 500; ++i) waiting.push_back(queue->RunAsync([] {}, 30.f));
    EXPECT_LE(engine::ThreadPool::Shared().ThreadCount(), threadsBefore + 1);
    // At least 500, not exactly, since the shared pool may hold other delays too.
    EXPECT_GE(engine::ThreadPool::Shared().DelayedCount(), 500u);
    for (const auto& t : waiting) EXPECT_FALSE(t.IsDone());
}

// A worker waiting for the main thread is let go when the frame loop drops its action instead of
// running it.
TEST_F(TaskQueueTest, RunSyncOnMainThreadReturnsWhenItsActionIsDropped) {
    struct Case {
        const char* name;
        bool shutDownFirst;
    } cases[] = {{"cleared while waiting", false}, {"posted after shutdown", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dispatcher.SetMainThread();
        if (c.shutDownFirst) dispatcher.Shutdown();
        std::atomic<bool> returned{false};
        bool ran = false;
        std::thread worker([&] {
            TaskQueue::RunSyncOnMainThread([&] { ran = true; });
            returned = true;
        });
        // Spins until the action is queued, so Clear() has something to drop; `returned` ends the
        // loop if the call comes back without queueing.
        if (!c.shutDownFirst) {
            while (dispatcher.PendingCount() == 0 && !returned) std::this_thread::yield();
            dispatcher.Clear();
        }
        worker.join();  // hangs here when the waiter is never released
        EXPECT_TRUE(returned);
        EXPECT_FALSE(ran);
    }
    dispatcher.SetMainThread();
}

TEST_F(TaskQueueTest, RunSyncOnMainThread) {
    // On the main thread it runs at once.
    bool ranHere = false;
    TaskQueue::RunSyncOnMainThread([&] { ranHere = true; });
    EXPECT_TRUE(ranHere);

    // From a worker it waits for the frame loop, even when the action throws.
    std::atomic<int> returned{0};
    std::thread::id ranOn;
    std::thread worker([&] {
        TaskQueue::RunSyncOnMainThread([&] { ranOn = std::this_thread::get_id(); });
        ++returned;
        // A throw must still release the worker, or `returned` would stay at 1 and the loop below
        // would not end.
        TaskQueue::RunSyncOnMainThread([] { throw std::runtime_error("ui failed"); });
        ++returned;
    });
    // Simulated time grows by 16 ms a frame. The loop has to keep going because the worker posts
    // its second action only after the first has finished.
    double now = 0;
    while (returned < 2) dispatcher.RunDue(now += 0.016);
    worker.join();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(TaskQueueTest, RunAsyncOnMainThreadHonoursGameTimeDelay) {
    // Moves the dispatcher's clock to 100 first, so the one-second delay below falls due at 101.
    dispatcher.RunDue(100.0);
    std::vector<int> ran;
    TaskQueue::RunAsyncOnMainThread([&] { ran.push_back(1); }, 1.f);
    TaskQueue::RunAsyncOnMainThread([&] { ran.push_back(2); });
    TaskQueue::RunAsyncOnMainThread([&] { ran.push_back(3); }, -2.f);
    EXPECT_TRUE(ran.empty());
    // At 100.5 the undelayed 2 and the negative delay 3 run in posting order, while 1 waits for
    // 100 + 1 = 101 and runs when the clock equals that time.
    dispatcher.RunDue(100.5);
    EXPECT_EQ(ran, (std::vector<int>{2, 3}));
    dispatcher.RunDue(101.0);
    EXPECT_EQ(ran, (std::vector<int>{2, 3, 1}));
}

}  // namespace
}  // namespace ws
