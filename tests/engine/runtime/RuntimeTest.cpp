#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/threading/MainThreadDispatcher.h"
#include "engine/tween/Tween.h"

namespace fs = std::filesystem;

namespace {
struct TempDir {
    fs::path path;
    TempDir() {
        char tmpl[] = "/tmp/ws-runtime-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() { fs::remove_all(path); }
};
}  // namespace

// The runtime makes the private data folder, keeps preferences there across runs, and wires the
// dispatcher and tweens into the frame so they advance with Step.
TEST(RuntimeTest, BootsServicesAndDrivesThemEachFrame) {
    engine::LogCapture log;
    TempDir tmp;
    std::string dataDir = (tmp.path / "data").string();
    {
        engine::Runtime runtime({dataDir, "", true});
        ASSERT_TRUE(runtime.PrefsOpen());
        struct stat st {};
        ASSERT_EQ(stat(dataDir.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_TRUE(fs::exists(fs::path(dataDir) / "engine.log"));
        ASSERT_EQ(stat((fs::path(dataDir) / "prefs.db").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_TRUE(engine::PlayerPrefs::SetInt("Runs", 1));

        float value = 0;
        engine::Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.f, 1.f)
            .SetEase(engine::Ease::Linear);
        bool posted = false;
        engine::MainThreadDispatcher::Instance().Post([&] { posted = true; });
        runtime.GetEngine().Step(0.5);
        EXPECT_TRUE(posted);
        runtime.GetEngine().Step(0.5);
        runtime.GetEngine().Step(0.5);
        EXPECT_FLOAT_EQ(value, 10.f);
    }
    EXPECT_FALSE(engine::PlayerPrefs::IsOpen());
    engine::Runtime again({dataDir, "", false});
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Runs", 0), 1);
    EXPECT_EQ(log.Problems(), std::vector<std::string>{});
}

// A runtime that ran for a while must not hold back the posts of the next one in the same process: the
// second runtime's clock starts at 0, and so does the dispatcher's once the first has gone.
TEST(RuntimeTest, ASecondRuntimeRunsPostsOnItsOwnClock) {
    engine::LogCapture log;
    TempDir tmp;
    const std::string dataDir = (tmp.path / "data").string();
    {
        engine::Runtime first({dataDir, "", false});
        for (int i = 0; i < 600; ++i) first.GetEngine().Step(1.0 / 60);
    }
    engine::Runtime second({dataDir, "", false});
    int now = 0, later = 0;
    engine::MainThreadDispatcher::Instance().Post([&] { ++now; });
    engine::MainThreadDispatcher::Instance().Post([&] { ++later; }, 0.5f);
    second.GetEngine().Step(1.0 / 60);
    EXPECT_EQ(now, 1) << "a delay of 0 runs at the first frame";
    EXPECT_EQ(later, 0);
    for (int i = 0; i < 30; ++i) second.GetEngine().Step(1.0 / 60);
    EXPECT_EQ(later, 1) << "half a second on the new clock";
    EXPECT_EQ(log.Problems(), std::vector<std::string>{});
}
