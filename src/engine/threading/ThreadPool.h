#pragma once
// The engine's worker threads. The pool starts a new thread whenever work arrives and every thread is
// busy, so work that blocks (a delayed start, a synchronous call into another queue) can never starve the
// rest. Threads stay for reuse until the pool is destroyed.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class ThreadPool {
public:
    // The pool every scheduler of the process shares.
    static ThreadPool& Shared();

    ThreadPool() = default;
    // Finishes the work already queued, then joins every thread.
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // Runs `job` on a pool thread. An exception escaping the job is logged and dropped.
    void Submit(std::function<void()> job);
    size_t ThreadCount() const;

private:
    void WorkerLoop();

    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::deque<std::function<void()>> m_Jobs;
    std::vector<std::thread> m_Threads;
    size_t m_Idle = 0;
    bool m_Stopping = false;
};

}  // namespace engine
