#pragma once
// Engine: one per process. Owns the clock, Time, the SceneManager and the routine scheduler, and runs
// the frame loop. Modules written elsewhere plug their stage into FrameServices.
//
// Thread safety: main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class GameObject;
class SceneManager;
namespace detail {
class RoutineScheduler;
}

// One hook per frame stage owned by another module; empty hooks are skipped.
struct FrameServices {
    std::function<void()> pollEvents;       // platform events and input
    std::function<void()> net;              // HTTP transfers, right after the events
    std::function<void()> dispatchPointer;  // pointer events to the UI
    std::function<void(float dt, float unscaledDt)> tweens;
    std::function<void()> timers;
    std::function<void()> layout;  // UI layout
    std::function<void()> render;
    std::function<void()> dispatcher;  // main-thread task queue
};

class Engine {
public:
    // Null clock: a ManualClock (tests drive it with Step).
    explicit Engine(std::unique_ptr<Clock> clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The live engine, or null.
    static Engine* Instance();

    // Runs one frame.
    void Frame();
    // Advances a manual clock by dt seconds, then runs one frame.
    void Step(double dt);
    // Runs frames until Quit or until maxFrames ran (negative: no limit), holding the target frame
    // rate (with a manual clock each frame advances it by one frame period). Returns frames run.
    int64_t Run(int64_t maxFrames = -1);
    // Makes Run return after the current frame.
    void Quit() { m_Quit = true; }
    bool QuitRequested() const { return m_Quit; }

    // Frames per second Run aims at; 0 or less: as fast as possible.
    void SetTargetFrameRate(int fps) { m_TargetFrameRate = fps; }
    int TargetFrameRate() const { return m_TargetFrameRate; }

    // Sends OnApplicationPause(paused) to every active, enabled component.
    void SetApplicationPaused(bool paused);

    FrameServices& Services() { return m_Services; }
    SceneManager& Scenes() { return *m_Scenes; }
    Clock& GetClock() { return *m_Clock; }
    bool InFrame() const { return m_InFrame; }
    // Number of routines currently running (diagnostics and tests).
    size_t RoutineCount() const;

private:
    friend class Object;
    friend class Component;
    friend class GameObject;
    enum class Pass { Update, LateUpdate };
    void RunStarts();
    void RunPass(Pass pass);
    void RunDeferredDestroys();
    void AddBehaviour(Component* c);
    void RemoveBehaviour(Component* c);
    void Compact();
    void QueueStart(Component* c);
    void QueueDestroy(Object* o) { m_DestroyQueue.push_back(Handle<Object>(o)); }
    detail::RoutineScheduler& Routines() { return *m_Routines; }

    std::unique_ptr<Clock> m_Clock;
    Time m_Time;
    FrameServices m_Services;
    std::unique_ptr<detail::RoutineScheduler> m_Routines;
    std::vector<Component*> m_Behaviours;  // enabled components of live objects, in enable order
    bool m_BehaviourHoles = false;
    int m_PassDepth = 0;
    std::vector<Handle<Component>> m_StartQueue;
    std::vector<Handle<Object>> m_DestroyQueue;
    std::unique_ptr<SceneManager> m_Scenes;
    int m_TargetFrameRate = 0;
    bool m_InFrame = false;
    bool m_Quit = false;
    static Engine* s_Instance;
};

}  // namespace engine
