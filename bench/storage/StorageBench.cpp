// The bonus-word check on the packaged dictionary: through SqliteManager (main thread -> config.db's
// worker queue -> back) beside the same look-up as one raw prepared statement on the calling thread.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "storage/SqliteManager.h"

namespace {

// What a player drags: half real words, half not.
constexpr std::array<const char*, 8> kWords = {"cat",   "qzx",  "house", "tnera",
                                               "zebra", "oplk", "rain",  "stone"};

// A first start of the app on a temporary data folder with the built assets.
struct FirstStart {
    FirstStart() {
        engine::Log::SetQuiet(true);
        const char* base = std::getenv("WS_BENCH_DIR");
        std::string tmpl = std::string(base ? base : "/tmp") + "/ws-storage-bench-XXXXXX";
        dir = mkdtemp(tmpl.data());
        engine::PlayerPrefs::Open(dir + "/prefs.db");
        engine::Paths::SetAssetsDir(WS_ASSETS_DIR);
        engine::Paths::SetDataDir(dir + "/data");
        engine->Scenes().RegisterScene("Loading", [](engine::Scene&) {});
        engine->Scenes().LoadScene("Loading");
        ws::SqliteManager::Instance().ExtractTask().Wait();
        engine->Step(1.0 / 60);
    }
    ~FirstStart() {
        ws::SqliteManager::Instance().Destroy();
        engine->Step(1.0 / 60);
        engine.reset();
        engine::PlayerPrefs::Close();
        engine::Paths::SetDataDir("");
        engine::Paths::SetAssetsDir("");
        std::filesystem::remove_all(dir);
    }
    std::string dir;
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
};

void BM_IsExtraWord_SqliteManager(benchmark::State& state) {
    FirstStart start;
    ws::SqliteManager& manager = ws::SqliteManager::Instance();
    if (!manager.IsExtraWord("cat")) state.SkipWithError("config.db did not open");
    size_t i = 0, found = 0;
    for (auto _ : state) found += manager.IsExtraWord(kWords[i++ % kWords.size()]);
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_IsExtraWord_SqliteManager);

void BM_IsExtraWord_RawPreparedStatement(benchmark::State& state) {
    FirstStart start;
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    const std::string path = start.dir + "/data/config.db";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v2(db, "SELECT * FROM dict_extra WHERE word = ?1", -1, &stmt, nullptr) != SQLITE_OK) {
        state.SkipWithError("config.db did not open");
    }
    size_t i = 0, found = 0;
    for (auto _ : state) {
        // The same work as the game's look-up: upper-case the word, bind it, read the row.
        std::string upper = kWords[i++ % kWords.size()];
        for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
        sqlite3_bind_text(stmt, 1, upper.data(), int(upper.size()), SQLITE_STATIC);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 1));
            ++found;
        }
        sqlite3_reset(stmt);
    }
    benchmark::DoNotOptimize(found);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}
BENCHMARK(BM_IsExtraWord_RawPreparedStatement);

}  // namespace

namespace {

// The hand-off alone: an empty action through a serial queue and back.
void BM_SerialQueueRunSync_Empty(benchmark::State& state) {
    auto queue = ws::TaskQueue::CreateSerialQueue();
    for (auto _ : state) queue->RunSync([] {});
}
BENCHMARK(BM_SerialQueueRunSync_Empty);

}  // namespace
