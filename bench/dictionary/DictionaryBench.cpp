// Opening the dictionary dialog on the answers of a large level (15 words): building it from its
// template, the one statement that reads the definitions and the credit from the packaged database,
// filling the five pages and the first frame's layout and text meshes. Without a display (the opening
// itself), and with the headless 1080 x 1920 software drawing of that frame added. Closing it again
// is not timed.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/runtime/Runtime.h"
#include "puzzle/DictionaryPanel.h"
#include "storage/SqliteManager.h"

namespace {
using namespace engine;

struct Game {
    std::filesystem::path dir;
    std::unique_ptr<Runtime> runtime;

    explicit Game(DisplayMode display) {
        Log::SetQuiet(true);
        char tmpl[] = "/tmp/ws-bench-dictionary-XXXXXX";
        dir = mkdtemp(tmpl);
        RuntimeOptions o;
        o.dataDir = (dir / "data").string();
        o.assetsDir = WS_ASSETS_DIR;
        o.logToFile = false;
        o.display = display;
        o.width = 1080;
        o.height = 1920;
        runtime = std::make_unique<Runtime>(o);
        runtime->GetEngine().Scenes().RegisterScene("Main", [](Scene&) {});
        runtime->GetEngine().Scenes().LoadScene("Main");
        ws::DictionaryPanel::Register();
        // The database copy is made once, before timing.
        ws::SqliteManager::Instance().IsExtraWord("CAT");
        Frame();
    }
    ~Game() {
        runtime.reset();
        std::filesystem::remove_all(dir);
    }
    void Frame() { runtime->GetEngine().Step(1.0 / 60); }
};

void OpenOn15Words(benchmark::State& state, DisplayMode display) {
    Game game(display);
    ws::UIManager& ui = ws::UIManager::Instance();
    const std::vector<std::any> parm{
        std::vector<std::string>{"APPLE", "BANANA", "CHERRY", "GRAPE", "LEMON", "MANGO", "MELON", "OLIVE",
                                 "PEACH", "PEAR", "PLUM", "QUINCE", "RAISIN", "TOMATO", "WALNUT"},
        std::string("MANGO")};
    for (auto _ : state) {
        ui.ShowUI(ws::UIPath::DictionaryPanel, parm);
        game.Frame();
        state.PauseTiming();
        ui.CloseAllUI();
        game.Frame();
        state.ResumeTiming();
    }
}

void BM_OpenDictionaryOn15Words(benchmark::State& state) {
    OpenOn15Words(state, DisplayMode::None);
}
BENCHMARK(BM_OpenDictionaryOn15Words)->Unit(benchmark::kMicrosecond);

void BM_OpenDictionaryOn15WordsDrawn(benchmark::State& state) {
    OpenOn15Words(state, DisplayMode::Headless);
}
BENCHMARK(BM_OpenDictionaryOn15WordsDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
