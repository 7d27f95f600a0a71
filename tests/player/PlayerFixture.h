#pragma once
// A fresh preference store, event bus and player data for every test, a manual clock, a record of what
// was published and a capture of the log.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/EventManager.h"
#include "player/PlayerDataModule.h"
#include "player/PrefsUtil.h"

namespace ws::test {

// 2024-03-13 12:00:00 UTC.
constexpr int64_t kNoonMarch13 = 1710331200;
constexpr int64_t kDay = 86400;

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/ws_player_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_Dir = tmpl;
        ASSERT_TRUE(engine::PlayerPrefs::Open(m_Dir + "/prefs.db"));
        engine::Paths::SetAssetsDir(WS_ASSETS_DIR);
        engine::Random::Seed(7);
        EventManager::Instance().RemoveAllEvent();
    }
    void TearDown() override {
        if (PlayerDataModule::CheckInstance()) PlayerDataModule::Instance().Destroy();
        EventManager::Instance().RemoveAllEvent();
        PrefsUtil::ForgetUnsaved();
        engine::PlayerPrefs::Close();
        engine::Paths::SetAssetsDir("");
        EXPECT_EQ(m_Log.Problems(), std::vector<std::string>{}) << "warnings or errors nobody checked";
        std::filesystem::remove_all(m_Dir);
    }

    // The player data, created on first use with the manual clock.
    PlayerDataModule& Data() {
        PlayerDataModule& d = PlayerDataModule::Instance();
        d.SetClock([this] { return m_Now; });
        return d;
    }

    // Counts publications of `eventName` and keeps their values.
    void Listen(const char* eventName) {
        EventManager::Instance().RegisterEvent(
            eventName, EventDelegateCallback::Bind(
                           this, [this](const EventInfo& info) { m_Events[info.Name].push_back(info.Value); },
                           uintptr_t(m_Slot++)));
    }
    size_t Published(const std::string& eventName) { return m_Events[eventName].size(); }
    const std::vector<std::any>& Values(const std::string& eventName) { return m_Events[eventName]; }

    // A test that provokes a warning or an error takes the line it expects (m_Log.Take("...")); any
    // other one fails the test.
    engine::LogCapture m_Log;

    std::string m_Dir;
    int64_t m_Now = kNoonMarch13;
    std::map<std::string, std::vector<std::any>> m_Events;
    int m_Slot = 1;
};

}  // namespace ws::test
