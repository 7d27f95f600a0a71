#pragma once
// Component: behaviour attached to a GameObject, which owns it. Override the hooks you need:
// Awake (created, on an active object), OnEnable (shown), Start (before its first Update),
// Update, LateUpdate, OnDisable (hidden), OnDestroy, OnApplicationPause(bool).
// Use Awake rather than the constructor: the object is attached only after construction.
#include <string>
#include "engine/core/SourceLocation.h"

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Engine;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    // The object this component is attached to.
    engine::GameObject* GetGameObject() const { return m_GameObject; }
    // That object's Transform.
    engine::Transform* GetTransform() const;

    // Whether the component itself is enabled; a disabled one gets no Update and its OnDisable runs.
    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in a loaded scene.
    bool IsActiveAndEnabled() const { return m_Active; }

    // Starts a routine owned by this component; it runs at once up to its first co_await.
    // Fails (logged with the caller's file:line, empty handle) on an inactive object.
    RoutineHandle StartCoroutine(Routine routine, SourceLocation where = SourceLocation::Current());
    // Stops one of this component's routines (its frame is destroyed). Unknown handles are ignored.
    void StopCoroutine(const RoutineHandle& routine);
    // Stops every routine this component started.
    void StopAllCoroutines();

    // First component of type T on the same object (see GameObject::GetComponent).
    template <class T>
    T* GetComponent() const;
    // Weak reference to this component (T must be its type or a base of it; null otherwise).
    template <class T = Component>
    Handle<T> GetHandle() {
        return Handle<T>(dynamic_cast<T*>(this));
    }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class GameObject;
    friend class Transform;
    friend class Engine;
    friend class detail::RoutineScheduler;
    enum class Hook { Awake, OnEnable, Start, Update, LateUpdate, OnDisable, OnDestroy };
    // Calls one hook; an exception is logged and stops there, it never leaves the frame loop.
    void Call(Hook hook);
    void CallPause(bool paused);

    engine::GameObject* m_GameObject = nullptr;
    int32_t m_ListIndex = -1;    // position in the engine's update list, -1 when not in it
    int32_t m_RoutineCount = 0;  // routines this component owns that are still running
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Active = false;  // OnEnable ran and OnDisable has not since
    bool m_Started = false;
    bool m_StartQueued = false;
    bool m_Updates = true;  // false for Transforms, which have no per-frame work
    bool m_Removing = false;
};

}  // namespace engine

// The template members above need the complete GameObject.
#include "engine/core/GameObject.h"
