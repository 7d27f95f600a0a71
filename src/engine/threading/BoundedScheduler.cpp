/*
 * Limits concurrency by counting drain jobs rather than tasks. Start queues an item and claims a
 * slot if one is free, and the Drain job behind that slot keeps taking items until the queue is
 * empty. The queue and the slot count share one mutex, while actions run outside it. A
 * thread-local pointer marks whose task a thread is running, which lets RunSynchronously choose
 * between running inline and queueing.
 */
#include "engine/threading/BoundedScheduler.h"

#include <stdexcept>
#include <string>

#include "engine/threading/ThreadPool.h"

namespace engine {
namespace {
// The scheduler state whose task the current thread is running, if any.
thread_local const void* t_CurrentScheduler = nullptr;
}  // namespace

BoundedScheduler::BoundedScheduler(int limit) {
    if (limit < 1) throw std::invalid_argument("limit must be at least 1, got " + std::to_string(limit));
    m_State = std::make_shared<State>(limit);
}

int BoundedScheduler::Limit() const {
    return m_State->limit;
}

Task BoundedScheduler::Start(std::function<void()> action) {
    Task task = Task::Pending();
    bool startDrain = false;
    {
        std::lock_guard<std::mutex> lock(m_State->mutex);
        m_State->queue.push_back(Item{std::move(action), task});
        // With limit 2 and two drains busy, a third Start only queues its item, and whichever
        // drain gets free first picks it up.
        if (m_State->running < m_State->limit) {
            ++m_State->running;
            startDrain = true;
        }
    }
    if (startDrain) {
        // The job holds the state and not the scheduler, so the scheduler may be destroyed while
        // items are still queued.
        std::shared_ptr<State> state = m_State;
        if (!ThreadPool::Shared().Submit([state] { Drain(state); })) Refuse(state);
    }
    return task;
}

void BoundedScheduler::Refuse(const std::shared_ptr<State>& state) {
    // The pool is stopping: nothing will drain what waits here, so fail it rather than leave its
    // waiters hanging.
    std::deque<Item> stranded;
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        // While another drain still runs, it will empty the queue itself; only the last slot to go
        // leaves items stranded.
        if (--state->running == 0) stranded.swap(state->queue);
    }
    for (auto& item : stranded)
        item.task.Complete(std::make_exception_ptr(std::runtime_error("worker pool is stopping")));
}

void BoundedScheduler::Drain(const std::shared_ptr<State>& state) {
    const void* previous = t_CurrentScheduler;
    t_CurrentScheduler = state.get();
    for (;;) {
        Item item;
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            if (state->queue.empty()) {
                // Giving up the slot under the same lock as the empty check matters: a Start
                // arriving just afterwards sees the free slot and launches a new drain, so its
                // item is not left behind.
                --state->running;
                break;
            }
            item = std::move(state->queue.front());
            state->queue.pop_front();
        }
        // Run stores whatever the action throws, so a failing task neither ends this loop nor
        // leaks the slot.
        item.task.Run(item.action);
    }
    t_CurrentScheduler = previous;
}

Task BoundedScheduler::RunSynchronously(std::function<void()> action) {
    if (IsOwnWorkerThread()) {
        Task task = Task::Pending();
        task.Run(action);
        return task;
    }
    Task task = Start(std::move(action));
    // Wait does not rethrow, so a caller that cares about failure has to look at the returned
    // task's Error().
    task.Wait();
    return task;
}

bool BoundedScheduler::IsOwnWorkerThread() const {
    return t_CurrentScheduler == m_State.get();
}

bool BoundedScheduler::IsAnyWorkerThread() {
    return t_CurrentScheduler != nullptr;
}

}  // namespace engine
