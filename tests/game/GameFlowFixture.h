#pragma once
// The game booted headless on a manual clock with a temporary data folder: the real scenes, the
// app objects and the player data, rebuilt for every test (and again by Restart, on the same data).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Runtime.h"
#include "engine/threading/MainThreadDispatcher.h"
#include "framework/EventManager.h"
#include "framework/GameSceneManager.h"
#include "game/GameScenes.h"
#include "player/PlayerDataModule.h"
#include "storage/SqliteManager.h"
#include "support/FailureLog.h"

namespace ws::test {

class GameFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/ws-flow-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_Dir = tmpl;
        engine::Random::Seed(7);
    }
    void TearDown() override {
        Shutdown();
        engine::Platform::SetCurrent(nullptr);  // a test may have asked the platform to quit
        std::error_code ec;
        std::filesystem::remove_all(m_Dir, ec);
    }

    // Starts the game's services and app objects; the first scene is left to the test.
    void Boot(int width = 540, int height = 960) {
        engine::AppLifecycle::Reset();
        engine::RuntimeOptions o;
        o.dataDir = m_Dir + "/data";
        o.assetsDir = WS_ASSETS_DIR;
        o.logToFile = false;
        o.display = engine::DisplayMode::Headless;
        o.width = width;
        o.height = height;
        m_Runtime = std::make_unique<engine::Runtime>(o);
        ASSERT_NE(m_Runtime->GetBackend(), nullptr);
        RegisterGameScenes(Engine().Scenes());
        EnsureAppObjects();
    }
    // Everything of this run goes; the data folder stays.
    void Shutdown() {
        // The database copy starts with the app objects and runs on a worker; the folder must outlive it.
        if (m_Runtime && SqliteManager::CheckInstance()) SqliteManager::Instance().ExtractTask().WaitFor(10);
        m_Runtime.reset();
        // The runtime's way out shuts the dispatcher; the next test in this program posts to it.
        engine::MainThreadDispatcher::Instance().SetMainThread();
        if (GameSceneManager::CheckInstance()) GameSceneManager::Instance().Destroy();
        if (PlayerDataModule::CheckInstance()) PlayerDataModule::Instance().Destroy();
        EventManager::Instance().RemoveAllEvent();
        engine::AppLifecycle::Reset();
    }
    void Restart() {
        Shutdown();
        Boot();
    }

    engine::Engine& Engine() { return m_Runtime->GetEngine(); }
    engine::Backend& Backend() { return *m_Runtime->GetBackend(); }
    std::string SceneName() { return Engine().Scenes().ActiveScene().Name(); }
    // Advances the manual clock in 60 Hz frames.
    void Step(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) Engine().Step(1.0 / 60);
    }
    static engine::GameObject* Find(const std::string& path) { return engine::GameObject::FindByPath(path); }

    std::string m_Dir;
    std::unique_ptr<engine::Runtime> m_Runtime;
};

}  // namespace ws::test
