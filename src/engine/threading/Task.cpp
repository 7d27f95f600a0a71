/*
 * Implements a shared completion flag with an optional stored exception. Copies of a handle point
 * to the same state, so the code that finishes the work and the code that waits each hold their
 * own copy. Run calls the action and passes the outcome to Complete, which wakes the waiters. A
 * handle without state counts as finished without error.
 */
#include "engine/threading/Task.h"

#include <chrono>

namespace engine {

Task Task::Pending() {
    Task t;
    t.m_State = std::make_shared<State>();
    return t;
}

Task Task::Completed() {
    Task t = Pending();
    t.Complete();
    return t;
}

Task Task::Failed(std::exception_ptr error) {
    Task t = Pending();
    t.Complete(error);
    return t;
}

bool Task::IsDone() const {
    if (!m_State) return true;
    std::lock_guard<std::mutex> lock(m_State->mutex);
    return m_State->finished;
}

bool Task::IsFaulted() const {
    return Error() != nullptr;
}

std::exception_ptr Task::Error() const {
    if (!m_State) return nullptr;
    std::lock_guard<std::mutex> lock(m_State->mutex);
    return m_State->finished ? m_State->error : nullptr;
}

void Task::Wait() const {
    if (!m_State) return;
    std::unique_lock<std::mutex> lock(m_State->mutex);
    // The predicate covers spurious wakeups and a task that finished before the wait began.
    m_State->done.wait(lock, [&] { return m_State->finished; });
}

bool Task::WaitFor(double seconds) const {
    if (!m_State) return true;
    std::unique_lock<std::mutex> lock(m_State->mutex);
    return m_State->done.wait_for(lock, std::chrono::duration<double>(seconds),
                                  [&] { return m_State->finished; });
}

void Task::Run(const std::function<void()>& action) const {
    std::exception_ptr error;
    try {
        if (action) action();
    } catch (...) {
        error = std::current_exception();
    }
    // The task finishes only after the action has returned or thrown, so a waiter sees its
    // effects. On a task already completed the action still runs, but its outcome is discarded.
    Complete(error);
}

void Task::Complete(std::exception_ptr error) const {
    if (!m_State) return;
    {
        std::lock_guard<std::mutex> lock(m_State->mutex);
        // The first completion wins, so an error that a waiter has already read cannot change
        // later.
        if (m_State->finished) return;
        m_State->finished = true;
        m_State->error = error;
    }
    m_State->done.notify_all();
}

}  // namespace engine
