#pragma once
// Runs tasks on the shared worker pool in arrival order, at most `limit` of them at once. A serial queue
// is a scheduler with limit 1.
//
// Thread safety: any thread.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/threading/Task.h"

namespace engine {

class BoundedScheduler {
public:
    // Throws std::invalid_argument when limit < 1 (there is no sensible scheduler that runs nothing).
    explicit BoundedScheduler(int limit);
    // Tasks already queued still run; the scheduler's state lives on until they are done.
    ~BoundedScheduler() = default;
    BoundedScheduler(const BoundedScheduler&) = delete;
    BoundedScheduler& operator=(const BoundedScheduler&) = delete;

    int Limit() const;
    // Queues `action` and returns its task at once. Once the shared pool is stopping the task is failed
    // (std::runtime_error) instead.
    Task Start(std::function<void()> action);
    // Runs `action` and returns its finished task. On one of this scheduler's own worker threads it runs
    // inline (waiting in the queue behind itself would deadlock a serial queue); from any other thread it
    // is queued like any other task and the caller blocks until it is done.
    Task RunSynchronously(std::function<void()> action);
    // True on a worker thread while it runs a task of this scheduler.
    bool IsOwnWorkerThread() const;
    // True on a worker thread while it runs a task of any bounded scheduler.
    static bool IsAnyWorkerThread();

private:
    struct Item {
        std::function<void()> action;
        Task task;
    };
    struct State {
        explicit State(int l) : limit(l) {}
        const int limit;
        std::mutex mutex;
        std::deque<Item> queue;
        int running = 0;  // pool jobs draining this queue
    };
    static void Drain(const std::shared_ptr<State>& state);
    static void Refuse(const std::shared_ptr<State>& state);

    std::shared_ptr<State> m_State;
};

}  // namespace engine
