// The browser build has no worker threads: a job runs inline, on the calling (main) thread, before
// Submit returns; delayed work waits on a browser timer. Schedulers and tasks see a pool whose every
// job has finished by the time they wait on it.
#include <emscripten.h>

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/threading/ThreadPool.h"

namespace engine {
namespace {
void RunGuarded(const std::function<void()>& job) {
    try {
        job();
    } catch (const std::exception& e) {
        Log::Error("threading", std::string("worker job failed: ") + e.what());
    } catch (...) {
        Log::Error("threading", "worker job failed with an unknown exception");
    }
}

}  // namespace

ThreadPool& ThreadPool::Shared() {
    static ThreadPool pool;
    return pool;
}

ThreadPool::ThreadPool(size_t maxThreads) : m_MaxThreads(std::max<size_t>(1, maxThreads)) {}

ThreadPool::~ThreadPool() {
    std::multimap<std::chrono::steady_clock::time_point, Delayed> dropped;
    m_Stopping = true;
    dropped.swap(m_Delayed);
    for (auto& [due, d] : dropped)
        if (d.dropped) d.dropped();
}

void ThreadPool::Enqueue(std::function<void()> job) {
    RunGuarded(job);
}

bool ThreadPool::Submit(std::function<void()> job) {
    if (m_Stopping) {
        Log::Warning("threading", "worker job refused: the pool is stopping");
        return false;
    }
    Enqueue(std::move(job));
    return true;
}

bool ThreadPool::SubmitAfter(std::chrono::milliseconds delay, std::function<void()> job,
                             std::function<void()> dropped) {
    if (m_Stopping) {
        Log::Warning("threading", "delayed job refused: the pool is stopping");
        if (dropped) dropped();
        return false;
    }
    delay = std::max(delay, std::chrono::milliseconds(0));
    auto due = std::chrono::steady_clock::now() + delay;
    m_Delayed.emplace(due, Delayed{std::move(job), std::move(dropped)});
    emscripten_async_call([](void* p) { static_cast<ThreadPool*>(p)->TimerLoop(); }, this,
                          int(delay.count()));
    return true;
}

size_t ThreadPool::ThreadCount() const {
    return 0;
}

size_t ThreadPool::DelayedCount() const {
    return m_Delayed.size();
}

bool ThreadPool::Stopping() const {
    return m_Stopping;
}

// Runs every delayed job that is due (a browser timer fired).
void ThreadPool::TimerLoop() {
    auto now = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);  // timers round
    while (!m_Stopping && !m_Delayed.empty() && m_Delayed.begin()->first <= now) {
        std::function<void()> job = std::move(m_Delayed.begin()->second.job);
        m_Delayed.erase(m_Delayed.begin());
        RunGuarded(job);
    }
}

void ThreadPool::WorkerLoop() {}

}  // namespace engine
