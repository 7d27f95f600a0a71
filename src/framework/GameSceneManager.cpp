/*
 * Runs a scene change as a coroutine on the host: LoadScene claims the change, SyncLoadScene waits
 * for the load, and a one-time hook cleans up in between. The busy flag and the current name are
 * set before the coroutine starts and settled by it at the end.
 */
#include "framework/GameSceneManager.h"

#include <memory>
#include <utility>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Screen.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"

namespace ws {

void GameSceneManager::LoadScene(const std::string& SceneName, std::function<void()> Callback) {
    // A request turned away here or below never runs its Callback.
    if (m_IsLoadScene || SceneName == currentSceneName) return;
    engine::Component* host = m_Host.Get();
    if (!host || !host->IsActiveAndEnabled() || !engine::Engine::Instance()) {
        engine::Log::Error("GameSceneManager", "no host to run the change to \"" + SceneName + "\"");
        return;
    }
    // The old name is kept so that a failed load can put it back.
    std::string previous = std::exchange(currentSceneName, SceneName);
    m_IsLoadScene = true;
    host->StartCoroutine(SyncLoadScene(SceneName, std::move(previous), std::move(Callback)));
}

void GameSceneManager::SetHost(engine::Component* host) {
    m_Host = engine::Handle<engine::Component>(host);
}

void GameSceneManager::CleanUpAfterLoad() {
    engine::TweenManager::Instance().KillAll();
    if (SceneChangedHook) SceneChangedHook();
    // Whole-number division: a height of 1920 gives a threshold of 38 pixels.
    engine::EventSystem::Instance().SetPixelDragThreshold(DragThresholdFor(engine::Screen::Height()));
}

engine::Routine GameSceneManager::SyncLoadScene(std::string sceneName, std::string previous,
                                                std::function<void()> callback) {
    engine::SceneManager& scenes = engine::Engine::Instance()->Scenes();
    // The clean-up hooks onto the load itself, so tweens the new scene starts in its first Start
    // survive it.
    auto hook = std::make_shared<int>(0);
    *hook = scenes.AddSceneLoaded([this, hook](engine::Scene&) {
        // The id is known only after AddSceneLoaded returns, hence the shared int. Removing itself
        // limits the hook to one load.
        if (engine::Engine* e = engine::Engine::Instance()) e->Scenes().RemoveSceneLoaded(*hook);
        CleanUpAfterLoad();
    });
    engine::AsyncOperation load = scenes.LoadSceneAsync(sceneName);
    co_await load;
    if (load.Failed()) {
        // Left registered, the hook would also run at the next load.
        scenes.RemoveSceneLoaded(*hook);
        engine::Log::Error("GameSceneManager", "scene \"" + sceneName + "\" could not be loaded");
        // Without this, asking for the failed scene again would be refused as already current.
        currentSceneName = std::move(previous);
        m_IsLoadScene = false;
        co_return;
    }
    co_await engine::WaitForEndOfFrame();
    // The busy flag is still set, so a LoadScene call made inside the callback is ignored.
    if (callback) callback();
    co_await engine::WaitForSeconds(kGuardSeconds);
    m_IsLoadScene = false;
}

}  // namespace ws
