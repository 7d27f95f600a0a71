// Cost of one durable preference write and one read, on a store in a temporary folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

struct TempStore {
    TempStore() {
        engine::Log::SetQuiet(true);
        const char* base = std::getenv("WS_BENCH_DIR");  // point at another disk to compare
        std::string tmpl = std::string(base ? base : "/tmp") + "/ws-prefs-bench-XXXXXX";
        // mkdtemp writes the unique name over the six X characters in place, so it needs the
        // string's own writable buffer.
        dir = mkdtemp(tmpl.data());
        engine::PlayerPrefs::Open(dir + "/prefs.db");
        // Fills the store so that the timings are not taken on an empty one. BM_GetString depends
        // on this loop for key30.
        for (int i = 0; i < 60; ++i)
            benchmark::DoNotOptimize(engine::PlayerPrefs::SetString("key" + std::to_string(i), "value"));
    }
    ~TempStore() {
        // The store is closed first because its database file lies in the folder removed next.
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir);
    }
    std::string dir;
};

void BM_SetInt(benchmark::State& state) {
    TempStore store;
    int32_t v = 0;
    // The value grows each time, so no write repeats what is already stored.
    for (auto _ : state) benchmark::DoNotOptimize(engine::PlayerPrefs::SetInt("PlayerCoin", ++v));
}
BENCHMARK(BM_SetInt);

void BM_SetString(benchmark::State& state) {
    TempStore store;
    std::string record(300, 'r');
    for (auto _ : state) {
        record[0] = char('a' + state.iterations() % 26);
        benchmark::DoNotOptimize(engine::PlayerPrefs::SetString("GameLevelHistory", record));
    }
}
BENCHMARK(BM_SetString);

void BM_GetInt(benchmark::State& state) {
    TempStore store;
    // The prefilled keys do not include PlayerCoin, so it is written here, untimed, for the loop
    // to read a stored value.
    benchmark::DoNotOptimize(engine::PlayerPrefs::SetInt("PlayerCoin", 200));
    for (auto _ : state) benchmark::DoNotOptimize(engine::PlayerPrefs::GetInt("PlayerCoin"));
}
BENCHMARK(BM_GetInt);

void BM_GetString(benchmark::State& state) {
    TempStore store;
    for (auto _ : state) benchmark::DoNotOptimize(engine::PlayerPrefs::GetString("key30"));
}
BENCHMARK(BM_GetString);

}  // namespace
