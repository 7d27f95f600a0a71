#pragma once
// The whole game booted headless on a manual clock from a data folder of its own, played through the
// auto-player's pointer input. Restart() destroys the runtime and starts a new one on the same folder,
// as a killed and relaunched app would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driver/AutoPlayer.h"
#include "engine/backend/Backend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Runtime.h"
#include "engine/sdk/FakeAnalyticsService.h"
#include "engine/sdk/Sdk.h"
#include "engine/threading/MainThreadDispatcher.h"
#include "framework/EventManager.h"
#include "framework/GameSceneManager.h"
#include "framework/SceneName.h"
#include "game/GameManager.h"
#include "game/GameScenes.h"
#include "player/PlayerDataModule.h"
#include "puzzle/DataManager.h"
#include "puzzle/GameScene.h"
#include "puzzle/GameSceneLayout.h"
#include "puzzle/LineSpace.h"
#include "support/FailureLog.h"

namespace scenario {

namespace fs = std::filesystem;

class GameTest : public ::testing::Test {
public:
    void SetUp() override {
        char tmpl[] = "/tmp/ws-scenario-XXXXXX";
        m_Dir = mkdtemp(tmpl);
        Start();
    }
    void TearDown() override {
        Stop();
        if (!m_Dir.empty()) fs::remove_all(m_Dir);
    }

    // Boots the game on the data folder and plays on to the first playable level.
    void Start() {
        engine::AppLifecycle::Reset();
        engine::Random::Seed(11);
        // The analytics services keep what they are sent, for the tests to read.
        engine::Sdk::SetAnalyticsMaker([this](engine::AnalyticsServiceId id) {
            auto fake = std::make_unique<engine::FakeAnalyticsService>(engine::Sdk::AnalyticsServiceName(id));
            m_Analytics[id] = fake.get();
            return fake;
        });
        engine::RuntimeOptions o;
        o.dataDir = (m_Dir / "data").string();
        o.assetsDir = WS_ASSETS_DIR;
        o.logToFile = false;
        o.display = engine::DisplayMode::Headless;
        m_Runtime = std::make_unique<engine::Runtime>(o);
        ASSERT_NE(m_Runtime->GetBackend(), nullptr);
        Boot();
        m_Player = std::make_unique<ws::AutoPlayer>(Engine(), *m_Runtime->GetBackend());
        m_Player->SetEnterGame([] {
            if (ws::GameManager* game = ws::GameManager::Instance()) game->DirectToGame();
        });
        ASSERT_TRUE(m_Player->EnterGame()) << "no playable level after start-up";
    }
    // Everything of this run goes, process-wide services included; the data folder stays.
    void Stop() {
        m_Player.reset();
        m_Runtime.reset();
        // The runtime's way out shuts the dispatcher; the next test in this program posts to it.
        engine::MainThreadDispatcher::Instance().SetMainThread();
        m_Analytics.clear();
        engine::Sdk::SetAnalyticsMaker(nullptr);
        if (ws::GameSceneManager::CheckInstance()) ws::GameSceneManager::Instance().Destroy();
        if (ws::PlayerDataModule::CheckInstance()) ws::PlayerDataModule::Instance().Destroy();
        ws::EventManager::Instance().RemoveAllEvent();
        engine::Platform::SetCurrent(nullptr);
        engine::AppLifecycle::Reset();
    }
    void Restart() {
        Stop();
        Start();
    }

    engine::Engine& Engine() { return m_Runtime->GetEngine(); }
    ws::AutoPlayer& Player() { return *m_Player; }
    ws::GameScene& Scene() { return *ws::GameScene::Instance(); }
    engine::Backend& Backend() { return *m_Runtime->GetBackend(); }

    // The first and last cell of an answer of the current level.
    std::pair<engine::Int2, engine::Int2> Ends(const std::string& word) {
        const ws::AnswerData* a = Scene().Level().AllAnswerDataDic.Find(word);
        EXPECT_NE(a, nullptr) << word;
        if (!a) return {};
        return {a->LetterDatas.front(), a->LetterDatas.back()};
    }
    // Drags an answer of the current level from its first cell to its last.
    void DragAnswer(const std::string& word) {
        auto [from, to] = Ends(word);
        ASSERT_TRUE(Player().WaitFor(ws::AutoPlayer::Playable, 5));
        ASSERT_TRUE(Player().DragCells(from, to)) << word;
    }
    // A one-letter drag: leaves the cell and comes back before letting go (a press that lets go
    // without moving is a tap, which waits for a second one).
    void DragOnTheSpot(engine::Int2 cell) {
        auto centre = ws::AutoPlayer::CellCentre(cell);
        ASSERT_TRUE(centre.has_value());
        Player().PointerDown(*centre);
        Player().StepFrame();
        Player().PointerMove(*centre + engine::Vec2{30, 0});
        Player().StepFrame();
        Player().PointerMove(*centre);
        Player().StepFrame();
        Player().PointerUp(*centre);
        Player().StepFrame();
    }
    // The first parameter of each report of `event` that the engine's analytics service was sent.
    std::vector<std::string> Sent(const std::string& event) {
        std::vector<std::string> out;
        auto it = m_Analytics.find(engine::AnalyticsServiceId::Engine);
        if (it == m_Analytics.end()) return out;
        for (const engine::AnalyticsRecord& r : it->second->records)
            if (r.name == event)
                out.push_back(r.fields.empty() ? std::string()
                                               : engine::AnalyticsValueText(r.fields[0].second));
        return out;
    }
    std::vector<std::string> Answers() {
        std::vector<std::string> out;
        for (const auto& [word, data] : Scene().Level().AllAnswerDataDic) out.push_back(word);
        return out;
    }

protected:
    // Start-up as the app does it: loading, then home, then the play button's way into the level.
    void Boot() {
        m_Scenes.clear();
        Engine().Scenes().AddSceneLoaded([this](engine::Scene& scene) { m_Scenes.push_back(scene.Name()); });
        ws::RegisterGameScenes(Engine().Scenes());
        ws::EnsureAppObjects();
        ASSERT_TRUE(Engine().Scenes().LoadScene(ws::SceneName::Loading));
    }

    fs::path m_Dir;
    std::unique_ptr<engine::Runtime> m_Runtime;
    std::unique_ptr<ws::AutoPlayer> m_Player;
    std::vector<std::string> m_Scenes;  // names of the scenes loaded, in order
    std::map<engine::AnalyticsServiceId, engine::FakeAnalyticsService*> m_Analytics;
};

}  // namespace scenario
