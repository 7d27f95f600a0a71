#pragma once
// Performs every scene change and the clean-up after it. A change refuses a second one until 0.5 s
// after the new scene is up; asking for the scene that is already current does nothing.
//
//   GameSceneManager::Instance().LoadScene(SceneName::Home, [] { ... });  // after the new scene is up
//
// GameManager::DirecToHome / DirectToGame are these calls; screens in modules below the app's own
// (the level screen) may make them here directly. The change runs as a routine on the host component
// (GameManager's, which survives the scene it replaces); without a live host a request is logged and
// dropped.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "framework/Singleton.h"

namespace engine {
class Component;
}  // namespace engine

namespace ws {

class GameSceneManager : public Singleton<GameSceneManager> {
public:
    static constexpr float kGuardSeconds = 0.5f;

    // Ignored while a change runs or when `SceneName` is the scene last asked for.
    void LoadScene(const std::string& SceneName, std::function<void()> Callback);
    // True from the request until 0.5 s of game time after the new scene is up.
    bool IsLoadScene() const { return m_IsLoadScene; }
    // The scene last asked for; empty before the first change.
    const std::string& GetCurrentSceneName() const { return currentSceneName; }

    // The component whose object runs the change routine (it must survive scene changes).
    void SetHost(engine::Component* host);
    // Clean-up that layers above this one add after every load (the effect layers); runs after the
    // tweens were cleared and the dialogs closed.
    std::function<void()> SceneChangedHook;

    // The distance a touch must move before it counts as a drag: a fiftieth of the screen height.
    static int DragThresholdFor(int screenHeight) { return screenHeight / 50; }

private:
    engine::Routine SyncLoadScene(std::string sceneName, std::string previous,
                                  std::function<void()> callback);
    // Right after the new scene's objects woke and before any of them starts: tweens, dialogs, layers.
    void CleanUpAfterLoad();

    engine::Handle<engine::Component> m_Host;
    bool m_IsLoadScene = false;
    std::string currentSceneName;
};

}  // namespace ws
