// What the main thread pays to report one catalogue event to all five back-ends over the local
// stand-ins: the fan-out, each service's copy of the report and its hand-over to the writer queue
// (the JSON text and the file append happen on a worker meanwhile).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "analytics/AnalyticsManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/runtime/Runtime.h"

namespace {
using namespace engine;

struct Game {
    std::filesystem::path dir;
    std::unique_ptr<Runtime> runtime;

    Game() {
        Log::SetQuiet(true);
        char tmpl[] = "/tmp/ws-bench-analytics-XXXXXX";
        dir = mkdtemp(tmpl);
        RuntimeOptions o;
        o.dataDir = (dir / "data").string();
        o.assetsDir = WS_ASSETS_DIR;
        o.logToFile = false;
        o.display = DisplayMode::Headless;
        runtime = std::make_unique<Runtime>(o);
        runtime->GetEngine().Scenes().RegisterScene("Main", [](Scene&) {});
        runtime->GetEngine().Scenes().LoadScene("Main");
        ws::AnalyticsManager::Instance();
        // Long enough for the social and app-analytics services to report ready.
        for (int i = 0; i < 60; ++i) runtime->GetEngine().Step(1.0 / 60);
    }
    ~Game() {
        runtime.reset();
        std::filesystem::remove_all(dir);
    }
};

void BM_CatalogueEventToFiveBackEnds(benchmark::State& state) {
    Game game;
    ws::AnalyticsManager& analytics = ws::AnalyticsManager::Instance();
    int level = 0;
    for (auto _ : state)
        analytics.SendEvent(ws::AnalyticsEvents::Play_Game_Level, std::to_string(++level % 500));
}
BENCHMARK(BM_CatalogueEventToFiveBackEnds)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
