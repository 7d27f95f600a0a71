#pragma once
// Internal: keeps every started routine, parks it on its wait and resumes it at the right stage of
// the frame. Owned by the Engine; game code uses Component::StartCoroutine instead.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include "engine/core/Coroutine.h"

#include "engine/core/Routine.h"

namespace engine {
class Component;
namespace detail {

struct RoutineControl {
    RoutineState* state = nullptr;
    bool finished = false;
};

struct RoutineState {
    RoutineScheduler* scheduler = nullptr;
    coro::coroutine_handle<> root;  // the outermost frame, owned here
    coro::coroutine_handle<> leaf;  // the innermost frame, resumed when the wait is over
    Component* owner = nullptr;
    std::shared_ptr<RoutineControl> control;
    WaitKind kind = WaitKind::None;
    double until = 0;
    int64_t frame = 0;   // frame in which the wait began
    uint64_t stamp = 0;  // order of the wait, so a stage never resumes a wait it saw begin
    std::function<bool()> poll;
    bool want = true;
    bool running = false;
    bool cancel = false;
    bool done = false;
};

class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineHandle Start(Component* owner, Routine routine);
    // Stops it (only when `owner` is its owner, or owner is null).
    void Stop(const RoutineHandle& handle, Component* owner);
    void StopAll(Component* owner);
    // The routine stage: timed, next-frame and polled waits that are over.
    void ResumeDue();
    // The end-of-frame stage.
    void ResumeEndOfFrame();
    void Suspend(RoutineState* s, coro::coroutine_handle<> h, WaitKind kind, double seconds,
                 std::function<bool()> poll, bool want);
    size_t Count() const;

private:
    void Resume(RoutineState* s);
    void Cancel(RoutineState* s);
    void Release(RoutineState* s);
    void Compact();

    std::vector<std::unique_ptr<RoutineState>> m_Routines;
    uint64_t m_Stamp = 0;
    int m_Depth = 0;
};

}  // namespace detail
}  // namespace engine
