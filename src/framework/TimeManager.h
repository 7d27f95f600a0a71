#pragma once
// Delayed calls, frame waits and repeating timers.
//
//   auto h = TimeManager::Instance().WaitForAction(0.5f, [] { ... });   // scaled game seconds
//   TimeManager::Instance().StopWait(h);                                 // cancelled, h reset
//   TimeManager::Instance().StartTimer(1, Action::Of(this, &Clock::Tick), 0);  // real time, forever
//   TimeManager::Instance().Clear(Action::Of(this, &Clock::Tick));
//
// Waits are routines of the manager's object; timers are checked once a frame in its Update.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/ComponentSingleton.h"
#include "framework/Delegate.h"
#include "framework/TimeItem.h"

namespace ws {

class TimeManager : public ComponentSingleton<TimeManager> {
public:
    // Calls callback (when set) after `time` seconds of scaled game time.
    engine::RoutineHandle WaitForAction(float time, std::function<void()> callback);
    // Calls callback (when set) after `frame` ends of frame; with 0 it runs before this returns.
    engine::RoutineHandle WaitForFrameAction(uint32_t frame, std::function<void()> callback);
    // Cancels a wait (its callback will not run) and resets the caller's handle.
    void StopWait(engine::RoutineHandle& handle);

    // Adds a timer on real time that fires every `time` seconds, `num` times (0 or less: forever).
    // Ignored for time <= 0, a null callback, or a callback equal to one already present.
    void StartTimer(float time, Action callback, int num);
    // Removes the first timer with an equal callback after the next update pass; a cleared timer
    // that is due in that pass still fires once.
    void Clear(const Action& callback);
    // Removes every timer at once.
    void ClearAll();

    // The timers in registration order.
    size_t TimerCount() const { return m_Items.size(); }

protected:
    void Update() override;

private:
    static engine::Routine WaitSeconds(float time, std::function<void()> callback);
    static engine::Routine WaitFrames(uint32_t frame, std::function<void()> callback);

    // Shared so that an item stays valid while its own callback changes the lists.
    std::vector<std::shared_ptr<TimeItem>> m_Items;
    std::vector<std::shared_ptr<TimeItem>> m_Delete;
};

}  // namespace ws
