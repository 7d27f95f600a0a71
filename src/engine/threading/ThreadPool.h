#pragma once
// The engine's worker threads. The pool starts a new thread whenever work arrives and every thread is
// busy, up to a cap, so work that blocks (a synchronous call into another queue) rarely starves the
// rest; past the cap, work waits for a free thread. Delayed work waits on one timer thread, not on a
// sleeping worker. Threads stay for reuse until the pool is destroyed.
//
// Thread safety: any thread.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

class ThreadPool {
public:
    static constexpr size_t kDefaultMaxThreads = 64;

    // The pool every scheduler of the process shares.
    static ThreadPool& Shared();

    explicit ThreadPool(size_t maxThreads = kDefaultMaxThreads);
    // Refuses new work, drops delayed work that is not yet due (calling its `dropped`), finishes the
    // work already queued, then joins every thread.
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // Runs `job` on a pool thread. An exception escaping the job is logged and dropped. False (and the
    // job is dropped) once the pool is stopping.
    bool Submit(std::function<void()> job);
    // Runs `job` on a pool thread once `delay` has passed. If the pool stops first the job is dropped
    // and `dropped` is called instead (on the stopping thread), so whoever waits for the job can be
    // told. False (and `dropped` called at once) when the pool is stopping already.
    bool SubmitAfter(std::chrono::milliseconds delay, std::function<void()> job,
                     std::function<void()> dropped = {});
    // Worker threads (the timer thread is not counted).
    size_t ThreadCount() const;
    // Delayed jobs not yet due.
    size_t DelayedCount() const;
    // True once destruction has begun.
    bool Stopping() const;

private:
    struct Delayed {
        std::function<void()> job;
        std::function<void()> dropped;
    };
    void WorkerLoop();
    void TimerLoop();
    // Queues `job` and wakes or starts a thread for it. Caller holds m_Mutex.
    void Enqueue(std::function<void()> job);

    const size_t m_MaxThreads;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_TimerWake;
    std::deque<std::function<void()>> m_Jobs;
    std::vector<std::thread> m_Threads;
    std::multimap<std::chrono::steady_clock::time_point, Delayed> m_Delayed;
    std::thread m_Timer;
    [[maybe_unused]] size_t m_Idle = 0;  // the browser build runs jobs inline and never counts it
    bool m_Stopping = false;
};

}  // namespace engine
