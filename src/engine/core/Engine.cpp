#include "engine/core/Engine.h"

#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/internal/RoutineScheduler.h"

namespace engine {

Engine* Engine::s_Instance = nullptr;

namespace {
std::unique_ptr<Clock> OrManual(std::unique_ptr<Clock> clock) {
    return clock ? std::move(clock) : std::make_unique<ManualClock>();
}

// A failing stage hook is logged; the frame goes on.
template <class F, class... Args>
void Stage(const char* name, F& hook, Args... args) {
    if (!hook) return;
    try {
        hook(args...);
    } catch (const std::exception& e) {
        Log::Error("engine", std::string("frame stage ") + name + " threw: " + e.what());
    } catch (...) {
        Log::Error("engine", std::string("frame stage ") + name + " threw");
    }
}
}  // namespace

Engine::Engine(std::unique_ptr<Clock> clock)
    : m_Clock(OrManual(std::move(clock))), m_Time(m_Clock.get()), m_Routines(new detail::RoutineScheduler()) {
    if (s_Instance) Log::Error("engine", "a second Engine was created; it replaces the first as Instance");
    s_Instance = this;
    Time::s_Current = &m_Time;
    m_Scenes.reset(new SceneManager());
}

Engine::~Engine() {
    // Objects go first (their hooks may still use the engine), then the routines they left.
    m_Scenes->UnloadAll();
    m_Scenes.reset();
    m_Routines.reset();
    if (Time::s_Current == &m_Time) Time::s_Current = nullptr;
    if (s_Instance == this) s_Instance = nullptr;
}

Engine* Engine::Instance() {
    return s_Instance;
}

// The whole frame, in order. This is the one place the order is written down.
void Engine::Frame() {
    if (m_InFrame) {
        Log::Error("engine", "Frame was called from inside a frame; ignored");
        return;
    }
    m_InFrame = true;
    m_Time.BeginFrame();
    m_Scenes->ActivatePending();                 // a scene asked for on an earlier frame replaces the old one
    Stage("pollEvents", m_Services.pollEvents);  // platform events and input
    Stage("net", m_Services.net);                // HTTP replies land before game code runs
    Stage("dispatchPointer", m_Services.dispatchPointer);
    RunStarts();  // Start for components enabled since the last frame
    RunPass(Pass::Update);
    m_Routines->ResumeDue();  // routines whose wait is over
    Stage("tweens", m_Services.tweens, Time::DeltaTime(), Time::UnscaledDeltaTime());
    Stage("timers", m_Services.timers);
    RunPass(Pass::LateUpdate);
    Stage("layout", m_Services.layout);
    Stage("render", m_Services.render);
    m_Routines->ResumeEndOfFrame();
    RunDeferredDestroys();                       // after everything else, so the frame saw consistent objects
    Stage("dispatcher", m_Services.dispatcher);  // main-thread tasks
    m_InFrame = false;
}

void Engine::Step(double dt) {
    if (auto* manual = dynamic_cast<ManualClock*>(m_Clock.get()))
        manual->Advance(dt);
    else
        Log::Warning("engine", "Step needs a manual clock; running one frame on the real clock");
    Frame();
}

int64_t Engine::Run(int64_t maxFrames) {
    auto* manual = dynamic_cast<ManualClock*>(m_Clock.get());
    int64_t frames = 0;
    double next = m_Clock->Now();
    while (!m_Quit && (maxFrames < 0 || frames < maxFrames)) {
        double period = m_TargetFrameRate > 0 ? 1.0 / m_TargetFrameRate : 0.0;
        if (manual) manual->Advance(period > 0 ? period : 1.0 / 60);
        Frame();
        ++frames;
        if (manual || period <= 0) continue;
        next += period;
        double now = m_Clock->Now();
        if (next < now - period)
            next = now;  // fell far behind: do not rush to catch up
        else
            m_Clock->SleepUntil(next);
    }
    return frames;
}

void Engine::SetApplicationPaused(bool paused) {
    Compact();
    ++m_PassDepth;
    size_t n = m_Behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_Behaviours[i];
        if (c && !c->IsMarkedForDestroy()) c->CallPause(paused);
    }
    --m_PassDepth;
}

size_t Engine::RoutineCount() const {
    return m_Routines->Count();
}

void Engine::RunStarts() {
    std::vector<Handle<Component>> later;
    // Indexing (not iterating) because a Start may enable more components; they start now too.
    for (size_t i = 0; i < m_StartQueue.size(); ++i) {
        Component* c = m_StartQueue[i].Get();
        if (!c || c->m_Started || !c->m_Active) {
            if (c) c->m_StartQueued = false;
            continue;
        }
        if (c->IsMarkedForDestroy()) {
            later.push_back(m_StartQueue[i]);
            continue;
        }
        c->m_StartQueued = false;
        c->m_Started = true;
        c->Call(Component::Hook::Start);
    }
    m_StartQueue = std::move(later);
}

void Engine::RunPass(Pass pass) {
    Compact();
    ++m_PassDepth;
    // Components enabled during the pass are appended and wait for the next frame.
    size_t n = m_Behaviours.size();
    auto hook = pass == Pass::Update ? Component::Hook::Update : Component::Hook::LateUpdate;
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_Behaviours[i];
        if (!c || !c->m_Started || c->IsMarkedForDestroy()) continue;
        c->Call(hook);
    }
    --m_PassDepth;
}

void Engine::RunDeferredDestroys() {
    // OnDestroy may ask for more destroys; they run in the same frame, up to a few rounds.
    for (int round = 0; round < 8 && !m_DestroyQueue.empty(); ++round) {
        std::vector<Handle<Object>> batch = std::move(m_DestroyQueue);
        m_DestroyQueue.clear();
        for (const Handle<Object>& h : batch)
            if (Object* o = h.Get()) Object::DestroyImmediate(o);
    }
}

void Engine::AddBehaviour(Component* c) {
    if (c->m_ListIndex >= 0) return;
    c->m_ListIndex = int32_t(m_Behaviours.size());
    m_Behaviours.push_back(c);
}

void Engine::RemoveBehaviour(Component* c) {
    if (c->m_ListIndex < 0) return;
    m_Behaviours[size_t(c->m_ListIndex)] = nullptr;
    c->m_ListIndex = -1;
    m_BehaviourHoles = true;  // closed up before the next pass
}

void Engine::Compact() {
    if (m_PassDepth > 0 || !m_BehaviourHoles) return;
    size_t j = 0;
    for (size_t i = 0; i < m_Behaviours.size(); ++i) {
        if (Component* c = m_Behaviours[i]) {
            c->m_ListIndex = int32_t(j);
            m_Behaviours[j++] = c;
        }
    }
    m_Behaviours.resize(j);
    m_BehaviourHoles = false;
}

void Engine::QueueStart(Component* c) {
    if (c->m_StartQueued) return;
    c->m_StartQueued = true;
    m_StartQueue.emplace_back(c);
}

}  // namespace engine
