/*
 * Runs queued jobs on threads created on demand, with one mutex guarding the job queue, the
 * delayed jobs and the idle count. Submit puts a job straight into the queue; SubmitAfter parks it
 * in a map ordered by due time, from which the timer thread moves it to the same queue. Workers
 * take jobs from the front and run them with the mutex released, so a job may itself call the
 * pool.
 */
#include "engine/threading/ThreadPool.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

ThreadPool& ThreadPool::Shared() {
    static ThreadPool pool;
    return pool;
}

ThreadPool::ThreadPool(size_t maxThreads) : m_MaxThreads(std::max<size_t>(1, maxThreads)) {}

ThreadPool::~ThreadPool() {
    std::multimap<std::chrono::steady_clock::time_point, Delayed> dropped;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stopping = true;
        // Taken out under the lock, so the timer thread can no longer queue these jobs and their
        // callbacks run later without the mutex held.
        dropped.swap(m_Delayed);
    }
    m_TimerWake.notify_all();
    m_Wake.notify_all();
    if (m_Timer.joinable()) m_Timer.join();
    for (auto& [due, d] : dropped)
        if (d.dropped) d.dropped();
    // No thread is added from here on: Submit refuses while stopping.
    for (auto& t : m_Threads) t.join();
}

// With one idle thread and one job still unclaimed, a second job makes the queue length 2; 1 >= 2
// fails, so a new thread is started.
void ThreadPool::Enqueue(std::function<void()> job) {
    m_Jobs.push_back(std::move(job));
    // Jobs queued but not yet picked up may already have claimed the idle threads; past the cap the
    // job waits for a thread to come free.
    if (m_Idle >= m_Jobs.size() || m_Threads.size() >= m_MaxThreads) {
        m_Wake.notify_one();
        return;
    }
    m_Threads.emplace_back([this] { WorkerLoop(); });
}

bool ThreadPool::Submit(std::function<void()> job) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Stopping) {
        Log::Warning("threading", "worker job refused: the pool is stopping");
        return false;
    }
    Enqueue(std::move(job));
    return true;
}

bool ThreadPool::SubmitAfter(std::chrono::milliseconds delay, std::function<void()> job,
                             std::function<void()> dropped) {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_Stopping) {
            auto due = std::chrono::steady_clock::now() + std::max(delay, std::chrono::milliseconds(0));
            m_Delayed.emplace(due, Delayed{std::move(job), std::move(dropped)});
            if (!m_Timer.joinable()) m_Timer = std::thread([this] { TimerLoop(); });
            // The timer may be asleep until a later due time, so it has to look at the front of
            // the map again.
            m_TimerWake.notify_one();
            return true;
        }
    }
    Log::Warning("threading", "delayed job refused: the pool is stopping");
    if (dropped) dropped();
    return false;
}

size_t ThreadPool::ThreadCount() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Threads.size();
}

size_t ThreadPool::DelayedCount() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Delayed.size();
}

bool ThreadPool::Stopping() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Stopping;
}

void ThreadPool::TimerLoop() {
    std::unique_lock<std::mutex> lock(m_Mutex);
    while (!m_Stopping) {
        if (m_Delayed.empty()) {
            m_TimerWake.wait(lock);
            continue;
        }
        auto first = m_Delayed.begin();
        if (std::chrono::steady_clock::now() < first->first) {
            // The key is passed by reference; after the destructor's swap its node lives on in
            // `dropped` until this thread is joined.
            m_TimerWake.wait_until(lock, first->first);
            continue;
        }
        std::function<void()> job = std::move(first->second.job);
        m_Delayed.erase(first);
        Enqueue(std::move(job));
    }
}

void ThreadPool::WorkerLoop() {
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;) {
        ++m_Idle;
        m_Wake.wait(lock, [&] { return m_Stopping || !m_Jobs.empty(); });
        --m_Idle;
        // The queue is checked before the stopping flag matters, so workers drain it before they
        // exit.
        if (m_Jobs.empty()) return;  // stopping, and nothing left to do
        std::function<void()> job = std::move(m_Jobs.front());
        m_Jobs.pop_front();
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error("threading", std::string("worker job failed: ") + e.what());
        } catch (...) {
            Log::Error("threading", "worker job failed with an unknown exception");
        }
        // The job's captures go before the lock is taken again: their destructors may submit work.
        job = nullptr;
        lock.lock();
    }
}

}  // namespace engine
