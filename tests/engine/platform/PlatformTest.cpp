/*
 * Tests how the data folder is chosen, vetted and created, where the log and assets go, and how
 * the current platform object is replaced. Most tests work on real files below a fresh temporary
 * folder, and the fixture puts back the environment variables and path settings it guards so that
 * one test does not steer the next. The fixture also fails a test that leaves a captured warning
 * or error unclaimed. Tests that provoke messages therefore end by taking them and checking their
 * number, which also shows that nothing was reported too often.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Follows links, as stat does, and keeps only the nine permission bits; set-id and sticky bits
// must be checked separately.
mode_t ModeOf(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
}

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name into this buffer, so it has to be a writable array and not
        // a pointer to a literal.
        char tmpl[] = "/tmp/ws-paths-XXXXXX";
        root = mkdtemp(tmpl);
        savedHome = getenv("HOME") ? getenv("HOME") : "";
        savedXdg = getenv("XDG_DATA_HOME");
        // The text is copied because a later setenv may invalidate the pointer from getenv. From
        // here on savedXdg only tells whether the variable was set at all, which an empty string
        // could not express.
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
        // Checked last, so that a warning raised by the resets above counts as well.
        EXPECT_EQ(m_Log.Problems(), std::vector<std::string>{}) << "warnings or errors nobody checked";
    }
    fs::path root;
    std::string savedHome, xdg;
    const char* savedXdg = nullptr;
    engine::LogCapture m_Log;  // a test that provokes a warning takes it: m_Log.Take("...")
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
    // A fixed HOME makes the fallback path the same on every machine.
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
    // Neither "share" nor "wordseek" exists yet, so DataDir has to make two levels, and both are
    // checked for mode 0700.
    setenv("XDG_DATA_HOME", (root / "share").c_str(), 1);
    std::string dir = Paths::DataDir();
    EXPECT_EQ(dir, (root / "share" / "wordseek").string());
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(ModeOf(dir), 0700u);
    EXPECT_EQ(ModeOf(root / "share"), 0700u);  // missing parents too
    EXPECT_EQ(Paths::DataPath("prefs.db"), dir + "/prefs.db");
}

// A folder the game did not make is used as it is or refused, never changed: refused when group or
// others may write to it or it belongs to someone else, whether named directly or through a link.
TEST_F(PathsTest, ExistingFolderIsUsedOnlyWhenPrivateAndOwnAndNeverChanged) {
    struct Case {
        const char* name;
        mode_t mode;
        bool viaLink;
        bool otherOwner;
        bool accepted;
    } cases[] = {
        {"own, private", 0700, false, false, true},
        {"own, private, through a link", 0700, true, false, true},
        {"readable by others", 0755, false, false, true},
        {"group may write", 0770, false, false, false},
        {"others may write", 0703, false, false, false},
        {"sticky and open to all", 01777, false, false, false},
        {"open to all, through a link", 01777, true, false, false},
        {"another user's", 0700, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without root this row is skipped, which is why the last count below depends on geteuid.
        if (c.otherOwner && geteuid() != 0) continue;  // only root can hand a folder to someone else
        fs::path target = root / "target";
        fs::remove_all(target);
        // Removes the link itself and not what it points to, so each row starts without leftovers
        // from the one before.
        fs::remove(root / "link");
        // The mode is set in a second step because the umask trims the mode a folder is created
        // with, while chmod applies the bits as given.
        fs::create_directory(target);
        ::chmod(target.c_str(), c.mode);
        if (c.otherOwner) {
            ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
        }
        fs::path given = target;
        if (c.viaLink) {
            fs::create_symlink(target, root / "link");
            given = root / "link";
        }
        Paths::SetDataDir(given.string());
        // The accepted path comes back as it was given: for a link that is the link's own path,
        // not the resolved target.
        EXPECT_EQ(Paths::DataDir(), c.accepted ? given.string() : "");
        EXPECT_EQ(ModeOf(target), c.mode & 0777) << "the folder's mode was changed";
        struct stat st {};
        ::stat(target.c_str(), &st);
        // ModeOf drops these bits, so they are compared here: a folder made with 01777 must still
        // show 01000.
        EXPECT_EQ(st.st_mode & 07000, c.mode & 07000);
    }
    // The counts follow the table: modes 0770 and 0703 are refused in one row each, 01777 in two,
    // once directly and once through the link.
    EXPECT_EQ(m_Log.Take("is open to others (mode 0770); playing without saving (chmod 700 it to use it)"),
              1u);
    EXPECT_EQ(m_Log.Take("is open to others (mode 0703)"), 1u);
    EXPECT_EQ(m_Log.Take("is open to others (mode 1777)"), 2u);
    EXPECT_EQ(m_Log.Take("/target belongs to another user; playing without saving"),
              geteuid() == 0 ? 1u : 0u);
}

// Files the game makes in its folder are never made through a link: a link planted in the folder
// cannot send the log, the device id or the preference store elsewhere.
TEST_F(PathsTest, FilesAreNotWrittenThroughLinks) {
    fs::path data = root / "data";
    Paths::SetDataDir(data.string());
    ASSERT_EQ(Paths::DataDir(), data.string());
    fs::path outside = root / "outside.txt";
    std::ofstream(outside) << "untouched\n";
    fs::create_symlink(outside, data / "engine.log");
    EXPECT_FALSE(Paths::StartLogFile());
    // Logged after the refused start on purpose: had the link been followed, this line would end
    // up in outside.txt and break the comparison below.
    Log::Info("test", "must not land outside");

    fs::create_symlink(outside, data / "device_id");
    // Both the final name and the temporary name are occupied by links. This one points to a file
    // that does not exist, so writing through it would create "planted", which the check below
    // would notice.
    fs::create_symlink(root / "planted", data / "device_id.tmp");
    std::string id = DesktopPlatform().DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_FALSE(fs::is_symlink(data / "device_id"));  // the link itself was replaced
    EXPECT_FALSE(fs::exists(root / "planted"));
    // A second platform object gives the same id, so the id was really stored although links were
    // in the way.
    EXPECT_EQ(DesktopPlatform().DeviceUniqueIdentifier(), id);

    std::ifstream in(outside);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all, "untouched\n");
    EXPECT_EQ(m_Log.Take("[error] paths: cannot open log file"), 1u);
}

TEST_F(PathsTest, FileInTheWayGivesNoDataDir) {
    // A plain file blocks the folder in two ways: first it is the requested path itself, then it
    // is the parent of the requested path. DataPath must then be empty as well, since joining onto
    // an empty folder would yield "/prefs.db" in the file system root.
    std::ofstream(root / "blocked") << "x";
    Paths::SetDataDir((root / "blocked").string());
    EXPECT_EQ(Paths::DataDir(), "");
    EXPECT_EQ(Paths::DataPath("prefs.db"), "");
    Paths::SetDataDir((root / "blocked" / "below").string());
    EXPECT_EQ(Paths::DataDir(), "");
    EXPECT_EQ(m_Log.Take("/blocked is not a folder; playing without saving"), 2u);
    EXPECT_EQ(m_Log.Take("/blocked/below: Not a directory"), 1u);
}

TEST_F(PathsTest, LogFileGoesToDataDir) {
    Paths::SetDataDir((root / "d").string());
    ASSERT_TRUE(Paths::StartLogFile());
    Log::Info("test", "hello log file");
    Log::SetFile("");
    std::ifstream in(root / "d" / "engine.log");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Looks for part of the text only, so anything else the log writes on the line does not
    // matter.
    EXPECT_NE(all.find("test: hello log file"), std::string::npos);
}

TEST_F(PathsTest, AssetsDirPrefersAppSettingThenEnvironment) {
    // Three stages build on each other: with no app setting the variable decides, then the app
    // setting wins while the variable is still set, and with neither a default path ending in
    // "assets" remains.
    Paths::SetAssetsDir("");
    setenv("WS_ASSETS_DIR", "/opt/ws/assets", 1);
    EXPECT_EQ(Paths::AssetsDir(), "/opt/ws/assets");
    Paths::SetAssetsDir("/app/assets");
    EXPECT_EQ(Paths::AssetsDir(), "/app/assets");
    Paths::SetAssetsDir("");
    unsetenv("WS_ASSETS_DIR");
    EXPECT_EQ(fs::path(Paths::AssetsDir()).filename(), "assets");
}

// Overrides OpenURL alone and inherits everything else, so a test can see which address reached
// the current platform without launching anything.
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
    // Platform takes over ownership in the next step, so the raw pointer is the only way left to
    // reach the recorder. It must not be used after the next SetCurrent.
    RecordingPlatform* raw = recording.get();
    Platform::SetCurrent(std::move(recording));
    Platform::Current().OpenURL("https://example.org/privacy");
    EXPECT_EQ(raw->opened, "https://example.org/privacy");

    Platform::SetCurrent(nullptr);
    EXPECT_FALSE(Platform::Current().QuitRequested());  // a fresh stand-in
}

}  // namespace
}  // namespace engine
