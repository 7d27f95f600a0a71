/*
 * Checks the log lines themselves: their format, the shortened source path at the end of warnings
 * and errors, and which capture receives them. A LogCapture collects lines for as long as it
 * lives, so each test that logs creates one first and then compares its lines.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Warnings and errors name the line that logged them; other levels do not.
TEST(LogTest, WarningsAndErrorsEndWithTheirFileAndLine) {
    engine::LogCapture log;
    // Taken from the compiler so that edits above do not break the test. The warning must stay on
    // the very next line and the error right below it, since they are expected at line and line +
    // 1.
    const int line = __LINE__ + 1;
    engine::Log::Warning("shop", "no price");
    engine::Log::Error("shop", "no shelf");
    engine::Log::Info("shop", "opened");
    const std::string at = "core/LogTest.cpp:";
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"[warning] shop: no price (" + at + std::to_string(line) + ")",
                                        "[error] shop: no shelf (" + at + std::to_string(line + 1) + ")",
                                        "[info] shop: opened"}));
    EXPECT_EQ(log.Problems().size(), 2u);
    // Take removes every line that contains the text and returns how many there were. "shop: no"
    // matches "no price" and "no shelf" but not "opened", so the info line is left.
    EXPECT_EQ(log.Take("shop: no"), 2u);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[info] shop: opened"}));
}

// Folder names count only as a whole: engine_core does not pass for engine, so the second path
// starts at engine/core. A path under tests loses its engine folder as well, and a bare file name
// comes back unchanged.
TEST(LogTest, ShortPathStartsAtTheModuleFolder) {
    struct Case {
        const char* file;
        const char* shown;
    };
    const Case cases[] = {
        {"/work/game/src/engine/core/Log.cpp", "engine/core/Log.cpp"},
        {"/work/game/build/layers/engine_core/engine/core/Handle.h", "engine/core/Handle.h"},
        {"/work/game/build/layers/engine_tween.internal/engine/tween/internal/TweenCore.h",
         "engine/tween/internal/TweenCore.h"},
        {"../src/engine/ui/Image.cpp", "engine/ui/Image.cpp"},  // relative, as ccache may give it
        {"layers/engine_tween/engine/tween/Shortcuts.h", "engine/tween/Shortcuts.h"},
        {"/work/game/tests/engine/core/LogTest.cpp", "core/LogTest.cpp"},
        {"LogTest.cpp", "LogTest.cpp"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::Log::ShortPath(c.file), c.shown) << c.file;
}

// The newest capture takes the lines, from any thread; when it ends, the one around it takes them again.
TEST(LogTest, CapturesNestAndTakeLinesFromEveryThread) {
    engine::LogCapture outer;
    {
        engine::LogCapture inner;
        // Joining before the count makes sure that the worker's line has been written. The line is
        // not passed on to outer, which ends up with "after" alone.
        std::thread([] { engine::Log::Warning("net", "from a worker"); }).join();
        EXPECT_EQ(inner.Count("[warning] net: from a worker"), 1u);
    }
    engine::Log::Info("net", "after");
    EXPECT_EQ(outer.Lines(), (std::vector<std::string>{"[info] net: after"}));
}

}  // namespace
