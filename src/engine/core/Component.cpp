/*
 * Runs a component's hooks and links it to its object and the engine. Hooks go through Call, which
 * logs whatever they throw, so one faulty component cannot break the loop that called it.
 * SetEnabled stores the flag and leaves the enabling work to the owning GameObject, while routines
 * live in the engine's scheduler with this component as their owner. Without an engine, stopping
 * routines does nothing and starting one fails with a log line.
 */
#include "engine/core/Component.h"

#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/internal/RoutineScheduler.h"

namespace engine {
namespace {
// The names are indexed by the number of the Hook value, so they must keep the enum's order:
// Hook::Start is 2 and gives "Start".
const char* HookName(int hook) {
    static const char* const names[] = {"Awake",      "OnEnable",  "Start",    "Update",
                                        "LateUpdate", "OnDisable", "OnDestroy"};
    return names[hook];
}

void LogFailure(const Component* c, const char* hook, const char* what) {
    std::string line = std::string(hook) + " of a component on \"" +
                       (c->GetGameObject() ? c->GetGameObject()->Name() : std::string("?")) +
                       "\" threw: " + what;
    Log::Error("component", line);
}
}  // namespace

Component::~Component() {
    ReleaseSlot();
    // Normally already done by the destroy path; this keeps a plain free (engine teardown) safe.
    if (Engine* engine = Engine::Instance()) {
        if (m_ListIndex >= 0) engine->RemoveBehaviour(this);
        if (m_RoutineCount > 0) engine->Routines().StopAll(this);
    }
}

engine::Transform* Component::GetTransform() const {
    return m_GameObject ? m_GameObject->GetTransform() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    // Until the object is live and Awake has run, only the flag changes. After that, the m_Active
    // checks keep OnEnable and OnDisable from being requested twice in a row.
    if (!m_GameObject || !m_GameObject->m_Live || !m_Awoken) return;
    if (enabled && !m_Active)
        m_GameObject->EnableComponent(this);
    else if (!enabled && m_Active)
        m_GameObject->DisableComponent(this);
}

RoutineHandle Component::StartCoroutine(Routine routine, SourceLocation where) {
    Engine* engine = Engine::Instance();
    if (!engine || !m_GameObject || !m_GameObject->m_Live) {
        Log::Error("routine",
                   "cannot start a routine on \"" + (m_GameObject ? m_GameObject->Name() : std::string()) +
                       "\": the object is inactive or has no engine",
                   where);
        return {};
    }
    return engine->Routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& routine) {
    if (Engine* engine = Engine::Instance()) engine->Routines().Stop(routine, this);
}

void Component::StopAllCoroutines() {
    // The counter spares a call to the scheduler when this component has nothing running.
    if (m_RoutineCount == 0) return;
    if (Engine* engine = Engine::Instance()) engine->Routines().StopAll(this);
}

void Component::Call(Hook hook) {
    try {
        switch (hook) {
            case Hook::Awake:
                Awake();
                break;
            case Hook::OnEnable:
                OnEnable();
                break;
            case Hook::Start:
                Start();
                break;
            case Hook::Update:
                Update();
                break;
            case Hook::LateUpdate:
                LateUpdate();
                break;
            case Hook::OnDisable:
                OnDisable();
                break;
            case Hook::OnDestroy:
                OnDestroy();
                break;
        }
    } catch (const std::exception& e) {
        LogFailure(this, HookName(int(hook)), e.what());
    } catch (...) {
        LogFailure(this, HookName(int(hook)), "unknown exception");
    }
}

// This hook takes an argument, so it stays outside the Hook enum but gets the same exception
// handling as Call.
void Component::CallPause(bool paused) {
    try {
        OnApplicationPause(paused);
    } catch (const std::exception& e) {
        LogFailure(this, "OnApplicationPause", e.what());
    } catch (...) {
        LogFailure(this, "OnApplicationPause", "unknown exception");
    }
}

}  // namespace engine
