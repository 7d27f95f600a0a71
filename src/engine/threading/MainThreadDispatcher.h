#pragma once
// Actions handed to the main thread from anywhere, run by the frame loop once per frame (the engine's
// Frame calls RunDue as its last stage).
//
// Thread safety: any thread, except RunDue (main thread only).
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class MainThreadDispatcher {
public:
    // Created on first use; the thread that first asks for it counts as the main thread until
    // SetMainThread says otherwise.
    static MainThreadDispatcher& Instance();

    // Queues `action` to run on the main thread once `delaySeconds` of game time have passed, counted
    // from the game time of the last RunDue (a delay of 0 or less runs at the next RunDue). Any thread.
    // After Shutdown the action is dropped (destroyed at once, unrun).
    void Post(std::function<void()> action, float delaySeconds = 0.f);
    // Runs, in the order they were posted, every action due at `gameTimeNow`. Actions posted while this
    // runs wait for the next call. A throwing action is logged and the rest still run. Main thread.
    void RunDue(double gameTimeNow);
    // Number of actions waiting (due or not).
    size_t PendingCount() const;
    // Drops every waiting action and sets the clock back to game time 0, where the next runtime's starts
    // (tests, shutdown). The actions are destroyed unrun, outside the lock, so whatever waits on one of
    // them is released.
    void Clear();
    // Clears and drops every later Post until SetMainThread is called again (the app's way out: nothing
    // runs the frame loop any more).
    void Shutdown();

    bool IsMainThread() const;
    // Makes the calling thread the main thread, and takes posts again after a Shutdown.
    void SetMainThread();

private:
    MainThreadDispatcher();
    struct Entry {
        std::function<void()> action;
        double due;
        uint64_t order;
    };
    mutable std::mutex m_Mutex;
    std::vector<Entry> m_Pending;
    double m_Now = 0.0;
    uint64_t m_NextOrder = 0;
    std::thread::id m_MainThread;
    bool m_ShutDown = false;
};

}  // namespace engine
