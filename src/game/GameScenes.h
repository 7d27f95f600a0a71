#pragma once
// The game's scenes and the app objects that outlive them.
//
//   EnsureAppObjects();                       // GameManager, DataManager, ... (once per run)
//   RegisterGameScenes(engine.Scenes());      // "Loading", "Home", "GameScene"
//   engine.Scenes().LoadScene(SceneName::Loading);
namespace engine {
class SceneManager;
class Scene;
}  // namespace engine

namespace ws {

// Creates the persistent start-up objects (GameManager, AudioManager, DataManager, EffectLayerManager,
// SqliteManager) when they do not exist yet. The loading scene calls it too, so any scene can be the first
// one.
void EnsureAppObjects();
// Registers the builders of every game scene and of the dialogs this module owns.
void RegisterGameScenes(engine::SceneManager& scenes);

// Scene builders (each beside its controller).
void BuildLoadingScene(engine::Scene& scene);
void BuildHomeScene(engine::Scene& scene);

}  // namespace ws
