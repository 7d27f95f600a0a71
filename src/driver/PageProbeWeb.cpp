// The browser build's window into the game for the page's test (tests/web): what screen is up, where
// the home screen's play button is, and for the level on screen its answers with the screen centres
// of their first and last cells. The test plays with the page's own pointer events from these.
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "driver/AutoPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "player/PlayerDataModule.h"
#include "puzzle/GameScene.h"

namespace {
nlohmann::json Point(engine::Vec2 p) {
    return nlohmann::json::array({p.x, p.y});
}
}  // namespace

// JSON, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* wordseek_probe() {
    static std::string text;
    nlohmann::json j;
    engine::Engine* engine = engine::Engine::Instance();
    if (engine) {
        engine::Scene& scene = engine->Scenes().ActiveScene();
        j["scene"] = scene.Name();
        engine::GameObject* play = scene.FindByName("LevelBtn");
        auto* rt = play && play->ActiveInHierarchy() ? play->TransformAs<engine::RectTransform>() : nullptr;
        if (rt) j["play"] = Point(rt->LocalToScreen(rt->Rect().Center()));
    }
    if (ws::GameScene* level = ws::AutoPlayer::Scene()) {
        j["playable"] = ws::AutoPlayer::Playable();
        j["level"] = ws::PlayerDataModule::Instance().CurrentLevel();
        j["found"] = level->FoundAnswers();
        nlohmann::json answers = nlohmann::json::array();
        for (const auto& [word, data] : level->Level().AllAnswerDataDic) {
            if (data.LetterDatas.empty()) continue;
            auto a = ws::AutoPlayer::CellCentre(data.LetterDatas.front());
            auto b = ws::AutoPlayer::CellCentre(data.LetterDatas.back());
            if (a && b) answers.push_back({{"word", word}, {"from", Point(*a)}, {"to", Point(*b)}});
        }
        j["answers"] = answers;
    }
    text = j.dump();
    return text.c_str();
}
