#pragma once
// Base of the services that live as a component on a scene object of their own and survive scene
// changes (dialogs, timers, the object pool, themes, analytics).
//
//   class TimeManager : public ComponentSingleton<TimeManager> { ... };
//   TimeManager::Instance().StartTimer(1, Action::Of(this, &Clock::Tick), 0);
//
// Instance() makes an object named after the class and attaches the component. A component of the
// class placed in a scene by hand works too: the first one to wake becomes the instance and is kept
// across scene changes; any later one destroys its whole object while waking. Neither path calls
// Init: Instance() does that for what it creates, a hand-placed instance waits for someone's Init().
// A service whose object needs another kind of transform (a canvas needs a RectTransform) says so
// with `using InstanceTransform = engine::RectTransform;`.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "framework/ISingleton.h"

namespace ws {

template <class T>
class ComponentSingleton : public engine::Component, public ISingleton {
public:
    using InstanceTransform = engine::Transform;

    // The instance, created and Init-ed on first access. Needs a running engine: without one there
    // is no scene to put the object in, which is a programming error (logged, then abort).
    static T& Instance() {
        if (T* live = m_Instance.Get()) return *live;
        engine::GameObject* go = engine::GameObject::Create<typename T::InstanceTransform>(ClassName());
        T* added = go ? go->AddComponent<T>() : nullptr;
        if (!added) {
            engine::Log::Error("Singleton", "cannot create " + ClassName() + ": no scene to hold it");
            std::abort();
        }
        // Awake stores the instance; an object outside a loaded scene has not woken yet.
        if (!m_Instance) Adopt(added);
        T* instance = m_Instance.Get();
        instance->Init();
        return *instance;
    }
    // Whether an instance exists; never creates one.
    static bool CheckInstance() { return bool(m_Instance); }

    bool IsInited() const override { return m_IsInited; }
    void Init() override {
        if (m_IsInited) return;
        OnInit();
        m_IsInited = true;
    }
    void OnInit() override {}
    // Forgets the instance and destroys its object at the end of the frame, so a subclass may still
    // use its members after calling this.
    void Destroy() override {
        if (m_Instance.Get() == this) m_Instance.Reset();
        if (GetGameObject()) engine::Object::Destroy(GetGameObject());
    }
    using engine::Object::Destroy;

protected:
    // Set-up of the component that became the instance, run while it wakes. A duplicate is destroyed
    // before this would run, so subclasses put their creation work here rather than in Awake.
    virtual void OnAwake() {}

    void Awake() final {
        if (!m_Instance) {
            Adopt(static_cast<T*>(this));
        } else if (m_Instance.Get() != this) {
            engine::Object::DestroyImmediate(GetGameObject());
            return;
        }
        OnAwake();
    }

private:
    static void Adopt(T* component) {
        m_Instance = engine::Handle<T>(component);
        engine::GameObject::DontDestroyOnLoad(component->GetGameObject());
    }
    // "TimeManager" for ws::TimeManager.
    static std::string ClassName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
        size_t cut = name.rfind("::", name.find('<'));
        return cut == std::string::npos ? name : name.substr(cut + 2);
    }

    static inline engine::Handle<T> m_Instance;
    bool m_IsInited = false;
};

}  // namespace ws
