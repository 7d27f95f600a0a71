/*
 * Tests the desktop services: opening addresses, device model and ids, command-line options,
 * sharing, screen metrics, and how pause, back-key and quit events travel through engine frames.
 * Much of the state is static, so the fixture resets the data folder, offline default, current
 * platform and lifecycle after its tests, while the plain tests keep a log capture of their own
 * and check it at the end. Recording launchers and SDL's dummy video driver stand in for the real
 * desktop. Steps inside a test often build on the state left by earlier ones, so their order
 * matters.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/threading/MainThreadDispatcher.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

class TempDir : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/ws-platform-XXXXXX";
        root = mkdtemp(tmpl);
    }
    void TearDown() override {
        Paths::SetDataDir("");
        // A new platform takes its offline state from this default, so it is cleared before the
        // current platform is replaced.
        DesktopPlatform::SetOfflineByDefault(false);
        Platform::SetCurrent(nullptr);
        AppLifecycle::Reset();
        fs::remove_all(root);
        EXPECT_EQ(m_Log.Problems(), std::vector<std::string>{}) << "warnings or errors nobody checked";
    }
    fs::path root;
    engine::LogCapture m_Log;  // a test that provokes a warning takes it: m_Log.Take("...")
};

TEST(DesktopUrl, OnlyWebAndMailAddressesReachTheLauncherAsOneArgument) {
    LogCapture log;
    struct Case {
        std::string url;
        bool opens;
    } cases[] = {
        {"https://example.org/a?b=1&c=$(rm -rf ~)", true},  // a shell would run this; xdg-open sees text
        {"HTTP://example.org", true},
        {"mailto:help@example.org?subject=Hi there", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://", false},
        {"https://example.org/\nrm", false},
        {"", false},
    };
    DesktopPlatform desktop;
    std::vector<std::vector<std::string>> launched;
    desktop.SetLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    for (const auto& c : cases) {
        // Emptied for each row, so a refused address cannot pass or fail on what an earlier row
        // launched.
        launched.clear();
        EXPECT_EQ(desktop.OpenURL(c.url), c.opens) << c.url;
        if (c.opens)
            EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", c.url}})) << c.url;
        else
            EXPECT_TRUE(launched.empty()) << c.url;
    }
    desktop.SetLauncher([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(desktop.OpenURL("https://example.org"));  // a launcher that fails is reported
    // Six rows of the table are refused, and each gives one warning. The failing launcher adds
    // none: it shows only in the return value, as the empty problem list confirms.
    EXPECT_EQ(log.Take("[warning] platform: OpenURL refused \""), 6u);
    EXPECT_EQ(log.Problems(), std::vector<std::string>{});
}

// The model is the first line with its outer blanks removed. A blank line, an empty file and a
// missing file all fall back to "Desktop".
TEST_F(TempDir, DeviceModelComesFromTheFirmwareName) {
    struct Case {
        const char* content;  // null: no file
        std::string model;
    } cases[] = {
        {"  ThinkPad X1 Carbon \n2nd line\n", "ThinkPad X1 Carbon"},
        {"\n", "Desktop"},
        {"", "Desktop"},
        {nullptr, "Desktop"},
    };
    for (const auto& c : cases) {
        fs::path file = root / "product_name";
        fs::remove(file);
        if (c.content) std::ofstream(file) << c.content;
        EXPECT_EQ(DesktopPlatform::ReadDeviceModel(file.string()), c.model)
            << (c.content ? c.content : "none");
    }
}

TEST_F(TempDir, DeviceIdIsMadeOnceAndKeptOwnerOnly) {
    Paths::SetDataDir((root / "data").string());
    // Each call uses a new temporary platform object, so an id that stays the same has to come
    // from the file and not from a member of the object.
    std::string id = DesktopPlatform().DeviceUniqueIdentifier();
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    fs::path file = root / "data" / "device_id";
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(DesktopPlatform().DeviceUniqueIdentifier(), id);  // a later run reads it back

    // Opening the stream truncates the file, so the stored id is gone and only the damaged text
    // remains. The id that follows must differ from the old one and then survive a reread.
    std::ofstream(file) << "not-an-id\n";  // damaged: replaced, and the new one sticks
    std::string fresh = DesktopPlatform().DeviceUniqueIdentifier();
    EXPECT_EQ(fresh.size(), 32u);
    EXPECT_NE(fresh, id);
    EXPECT_EQ(DesktopPlatform().DeviceUniqueIdentifier(), fresh);

    std::ofstream(root / "blocked") << "x";  // no data folder: an id for this run only
    Paths::SetDataDir((root / "blocked").string());
    // Here one object is kept and asked twice: with no folder to store the id in, it has to
    // remember the id itself.
    DesktopPlatform noFolder;
    std::string session = noFolder.DeviceUniqueIdentifier();
    EXPECT_EQ(session.size(), 32u);
    EXPECT_EQ(noFolder.DeviceUniqueIdentifier(), session);
    EXPECT_EQ(m_Log.Take("/data/device_id is damaged; making a new one"), 1u);
    EXPECT_EQ(m_Log.Take("/blocked is not a folder; playing without saving"), 1u);
    EXPECT_EQ(m_Log.Take("[warning] platform: no data folder: the device id lasts for this run only"), 1u);
}

TEST(DesktopAdvertisingId, AnswersEmptyOnALaterFrame) {
    LogCapture log;
    auto& dispatcher = MainThreadDispatcher::Instance();
    // The dispatcher is shared by the whole process, so work queued by other tests is thrown away
    // first.
    dispatcher.Clear();
    DesktopPlatform desktop;
    int calls = 0;
    // The starting values differ from the expected ones, so the checks below pass only if the
    // callback really delivered an empty id and false.
    std::string gotId = "unset";
    bool tracking = true;
    EXPECT_FALSE(desktop.RequestAdvertisingIdentifier(nullptr));
    EXPECT_TRUE(desktop.RequestAdvertisingIdentifier(
        [&](const std::string& id, bool t, const std::string&) { ++calls, gotId = id, tracking = t; }));
    // The request returned true but the callback has not run yet: it waits for RunDue, so callers
    // never get their answer inside the request call. It captures locals by reference and must run
    // before this test returns.
    EXPECT_EQ(calls, 0);
    dispatcher.RunDue(1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(gotId, "");
    EXPECT_FALSE(tracking);
    EXPECT_EQ(log.Problems(), std::vector<std::string>{});
}

TEST_F(TempDir, CommandLineOptions) {
    std::string dir = (root / "cli").string();
    std::string eq = "--data-dir=" + dir + "2";
    // Indices used below: 1 and 2 are the option with a separate folder, 3 the form with "=", 4
    // the offline switch, 5 an unknown option, and 6 an option whose folder is missing.
    const char* args[] = {"wordseek",  "--data-dir", dir.c_str(), eq.c_str(),
                          "--offline", "--frames",   "--data-dir"};
    char** argv = const_cast<char**>(args);
    int argc = 7;
    // The result is the number of arguments used up: 2 for an option and its folder, 1 for an
    // option that stands alone, 0 for anything not handled.
    EXPECT_EQ(DesktopPlatform::ConsumeArgument(argc, argv, 1), 2);
    EXPECT_EQ(Paths::DataDir(), dir);
    EXPECT_EQ(DesktopPlatform::ConsumeArgument(argc, argv, 3), 1);
    EXPECT_EQ(Paths::DataDir(), dir + "2");
    // Checked before the switch is consumed, so the change that follows can only come from
    // "--offline". It affects the platform already in use as well as later ones.
    EXPECT_TRUE(Platform::Current().IsInternetReachable());
    EXPECT_EQ(DesktopPlatform::ConsumeArgument(argc, argv, 4), 1);
    EXPECT_FALSE(Platform::Current().IsInternetReachable());
    EXPECT_FALSE(DesktopPlatform().IsInternetReachable());          // platforms made later are offline too
    EXPECT_EQ(DesktopPlatform::ConsumeArgument(argc, argv, 5), 0);  // not ours
    EXPECT_EQ(DesktopPlatform::ConsumeArgument(argc, argv, 6), 0);  // "--data-dir" without a folder
    // Index 7 equals argc, and the array has no closing null entry, so the function must compare
    // with argc before it reads.
    EXPECT_EQ(DesktopPlatform::ConsumeArgument(argc, argv, 7), 0);
}

TEST(DesktopShare, UsesTheClipboardOnlyWithAWindowSystem) {
    LogCapture log;
    DesktopPlatform desktop;
    // The first half needs video to be off; if another test had left it running, the refusal below
    // would prove nothing.
    ASSERT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));
    EXPECT_FALSE(desktop.ShareText("try it", "Share"));
    // SDL reads this variable when video starts, so it must be set before the subsystem is
    // initialised.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    EXPECT_TRUE(desktop.ShareText("Wordseek is fun: https://example.org", "Share"));
    // SDL returns an allocated copy that the caller must release with SDL_free.
    char* clip = SDL_GetClipboardText();
    EXPECT_STREQ(clip, "Wordseek is fun: https://example.org");
    SDL_free(clip);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
    EXPECT_EQ(log.Problems(), std::vector<std::string>{});
}

TEST(ScreenInfo, SizeAndSafeAreaFromTheBackend) {
    LogCapture log;
    Screen::Reset();
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, 1080, 1920}));
    Screen::SetSize(720, 1280);
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, 720, 1280}));
    Screen::SetSafeArea({0, 40, 720, 1200});
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 40, 720, 1200}));
    // From x -10 with width 800 the area reaches 790, so it is cut to 0 through 720. From y 100
    // with height 5000 it is cut at 1280, which leaves a height of 1180.
    Screen::SetSafeArea({-10, 100, 800, 5000});  // clipped to the screen
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 100, 720, 1180}));
    // One zero dimension rejects the whole call, so the width stays 720 and a single warning is
    // logged.
    Screen::SetSize(0, 500);  // ignored
    EXPECT_EQ(Screen::Width(), 720);
    Screen::SetSize(1280, 720);  // a resize forgets the old insets
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, 1280, 720}));
    Screen::Reset();
    EXPECT_EQ(log.Take("[warning] screen: ignored screen size 0x500"), 1u);
    EXPECT_EQ(log.Problems(), std::vector<std::string>{});
}

// Keeps every pause call in order, so a repeated or missing call shows up in the comparison.
class PauseProbe : public Component {
public:
    std::vector<bool> seen;

protected:
    void OnApplicationPause(bool paused) override { seen.push_back(paused); }
};

TEST_F(TempDir, PauseBackKeyAndQuitReachComponentsAndListeners) {
    Engine engine;
    auto* probe = GameObject::Create("probe")->AddComponent<PauseProbe>();
    engine.Step(0.016);
    std::vector<bool> heard;
    int id = AppLifecycle::AddPauseListener([&](bool p) { heard.push_back(p); });

    AppLifecycle::ReportPause(true);
    AppLifecycle::ReportPause(true);  // repeats are not news
    EXPECT_TRUE(AppLifecycle::IsPaused());
    AppLifecycle::ReportPause(false);
    EXPECT_EQ(probe->seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    AppLifecycle::RemoveListener(id);
    // The state really changes here, from running to paused, so a listener that was still
    // registered would have made the size 3.
    AppLifecycle::ReportPause(true);
    EXPECT_EQ(heard.size(), 2u);

    // Reported between frames, the key belongs to the next frame, and to that frame only.
    AppLifecycle::ReportBackKey();
    EXPECT_FALSE(AppLifecycle::BackKeyDown());
    engine.Step(0.016);
    EXPECT_TRUE(AppLifecycle::BackKeyDown());
    engine.Step(0.016);
    EXPECT_FALSE(AppLifecycle::BackKeyDown());
    bool duringFrame = false;
    // pollEvents runs inside Step, and a key reported there counts at once, without waiting for
    // another frame.
    engine.Services().pollEvents = [&] {
        AppLifecycle::ReportBackKey();
        duringFrame = AppLifecycle::BackKeyDown();
    };
    engine.Step(0.016);
    EXPECT_TRUE(duringFrame);
    // The hook captures a local by reference, so it is removed before further work on the engine.
    engine.Services().pollEvents = nullptr;

    int quits = 0;
    AppLifecycle::AddQuitListener([&] { ++quits; });
    Platform::Current().Quit();
    // The second request is not news: the listener has been called once and stays at one call,
    // while the engine still reports the quit.
    Platform::Current().Quit();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(engine.QuitRequested());
}

}  // namespace
}  // namespace engine
