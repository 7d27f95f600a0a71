#pragma once
// AsyncOperation: progress of something that completes on a later frame (a scene load).
// Awaitable from a routine (`co_await op;`). Copies share one state.
#include <memory>

namespace engine {

class AsyncOperation {
public:
    AsyncOperation() : m_State(std::make_shared<State>()) {}
    // True once it completed or failed.
    bool IsDone() const { return m_State->done; }
    // 0 until complete, then 1.
    float Progress() const { return m_State->progress; }
    // True when it could not be carried out (it is then also done).
    bool Failed() const { return m_State->failed; }

    // For the producer: finish it.
    void Complete() { m_State->done = true, m_State->progress = 1.f; }
    void Fail() { m_State->done = true, m_State->failed = true; }

private:
    struct State {
        bool done = false;
        bool failed = false;
        float progress = 0.f;
    };
    std::shared_ptr<State> m_State;
};

}  // namespace engine
