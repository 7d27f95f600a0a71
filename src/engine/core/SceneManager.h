#pragma once
// SceneManager (owned by the Engine): named scenes built by registered builder functions, one active
// scene at a time, plus a persistent scene for objects kept with GameObject::DontDestroyOnLoad.
//
// Thread safety: main thread only.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine {

class Scene;
class GameObject;

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    using LoadedCallback = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    // Registers (or replaces) the builder that fills a fresh scene of this name.
    void RegisterScene(std::string name, Builder builder);
    bool HasScene(const std::string& name) const;
    // Replaces the active scene at the start of a later frame: the old scene's objects are destroyed
    // (except DontDestroyOnLoad ones), the builder fills the new one, its objects wake, SceneLoaded
    // callbacks run, then the operation is done. Unknown name: logged, returns a failed operation. A
    // builder that throws is logged; what it built is destroyed unwoken, an empty scene of that name
    // stands in, no SceneLoaded callback runs and the operation fails.
    AsyncOperation LoadSceneAsync(const std::string& name);
    // The same, at once; for start-up only (false when the name is unknown or the builder threw).
    // Inside a frame it falls back to LoadSceneAsync.
    bool LoadScene(const std::string& name);

    // The scene new root objects go into.
    Scene& ActiveScene() { return *m_Active; }
    // The scene that holds DontDestroyOnLoad objects ("DontDestroyOnLoad").
    Scene& PersistentScene() { return *m_Persistent; }

    // Adds a callback run after every scene load; returns an id for RemoveSceneLoaded.
    int AddSceneLoaded(LoadedCallback callback);
    void RemoveSceneLoaded(int id);

private:
    friend class Engine;
    friend class GameObject;
    friend class Templates;
    struct Pending {
        std::string name;
        AsyncOperation operation;
        int64_t requestFrame;
    };
    // Called by the engine at the start of a frame.
    void ActivatePending();
    bool Replace(const std::string& name);
    // Holds template trees while their builder runs (never loaded, so nothing wakes there).
    Scene& StagingScene() { return *m_Staging; }
    void UnloadAll();

    std::unordered_map<std::string, Builder> m_Builders;
    std::unique_ptr<Scene> m_Active;
    std::unique_ptr<Scene> m_Persistent;
    std::unique_ptr<Scene> m_Staging;
    std::vector<Pending> m_Pending;
    std::vector<std::pair<int, LoadedCallback>> m_Loaded;
    int m_NextCallbackId = 1;
};

}  // namespace engine
