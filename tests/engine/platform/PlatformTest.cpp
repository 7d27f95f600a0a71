#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

mode_t ModeOf(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
}

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        char tmpl[] = "/tmp/ws-paths-XXXXXX";
        root = mkdtemp(tmpl);
        savedHome = getenv("HOME") ? getenv("HOME") : "";
        savedXdg = getenv("XDG_DATA_HOME");
        if (savedXdg) xdg = savedXdg;
    }
    void TearDown() override {
        setenv("HOME", savedHome.c_str(), 1);
        if (savedXdg)
            setenv("XDG_DATA_HOME", xdg.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        Paths::SetDataDir("");
        Log::SetFile("");
        fs::remove_all(root);
    }
    fs::path root;
    std::string savedHome, xdg;
    const char* savedXdg = nullptr;
};

TEST_F(PathsTest, DefaultDataDirFollowsXdgRules) {
    struct Case {
        const char* xdg;  // null = unset
        std::string expected;
    } cases[] = {
        {"/data/xdg", "/data/xdg/wordseek"},
        {"relative/xdg", "/home/player/.local/share/wordseek"},  // relative values are ignored
        {"", "/home/player/.local/share/wordseek"},
        {nullptr, "/home/player/.local/share/wordseek"},
    };
    setenv("HOME", "/home/player", 1);
    for (const auto& c : cases) {
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(Paths::DefaultDataDir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST_F(PathsTest, DataDirIsCreatedOwnerOnly) {
    setenv("XDG_DATA_HOME", (root / "share").c_str(), 1);
    std::string dir = Paths::DataDir();
    EXPECT_EQ(dir, (root / "share" / "wordseek").string());
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(ModeOf(dir), 0700u);
    EXPECT_EQ(ModeOf(root / "share"), 0700u);  // missing parents too
    EXPECT_EQ(Paths::DataPath("prefs.db"), dir + "/prefs.db");
}

TEST_F(PathsTest, OverrideWinsAndLooseFolderIsTightened) {
    fs::path dir = root / "custom";
    fs::create_directory(dir);
    ::chmod(dir.c_str(), 0755);
    Paths::SetDataDir(dir.string());
    EXPECT_EQ(Paths::DataDir(), dir.string());
    EXPECT_EQ(ModeOf(dir), 0700u);
}

TEST_F(PathsTest, FileInTheWayGivesNoDataDir) {
    std::ofstream(root / "blocked") << "x";
    Paths::SetDataDir((root / "blocked").string());
    EXPECT_EQ(Paths::DataDir(), "");
    EXPECT_EQ(Paths::DataPath("prefs.db"), "");
    Paths::SetDataDir((root / "blocked" / "below").string());
    EXPECT_EQ(Paths::DataDir(), "");
}

TEST_F(PathsTest, LogFileGoesToDataDir) {
    Paths::SetDataDir((root / "d").string());
    ASSERT_TRUE(Paths::StartLogFile());
    Log::Info("test", "hello log file");
    Log::SetFile("");
    std::ifstream in(root / "d" / "engine.log");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("test: hello log file"), std::string::npos);
}

TEST_F(PathsTest, AssetsDirPrefersAppSettingThenEnvironment) {
    Paths::SetAssetsDir("");
    setenv("WS_ASSETS_DIR", "/opt/ws/assets", 1);
    EXPECT_EQ(Paths::AssetsDir(), "/opt/ws/assets");
    Paths::SetAssetsDir("/app/assets");
    EXPECT_EQ(Paths::AssetsDir(), "/app/assets");
    Paths::SetAssetsDir("");
    unsetenv("WS_ASSETS_DIR");
    EXPECT_EQ(fs::path(Paths::AssetsDir()).filename(), "assets");
}

class RecordingPlatform : public DesktopPlatform {
public:
    bool OpenURL(const std::string& url) override {
        opened = url;
        return true;
    }
    std::string opened;
};

TEST(Platform, DesktopStandInAndReplacement) {
    Log::SetQuiet(true);
    Platform::SetCurrent(nullptr);
    Platform& desktop = Platform::Current();
    std::vector<std::string> launched;
    dynamic_cast<DesktopPlatform&>(desktop).SetLauncher([&](const std::vector<std::string>& argv) {
        launched = argv;
        return true;
    });
    EXPECT_FALSE(desktop.HasVibrator());
    desktop.Vibrate(30);
    EXPECT_TRUE(desktop.IsInternetReachable());
    EXPECT_FALSE(desktop.OpenURL(""));
    EXPECT_TRUE(desktop.OpenURL("https://example.org/terms"));
    EXPECT_EQ(launched, (std::vector<std::string>{"xdg-open", "https://example.org/terms"}));
    EXPECT_EQ(desktop.ProductName(), "Wordseek");
    EXPECT_FALSE(desktop.AppVersion().empty());
    EXPECT_FALSE(desktop.DeviceModel().empty());
    EXPECT_FALSE(desktop.QuitRequested());
    desktop.Quit();
    EXPECT_TRUE(desktop.QuitRequested());

    auto recording = std::make_unique<RecordingPlatform>();
    RecordingPlatform* raw = recording.get();
    Platform::SetCurrent(std::move(recording));
    Platform::Current().OpenURL("https://example.org/privacy");
    EXPECT_EQ(raw->opened, "https://example.org/privacy");

    Platform::SetCurrent(nullptr);
    EXPECT_FALSE(Platform::Current().QuitRequested());  // a fresh stand-in
}

}  // namespace
}  // namespace engine
