#include "engine/core/SceneManager.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

SceneManager::SceneManager()
    : m_Active(new Scene("Untitled", true)),
      m_Persistent(new Scene("DontDestroyOnLoad", true)),
      m_Staging(new Scene("Staging", false)) {}

SceneManager::~SceneManager() {
    UnloadAll();
}

void SceneManager::UnloadAll() {
    m_Pending.clear();
    m_Active->Unload();
    m_Persistent->Unload();
    m_Staging->Unload();
}

void SceneManager::RegisterScene(std::string name, Builder builder) {
    m_Builders[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) const {
    return m_Builders.count(name) != 0;
}

AsyncOperation SceneManager::LoadSceneAsync(const std::string& name) {
    AsyncOperation op;
    if (!HasScene(name)) {
        Log::Error("scene", "cannot load scene \"" + name + "\": no such scene is registered");
        op.Fail();
        return op;
    }
    m_Pending.push_back({name, op, Time::FrameCount()});
    return op;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("scene", "cannot load scene \"" + name + "\": no such scene is registered");
        return false;
    }
    Engine* engine = Engine::Instance();
    if (engine && engine->InFrame()) {
        // Tearing the scene down under a running hook would free the caller; do it next frame.
        Log::Warning("scene", "LoadScene(\"" + name + "\") inside a frame runs on the next frame");
        LoadSceneAsync(name);
        return true;
    }
    return Replace(name);
}

void SceneManager::ActivatePending() {
    if (m_Pending.empty() || m_Pending.front().requestFrame >= Time::FrameCount()) return;
    Pending p = std::move(m_Pending.front());
    m_Pending.erase(m_Pending.begin());
    if (Replace(p.name))
        p.operation.Complete();
    else
        p.operation.Fail();
}

bool SceneManager::Replace(const std::string& name) {
    m_Active->Unload();
    // The new scene is active (new roots go there) but not loaded while its builder runs, so nothing
    // wakes before the whole scene exists.
    m_Active.reset(new Scene(name, false));
    Builder builder = m_Builders[name];  // a copy: the builder may register scenes
    std::string failure;
    try {
        if (builder) builder(*m_Active);
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "an unknown exception";
    }
    if (!failure.empty()) {
        // Half a screen is worse than none: what the builder made goes, unwoken, and an empty scene
        // stands in; the caller hears of the failure and may load another.
        Log::Error("scene", "scene \"" + name + "\" not shown: its builder threw " + failure);
        m_Active->Unload();
        m_Active.reset(new Scene(name, false));
        m_Active->Load();
        return false;
    }
    Scene* scene = m_Active.get();
    scene->Load();
    Log::Info("scene", "scene \"" + name + "\" loaded");
    auto callbacks = m_Loaded;  // callbacks may add or remove callbacks
    for (auto& [id, cb] : callbacks) {
        if (scene != m_Active.get()) break;
        try {
            cb(*scene);
        } catch (const std::exception& e) {
            Log::Error("scene", std::string("a SceneLoaded callback threw: ") + e.what());
        } catch (...) {
            Log::Error("scene", "a SceneLoaded callback threw");
        }
    }
    return true;
}

int SceneManager::AddSceneLoaded(LoadedCallback callback) {
    int id = m_NextCallbackId++;
    m_Loaded.emplace_back(id, std::move(callback));
    return id;
}

void SceneManager::RemoveSceneLoaded(int id) {
    std::erase_if(m_Loaded, [id](const auto& p) { return p.first == id; });
}

}  // namespace engine
