/*
 * Runs queued jobs on threads that are created on demand and kept until the pool is destroyed.
 * Submit either wakes an idle worker or adds a thread, so a job that blocks does not hold up later
 * ones. The job queue, idle count and stop flag are guarded by one mutex, which WorkerLoop
 * releases while a job runs.
 */
#include "engine/threading/ThreadPool.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

ThreadPool& ThreadPool::Shared() {
    static ThreadPool pool;
    return pool;
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stopping = true;
    }
    m_Wake.notify_all();
    // Workers leave only once the queue is empty, so joining them also waits for jobs still
    // queued.
    for (auto& t : m_Threads) t.join();
}

void ThreadPool::Submit(std::function<void()> job) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Jobs.push_back(std::move(job));
    // Jobs queued but not yet picked up may already have claimed the idle threads.
    if (m_Idle >= m_Jobs.size()) {
        m_Wake.notify_one();
        return;
    }
    // A woken worker counts as idle until it gets the lock. With one idle worker, two quick
    // submits make the queue 2 long against 1 idle, so the second adds a thread.
    m_Threads.emplace_back([this] { WorkerLoop(); });
}

size_t ThreadPool::ThreadCount() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Threads.size();
}

void ThreadPool::WorkerLoop() {
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;) {
        ++m_Idle;
        m_Wake.wait(lock, [&] { return m_Stopping || !m_Jobs.empty(); });
        --m_Idle;
        if (m_Jobs.empty()) return;  // stopping, and nothing left to do
        std::function<void()> job = std::move(m_Jobs.front());
        m_Jobs.pop_front();
        // Released so that other workers can take jobs and this job can submit more.
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error("threading", std::string("worker job failed: ") + e.what());
        } catch (...) {
            Log::Error("threading", "worker job failed with an unknown exception");
        }
        lock.lock();
    }
}

}  // namespace engine
