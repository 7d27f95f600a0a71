#pragma once
// Queues that run actions on worker threads with a fixed limit on how many run at once (1 = serial),
// named queues the whole app shares, and hand-offs to the main thread. The database code runs every
// statement of one file through that file's serial queue so statements never overlap.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>

#include "engine/threading/BoundedScheduler.h"
#include "engine/threading/Task.h"

namespace ws {

class TaskQueue {
public:
    static constexpr int DefaultConcurrentCount = 32;
    static constexpr const char* DefaultSerialQueueTag = "Default_Serial_Queue";
    static constexpr const char* DefaultConcurrentQueueTag = "Default_Concurrent_Queue";

    // A negative count is taken as 1. A count of 0 is refused: the queue is then unusable (IsValid() is
    // false, a line is logged) and every task it returns is failed with std::invalid_argument.
    explicit TaskQueue(int concurrentCount);
    TaskQueue(const TaskQueue&) = delete;
    TaskQueue& operator=(const TaskQueue&) = delete;

    // The shared queue for `tag`, created with `concurrentCount` if there is none yet; an existing queue is
    // returned unchanged whatever count is asked for. An empty tag (or a count the queue refuses) gives
    // null and a log line.
    static std::shared_ptr<TaskQueue> CreateGlobalQueue(const std::string& tag, int concurrentCount);
    static std::shared_ptr<TaskQueue> CreateGlobalSerialQueue(const std::string& tag);
    static std::shared_ptr<TaskQueue> CreateGlobalConcurrentQueue(const std::string& tag);
    static std::shared_ptr<TaskQueue> DefaultSerailQueue();
    static std::shared_ptr<TaskQueue> DefaultConcurrentQueue();
    // Private queues, not shared.
    static std::shared_ptr<TaskQueue> CreateSerialQueue();
    static std::shared_ptr<TaskQueue> CreateConcurrentQueue();

    bool IsValid() const { return _scheduler != nullptr; }
    int ConcurrentCount() const { return _scheduler ? _scheduler->Limit() : 0; }

    // Starts `action` on this queue and returns its task at once. Actions start in the order given.
    engine::Task RunAsync(std::function<void()> action);
    // Waits `delay` seconds (whole milliseconds; negative counts as 0) on the pool's timer, then starts
    // `action` on this queue. The task completes once the action has been started, not run; it fails
    // (std::runtime_error) when the pool shuts down before the delay ends.
    engine::Task RunAsync(std::function<void()> action, float delay);
    // Runs `action` on this queue and returns once it has finished. On one of this queue's own workers it
    // runs at once. The caller polls for the first 0.2 ms before it sleeps, so short actions come back
    // without a thread wake-up. The action's failure is kept in the returned task, never thrown.
    engine::Task RunSync(std::function<void()> action);

    // Runs `action` on the main thread and returns once it has run (at once when already there). Returns
    // without running it when the dispatcher drops it (cleared or shut down). Must not be called from a
    // thread the main thread is waiting for.
    static void RunSyncOnMainThread(std::function<void()> action);
    static void RunAsyncOnMainThread(std::function<void()> action);
    // Runs `action` on the main thread once `delay` seconds of game time have passed (<= 0 counts as 0).
    static void RunAsyncOnMainThread(std::function<void()> action, float delay);

private:
    engine::Task Refused() const;

    // Guards creation of shared queues. Lookups take it shared, so the common path of an existing tag
    // never waits on another lookup.
    static std::shared_mutex _lock;
    static std::map<std::string, std::shared_ptr<TaskQueue>> _globalQueues;

    std::shared_ptr<engine::BoundedScheduler> _scheduler;
};

}  // namespace ws
