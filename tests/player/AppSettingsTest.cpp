// The installation's settings: packaged values, a data-folder file over them, the environment over both.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/platform/Paths.h"
#include "player/AppSettings.h"
#include "player/GameDefine.h"
#include "player/PlayerFixture.h"

namespace ws::test {
namespace {

// Gives each test the packaged values alone: an empty override from the environment and a data
// folder of its own, both put back afterwards.
class AppSettingsTest : public PlayerTest {
protected:
    // Reload comes last, once the folder and the environment are as the test wants them.
    void SetUp() override {
        PlayerTest::SetUp();
        m_OldDataDir = engine::Paths::DataDir();
        engine::Paths::SetDataDir(m_Dir);
        unsetenv("WS_PRIVACY_URL");
        unsetenv("WS_TERMS_URL");
        AppSettings::Reload();
    }
    void TearDown() override {
        unsetenv("WS_PRIVACY_URL");
        AppSettings::Reload();
        engine::Paths::SetDataDir(m_OldDataDir);
        PlayerTest::TearDown();
    }
    // The temporary stream closes at the end of its statement, so the file is complete before
    // Reload reads it.
    void WriteLocal(const std::string& json) {
        std::ofstream(m_Dir + "/settings.json") << json;
        AppSettings::Reload();
    }
    std::string m_OldDataDir;
};

TEST_F(AppSettingsTest, PackagedValuesAreOverriddenByTheDataFolderAndThenByTheEnvironment) {
    EXPECT_EQ(GameDefine::PrivacyUrl(), "https://wordseek.example.com/privacy.html");  // packaged
    EXPECT_EQ(AppSettings::Get("no_such_key", "fallback"), "fallback");

    WriteLocal(R"({"privacy_url": "https://pages.example.org/p", "count": 3})");
    EXPECT_EQ(GameDefine::PrivacyUrl(), "https://pages.example.org/p");
    EXPECT_EQ(GameDefine::TermsUrl(), "https://wordseek.example.com/terms.html");  // the rest stays packaged
    EXPECT_EQ(AppSettings::Get("count", "none"), "none");                          // not a text: skipped

    // No Reload follows, so the environment must be looked up when the value is asked for.
    setenv("WS_PRIVACY_URL", "https://env.example.net/privacy", 1);
    EXPECT_EQ(GameDefine::PrivacyUrl(), "https://env.example.net/privacy");
    // The warning comes once for the single load.
    EXPECT_EQ(m_Log.Take("settings.json: \"count\" is not a text; ignored"), 1u);
}

// The whole file is ignored with one message, and a lookup still finds the packaged value.
TEST_F(AppSettingsTest, ADamagedLocalFileLeavesThePackagedValues) {
    WriteLocal("{ not json");
    EXPECT_EQ(GameDefine::TermsUrl(), "https://wordseek.example.com/terms.html");
    EXPECT_EQ(m_Log.Take("settings.json is not a JSON object; ignored"), 1u);
}

}  // namespace
}  // namespace ws::test
