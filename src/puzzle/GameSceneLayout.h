#pragma once
// The level-play screen's objects on the 1080 x 1920 reference: the theme background behind
// everything; the top bar (close, dictionary, coin counter, level caption and theme title); the play
// area (word preview, the rounded grid panel with its turnable grid of cells and capsules, the answer
// board); and the bottom bar (bonus words, shuffle and the three props). Builds the scene that
// GameScene controls and wires its fields.
#include <string>

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace ws {

class GameSceneLayout {
public:
    static constexpr const char* kSceneName = "GameScene";

    // Fills a fresh scene with the screen.
    static void Build(engine::Scene& scene);
    // Registers the scene under kSceneName.
    static void Register(engine::SceneManager& scenes);

    // The theme of a level index: the background picture's path and the skin number of the buttons.
    struct Theme {
        std::string background = "Textures/bg/meadow.png";
        int skin = 1;
    };
    static Theme ThemeFor(int levelIndex);
};

}  // namespace ws
