/*
 * Checks asset loading against a small real folder: exact contents, refusal of paths that are
 * missing or lead outside, and loads finished by a worker thread. Each test gets its own temporary
 * tree and points the asset path at it. Asynchronous results arrive through the main-thread
 * dispatcher, so a test has to tick it on a hand-driven clock before an operation counts as done.
 * Logged problems are captured, and a test must take the ones it provokes or its teardown fails.
 */
#include "engine/assets/Assets.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/threading/MainThreadDispatcher.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/ws-assets-XXXXXX";
        root = mkdtemp(tmpl);
        assets = root / "assets";
        fs::create_directories(assets / "Level");
        fs::create_directories(assets / "Sounds");
        std::ofstream(assets / "Level" / "level_data") << "level one\nlevel two\n";
        // The length is passed because the data holds a zero byte and has no terminator, so
        // writing it as a string would go wrong.
        std::ofstream(assets / "Sounds" / "x.ogg", std::ios::binary).write(kBinary, sizeof kBinary);
        std::ofstream(root / "secret") << "outside";
        // One link leads out of the assets folder and the next stays inside it, so the tests can
        // tell a refused link from an allowed one.
        fs::create_symlink(root / "secret", assets / "escape");
        fs::create_symlink(assets / "Level" / "level_data", assets / "alias");
        Paths::SetAssetsDir(assets.string());
        dispatcher.SetMainThread();
        // The dispatcher is shared by the whole program, so work left by an earlier test is
        // dropped before this one starts.
        dispatcher.Clear();
    }
    void TearDown() override {
        dispatcher.Clear();
        Paths::SetAssetsDir("");
        fs::remove_all(root);
        EXPECT_EQ(m_Log.Problems(), std::vector<std::string>{}) << "warnings or errors nobody checked";
    }
    // Ticks frames until `done` or a generous bound; the worker read takes microseconds.
    template <class Op>
    bool Pump(const Op& op) {
        // Gives up after 5000 rounds of at least 200 microseconds, about a second, and returns
        // false instead of hanging.
        for (int i = 0; i < 5000 && !op.IsDone(); ++i) {
            dispatcher.RunDue(now += 0.016);
            // Gives the worker time to read; the result is picked up by RunDue in a later round.
            if (!op.IsDone()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return op.IsDone();
    }
    // A zero byte, a byte above 127 and a newline, which loading as text or as a C string could
    // change.
    static constexpr char kBinary[] = {'O', 'g', 'g', '\0', '\xff', '\n', 'S'};
    fs::path root, assets;
    double now = 0;
    MainThreadDispatcher& dispatcher = MainThreadDispatcher::Instance();
    engine::LogCapture m_Log;  // a test that provokes a warning takes it: m_Log.Take("...")
};

TEST_F(AssetsTest, LoadsTextAndExactBytes) {
    EXPECT_EQ(Assets::LoadText("Level/level_data"), "level one\nlevel two\n");
    auto bytes = Assets::LoadBytes("Sounds/x.ogg");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, std::vector<uint8_t>(kBinary, kBinary + sizeof kBinary));
    EXPECT_EQ(Assets::LoadText("alias"), "level one\nlevel two\n");  // links inside the package are fine
    EXPECT_TRUE(Assets::Exists("Level/level_data"));
}

TEST_F(AssetsTest, RefusesMissingAndEscapingPaths) {
    const char* refused[] = {
        "",                           // nothing named
        "Level/missing",              // not packaged
        "Level",                      // a folder
        "../secret",                  // climbs out
        "Level/../../secret",         // climbs out further down
        "Level/../Level/level_data",  // any ".." part is refused, even one that comes back
        "escape",                     // a link leading outside
    };
    for (const char* p : refused) {
        EXPECT_FALSE(Assets::LoadText(p)) << p;
        EXPECT_FALSE(Assets::LoadBytes(p)) << p;
        EXPECT_FALSE(Assets::Exists(p)) << p;
    }
    // The file exists, so it is the form of the path that gets refused.
    EXPECT_FALSE(Assets::LoadText((root / "secret").string())) << "absolute";
    // Each listed path is tried three times. A refused path is logged by all three calls, a
    // missing one by the two loads but not by Exists, hence 3 here and 2 for each missing asset.
    EXPECT_EQ(m_Log.Take("[error] assets: refused empty asset path"), 3u);
    EXPECT_EQ(m_Log.Take("[error] assets: missing asset \"Level/missing\""), 2u);
    // The closing quote keeps this from matching the Level/missing lines as well.
    EXPECT_EQ(m_Log.Take("[error] assets: missing asset \"Level\" "), 2u);
    // Four of the listed paths leave the folder or contain "..", at three calls each.
    EXPECT_EQ(m_Log.Take("[error] assets: refused asset path leaving the assets folder"), 12u);
    EXPECT_EQ(m_Log.Take("[error] assets: refused absolute asset path"), 1u);
}

TEST_F(AssetsTest, AsyncLoadCompletesOnALaterFrame) {
    TextLoadOperation op = Assets::LoadTextAsync("Level/level_data");
    int calls = 0;
    std::string seen;
    op.OnCompleted([&](const std::optional<std::string>& r) {
        ++calls;
        seen = r.value_or("");
        EXPECT_TRUE(dispatcher.IsMainThread());
    });
    // Even if the worker has already read it, nothing is delivered outside a frame.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_FALSE(op.IsDone());
    EXPECT_FALSE(op.Result());
    ASSERT_TRUE(Pump(op));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, "level one\nlevel two\n");
    EXPECT_EQ(op.Result(), "level one\nlevel two\n");

    // A callback added after completion runs at once.
    int late = 0;
    op.OnCompleted([&](const std::optional<std::string>&) { ++late; });
    EXPECT_EQ(late, 1);
    // One more frame, to show that a finished operation does not call its callback again.
    dispatcher.RunDue(now += 0.016);
    EXPECT_EQ(calls, 1);
}

TEST_F(AssetsTest, AsyncLoadOfMissingFileCompletesEmpty) {
    TextLoadOperation op = Assets::LoadTextAsync("Level/none");
    bool called = false;
    // Becomes true only if the callback ran and got no value, so a callback that never came fails
    // too.
    op.OnCompleted([&](const std::optional<std::string>& r) { called = !r.has_value(); });
    ASSERT_TRUE(Pump(op));
    EXPECT_TRUE(called);
    // A successful load after the failed one, with bytes this time.
    BytesLoadOperation bytes = Assets::LoadBytesAsync("Sounds/x.ogg");
    ASSERT_TRUE(Pump(bytes));
    EXPECT_EQ(bytes.Result()->size(), sizeof kBinary);
    EXPECT_EQ(m_Log.Take("[error] assets: missing asset \"Level/none\""), 1u);
}

}  // namespace
}  // namespace engine
