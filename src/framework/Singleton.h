#pragma once
// Base of the process-wide services that are plain objects (the event bus, player data, the server
// client, ...). The instance is made on first use with T's parameterless constructor and then
// initialised once.
//
//   class NetModule : public Singleton<NetModule> { ... void OnInit() override; };
//   NetModule::Instance().Login();
#include "framework/ISingleton.h"

namespace ws {

template <class T>
class Singleton : public ISingleton {
public:
    // The instance, created (and Init-ed) on first access.
    static T& Instance() {
        if (!m_Instance) {
            m_Instance = new T();
            m_Instance->Init();
        }
        return *m_Instance;
    }
    // Whether an instance exists; never creates one (teardown code asks before unsubscribing).
    static bool CheckInstance() { return m_Instance != nullptr; }

    bool IsInited() const override { return m_IsInited; }
    void Init() override {
        if (m_IsInited) return;
        OnInit();
        m_IsInited = true;
    }
    void OnInit() override {}
    // Forgets the stored instance. The object itself is not freed here: subclasses call the base
    // Destroy first and then go on using their members (to unsubscribe), and callers may still hold
    // a reference. Retired instances are kept until the process ends.
    void Destroy() override {
        if (m_Instance != this) return;
        m_Instance = nullptr;
        m_NextRetired = m_Retired;
        m_Retired = this;
    }

protected:
    Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

private:
    // Plain pointers on purpose: services live for the whole run, and freeing them from static
    // destructors at exit would race other services' teardown.
    static inline T* m_Instance = nullptr;
    static inline Singleton* m_Retired = nullptr;
    Singleton* m_NextRetired = nullptr;
    bool m_IsInited = false;
};

}  // namespace ws
