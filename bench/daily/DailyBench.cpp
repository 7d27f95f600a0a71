// Building and checking the day's puzzle at start-up (goal: at most 20 ms): reading the packaged theme
// lists and blocklists, generating the day's puzzle and holding it to the checker. Each iteration
// takes another day, so nothing is served from the last build.
#include <benchmark/benchmark.h>

#include <string>

#include "daily/DailyPuzzle.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace {

constexpr int64_t kFirstDay = 20820;  // 2027-01-01

void Setup() {
    engine::Log::SetQuiet(true);
    engine::Paths::SetAssetsDir(WS_ASSETS_DIR);
}

// What the home screen does on a cold start: lists read, the day built and checked.
void BM_DailyAtStart(benchmark::State& state) {
    Setup();
    int64_t day = kFirstDay;
    for (auto _ : state) {
        ws::DailyPuzzle daily;
        if (!daily.LoadPackaged()) {
            state.SkipWithError("the packaged lists are missing");
            return;
        }
        const std::string text = daily.Build(day);
        const bool sound = !text.empty() && daily.Check(text).empty();
        benchmark::DoNotOptimize(sound);
        if (!sound) state.SkipWithError("an unsound daily puzzle");
        day = kFirstDay + (day - kFirstDay + 1) % 366;
    }
    state.SetLabel("goal <= 20 ms");
}
BENCHMARK(BM_DailyAtStart)->Unit(benchmark::kMillisecond);

// The build and check alone, the lists already read.
void BM_DailyBuildAndCheck(benchmark::State& state) {
    Setup();
    ws::DailyPuzzle daily;
    if (!daily.LoadPackaged()) {
        state.SkipWithError("the packaged lists are missing");
        return;
    }
    int64_t day = kFirstDay;
    for (auto _ : state) {
        const std::string text = daily.Build(day);
        benchmark::DoNotOptimize(daily.Check(text).empty());
        day = kFirstDay + (day - kFirstDay + 1) % 366;
    }
}
BENCHMARK(BM_DailyBuildAndCheck)->Unit(benchmark::kMillisecond);

}  // namespace
