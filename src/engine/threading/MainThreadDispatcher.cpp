/*
 * Collects actions from other threads in a mutex-guarded list and runs those that are due when
 * RunDue is called. Post stamps an entry with a due time based on the clock that RunDue last
 * stored, so delays follow game time and not wall time. Actions are run and dropped outside the
 * lock, which lets them call back into the dispatcher.
 */
#include "engine/threading/MainThreadDispatcher.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

MainThreadDispatcher& MainThreadDispatcher::Instance() {
    static MainThreadDispatcher instance;
    return instance;
}

MainThreadDispatcher::MainThreadDispatcher() : m_MainThread(std::this_thread::get_id()) {}

void MainThreadDispatcher::Post(std::function<void()> action, float delaySeconds) {
    if (!action) return;
    std::unique_lock<std::mutex> lock(m_Mutex);
    if (m_ShutDown) {
        lock.unlock();
        action = nullptr;  // destroyed outside the lock: its captures may post or wait
        return;
    }
    // Negative and NaN delays fail the comparison and count as 0.
    double delay = delaySeconds > 0.f ? double(delaySeconds) : 0.0;
    // After RunDue(10), a post with delay 0.5 is due at 10.5: RunDue(10.4) leaves it waiting and
    // RunDue(10.5) runs it.
    m_Pending.push_back(Entry{std::move(action), m_Now + delay, m_NextOrder++});
}

void MainThreadDispatcher::RunDue(double gameTimeNow) {
    std::vector<Entry> due;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Now = gameTimeNow;
        // Stable partition keeps posting order on both sides.
        std::vector<Entry> later;
        for (auto& e : m_Pending) (e.due <= gameTimeNow ? due : later).push_back(std::move(e));
        // The due actions have left the pending list by now, so a Clear called from one of them
        // does not stop the others in this batch.
        m_Pending = std::move(later);
    }
    for (auto& e : due) {
        try {
            e.action();
        } catch (const std::exception& ex) {
            Log::Error("dispatcher", std::string("main-thread action failed: ") + ex.what());
        } catch (...) {
            Log::Error("dispatcher", "main-thread action failed with an unknown exception");
        }
    }
}

size_t MainThreadDispatcher::PendingCount() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Pending.size();
}

void MainThreadDispatcher::Clear() {
    std::vector<Entry> dropped;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Swapping moves the actions into a local declared outside the locked block, so their
        // captures are destroyed after the mutex is released.
        dropped.swap(m_Pending);
        // The next runtime's clock starts again at 0; an old time would hold its first posts back.
        m_Now = 0.0;
    }
}

void MainThreadDispatcher::Shutdown() {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // The flag must be set before Clear: in the opposite order, a Post landing between the two
        // steps would stay queued.
        m_ShutDown = true;
    }
    Clear();
}

bool MainThreadDispatcher::IsMainThread() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return std::this_thread::get_id() == m_MainThread;
}

void MainThreadDispatcher::SetMainThread() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_MainThread = std::this_thread::get_id();
    m_ShutDown = false;
}

}  // namespace engine
