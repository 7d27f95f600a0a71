#pragma once
// The loading scene's controller: starts the start-up work (themes, effect layers, cash table, server
// login, level list) and fills its bar over 2 s, then goes home. Neither the login nor the level
// list is waited for.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace ws {

class LoadingController : public engine::Component {
public:
    static constexpr float kFillSeconds = 2;
    static constexpr const char* kLevelListPath = "Level/level_data";

    // Set by the scene's template.
    engine::Handle<engine::Slider> LoadingSlider;
    engine::Handle<engine::Text> m_PercentText;
    engine::Handle<engine::Text> m_Caption;  // breathes while the bar fills

protected:
    void Start() override;

private:
    engine::Routine Loading();
    // Runs on the persistent GameManager when there is one, so a slow read outlives this scene.
    static engine::Routine LoadLevelList();

public:
    // Reads the level list at once into DataManager (a screen opened without the loading scene);
    // false (logged) when there is no DataManager or no list.
    static bool LoadLevelListNow();
    void SetProgress(float value);
    static void InitCashConfig();

    float m_Timer = 0;
};

}  // namespace ws
