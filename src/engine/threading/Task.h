#pragma once
// A handle on one unit of work run elsewhere: poll it with IsDone(), block with Wait(). A failure inside
// the work is kept in the task (Error()) instead of being thrown at whoever waits, so callers can look at
// it or ignore it.
//
// Thread safety: any thread.
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

namespace engine {

class Task {
public:
    // An empty handle: IsValid() is false, IsDone() is true.
    Task() = default;

    // A task that is finished already, successfully or with the given failure.
    static Task Completed();
    static Task Failed(std::exception_ptr error);
    // A fresh task that finishes when Run or Complete is called on it (by the code that owns the work).
    static Task Pending();

    bool IsValid() const { return m_State != nullptr; }
    bool IsDone() const;
    // Finished with a stored failure.
    bool IsFaulted() const;
    std::exception_ptr Error() const;
    // Blocks until the task is finished. Never throws the stored failure.
    void Wait() const;
    // Waits at most `seconds`; returns IsDone().
    bool WaitFor(double seconds) const;

    // Runs `action` and finishes the task, storing whatever it throws. Used by schedulers.
    void Run(const std::function<void()>& action) const;
    // Finishes the task (error may be null). A second completion is ignored.
    void Complete(std::exception_ptr error = nullptr) const;

    bool operator==(const Task& other) const { return m_State == other.m_State; }

private:
    struct State {
        mutable std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        std::exception_ptr error;
    };
    std::shared_ptr<State> m_State;
};

}  // namespace engine
