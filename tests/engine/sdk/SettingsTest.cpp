// The stand-ins' settings: packaged file, then the data folder's file, then the environment, then a
// test's Set; a file that is missing or of the wrong shape gives the defaults and one log line.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/sdk/Settings.h"

namespace engine {
namespace {

// Points both settings folders at a new temporary directory, so the tests see no files but their
// own.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/ws-settings-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_Dir = tmpl;
        std::filesystem::create_directories(m_Dir / "assets");
        Paths::SetAssetsDir((m_Dir / "assets").string());
        Paths::SetDataDir((m_Dir / "data").string());
        // Comes after the paths are set, so that the next read loads from the new folders.
        Settings::Reset();
    }
    void TearDown() override {
        // The environment belongs to the process; left set, it would override the files in later
        // tests.
        unsetenv("WS_ADS_LOCAL_FILL_RATE");
        Paths::SetAssetsDir("");
        Paths::SetDataDir("");
        Settings::Reset();
        std::filesystem::remove_all(m_Dir);
    }
    // Creates the parent folder, since SetUp makes assets but not data, and resets the settings so
    // that the next read picks up the new file.
    void Write(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((m_Dir / rel).parent_path());
        std::ofstream(m_Dir / rel) << text;
        Settings::Reset();
    }
    std::filesystem::path m_Dir;
};

// Gives keys values at different levels and checks that the strongest one wins for each.
TEST_F(SettingsTest, TheDataFolderTheEnvironmentAndSetOverrideThePackagedValues) {
    Write("assets/settings.json",
          R"({"ads_sdk_key": "packaged", "ads_local_fill_rate": "1.0", "ads_enable": "true",
                                      "ads_white_list": " a, b ,,", "ads_count": 3})");
    Write("data/settings.json", R"({"ads_sdk_key": "local"})");
    // The variable's name is the key in capitals behind WS_. It turns the packaged 1.0 into 0.25.
    setenv("WS_ADS_LOCAL_FILL_RATE", "0.25", 1);
    // Opened before the first read, because the files are loaded then and the line about ads_count
    // is logged at that point.
    LogCapture log;
    EXPECT_EQ(Settings::GetString("ads_sdk_key"), "local");
    EXPECT_DOUBLE_EQ(Settings::GetNumber("ads_local_fill_rate", 1), 0.25);
    EXPECT_TRUE(Settings::GetBool("ads_enable", false));
    // " a, b ,," loses the spaces around its items and the empty items at its end.
    EXPECT_EQ(Settings::GetList("ads_white_list"), (std::vector<std::string>{"a", "b"}));
    // The file holds the number 3, not a string, so the caller's default of 7 comes back.
    EXPECT_DOUBLE_EQ(Settings::GetNumber("ads_count", 7), 7);  // not a text: skipped
    EXPECT_EQ(Settings::GetString("ads_missing", "fallback"), "fallback");
    Settings::Set("ads_sdk_key", "set");
    EXPECT_EQ(Settings::GetString("ads_sdk_key"), "set");
    EXPECT_EQ(log.Take("settings.json: \"ads_count\" is not a text; ignored"), 1u);
    EXPECT_EQ(log.Problems(), std::vector<std::string>{});
}

TEST_F(SettingsTest, AMissingOrMisshapenFileGivesTheDefaultsAndOneLine) {
    struct Case {
        const char* text;  // null: no file
        const char* line;
    };
    const Case cases[] = {
        {nullptr, "settings.json is missing; using the defaults"},
        {"[1, 2]", "settings.json is not a JSON object; using the defaults"},
        {"{broken", "settings.json is not a JSON object; using the defaults"},
    };
    for (const Case& c : cases) {
        // Removed first, so that the null case really has no file left from an earlier pass.
        std::filesystem::remove(m_Dir / "assets/settings.json");
        if (c.text) Write("assets/settings.json", c.text);
        Settings::Reset();
        LogCapture log;
        EXPECT_EQ(Settings::GetString("ads_sdk_key", "default"), "default") << c.line;
        // A second read under the same capture: the count below stays at one, so the failed load
        // is not repeated for each key.
        EXPECT_DOUBLE_EQ(Settings::GetNumber("ads_local_fill_rate", 0.5), 0.5);
        EXPECT_EQ(log.Take(c.line), 1u) << c.line;
        EXPECT_EQ(log.Problems(), std::vector<std::string>{}) << c.line;
    }
}

}  // namespace
}  // namespace engine
