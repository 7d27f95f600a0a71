#pragma once
// Runs the frame loop's net and dispatcher stages, as a frame would, for tests without a runtime.
#include <chrono>
#include <functional>
#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/threading/MainThreadDispatcher.h"

namespace ws::test {

// Until `done` holds, or (without `done`) until nothing has been in flight for a while. The deadline
// only keeps a broken client from hanging the suite.
inline void PumpNet(const std::function<bool()>& done = {}) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int idle = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        engine::HttpClient::Instance().Poll();
        engine::MainThreadDispatcher::Instance().RunDue(1e9);
        if (done && done()) return;
        idle = engine::HttpClient::Instance().InFlight() == 0 ? idle + 1 : 0;
        if (!done && idle > 20) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace ws::test
