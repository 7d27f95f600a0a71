#pragma once
// The names of the game's three scenes.
namespace ws {

struct SceneName {
    static constexpr const char* Loading = "Loading";
    static constexpr const char* Home = "Home";
    static constexpr const char* GameScene = "GameScene";
};

}  // namespace ws
