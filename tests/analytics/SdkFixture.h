#pragma once
// The engine booted headless on a manual clock with a fresh data folder, one empty scene, and the
// analytics services replaced by fakes the test can script and read.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "analytics/RemoteConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/sdk/FakeAnalyticsService.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/Settings.h"
#include "engine/threading/MainThreadDispatcher.h"
#include "framework/EventManager.h"
#include "support/FailureLog.h"

namespace ws::test {

class SdkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (RemoteConfig::CheckInstance()) RemoteConfig::Instance().Destroy();
        char tmpl[] = "/tmp/ws-sdk-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_Dir = tmpl;
        engine::Sdk::SetAnalyticsMaker([this](engine::AnalyticsServiceId id) {
            auto fake = std::make_unique<engine::FakeAnalyticsService>(engine::Sdk::AnalyticsServiceName(id));
            ScriptService(id, *fake);
            m_Fakes[id] = fake.get();
            return fake;
        });
        engine::RuntimeOptions o;
        o.dataDir = (m_Dir / "data").string();
        o.assetsDir = WS_ASSETS_DIR;
        o.logToFile = false;
        o.display = engine::DisplayMode::Headless;
        m_Runtime = std::make_unique<engine::Runtime>(o);
        EventManager::Instance().RemoveAllEvent();
        Engine().Scenes().RegisterScene("Main", [](engine::Scene&) {});
        ASSERT_TRUE(Engine().Scenes().LoadScene("Main"));
        Frame();
    }
    void TearDown() override {
        m_Runtime.reset();
        // The runtime's way out shuts the dispatcher; the next test in this program posts to it.
        engine::MainThreadDispatcher::Instance().SetMainThread();
        // The primary analytics service starts the remote configuration, a process-wide singleton.
        if (RemoteConfig::CheckInstance()) RemoteConfig::Instance().Destroy();
        m_Fakes.clear();
        engine::Sdk::SetAnalyticsMaker(nullptr);
        engine::Settings::Reset();
        EventManager::Instance().RemoveAllEvent();
        std::filesystem::remove_all(m_Dir);
    }
    // Called for each fake as it is made, before its back-end starts it.
    virtual void ScriptService(engine::AnalyticsServiceId, engine::FakeAnalyticsService&) {}

    engine::Engine& Engine() { return m_Runtime->GetEngine(); }
    void Frame() { Engine().Step(1.0 / 60); }
    void Step(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) Frame();
    }
    engine::FakeAnalyticsService& Fake(engine::AnalyticsServiceId id) { return *m_Fakes.at(id); }

    std::filesystem::path m_Dir;
    std::unique_ptr<engine::Runtime> m_Runtime;
    std::map<engine::AnalyticsServiceId, engine::FakeAnalyticsService*> m_Fakes;
};

}  // namespace ws::test
