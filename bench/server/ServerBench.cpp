// Throughput and latency of the reference server on loopback, on each store: logins and accepted
// cash-outs, 8 client threads each on its own kept-alive connection. "p99_ms" is the mean of the
// threads' 99th-percentile latencies. The PostgreSQL store runs on a throwaway cluster started here
// (from Debian's postgresql package), with fsync on as a real one would have it.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "GameServer.h"
#include "PostgresGameStore.h"
#include "SqliteGameStore.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "server/PostgresCluster.h"

namespace {
using namespace ws;

// Measures request latency and rate by running a real GameServer inside this process and posting
// to it over HTTP from the benchmark threads. Server() hands those threads one shared Harness per
// store, and each must check its `server` pointer for null before asking for the port. A thread
// then opens its own client, logs in under its own role, times its requests with Timed() and gives
// its private samples to Report(), so recording needs no lock. The harnesses are static: they
// outlive single benchmark runs and keep what earlier runs stored.
enum class Store { Sqlite, Postgres };

// One server per store for the whole program; every player it knows has a balance that pays many
// cash-outs. `problem` is set when the server could not start.
struct Harness {
    // Stays null when set-up fails. The benchmarks and the destructor test this pointer, not
    // `problem`.
    std::unique_ptr<GameServer> server;
    std::thread thread;
    std::string dir;
    std::string problem;
    explicit Harness(Store kind) {
        engine::Log::SetQuiet(true);
        char tmpl[] = "/tmp/ws_bench_server_XXXXXX";
        dir = mkdtemp(tmpl);
        engine::Paths::SetDataDir(dir);
        CashTable table;
        table.Parse("1|100000000");
        ServerOptions options;
        // Port 0 makes the system pick a free port, so the servers of both stores can run side by
        // side. The real number is known only after Bind().
        options.port = 0;
        std::unique_ptr<GameStore> store;
        if (kind == Store::Postgres) {
            // Being static, the cluster finishes construction before the Harness around it does,
            // so it is destroyed after it: the server stops while its database is still up.
            static test::PostgresCluster cluster(true);
            if (!cluster.IsRunning()) {
                problem = "no PostgreSQL cluster: " + cluster.Problem();
                return;
            }
            store = std::make_unique<PostgresGameStore>(cluster.NewSchema(), options.threads);
        } else {
            store = std::make_unique<SqliteGameStore>();
        }
        if (!store->Open()) {
            problem = "the store did not open";
            return;
        }
        server = std::make_unique<GameServer>(options, std::move(store), std::move(table));
        server->Bind();
        thread = std::thread([this] { server->Serve(); });
        // Any HTTP answer ends this wait, even an error status; only a request that got no answer
        // is retried. The constructor thus returns with a server that already responds.
        httplib::Client probe("127.0.0.1", server->Port());
        while (!probe.Get("/")) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Harness() {
        // Without a server no thread was started, and joining it would throw. Otherwise Stop()
        // comes first, because join() waits until Serve() returns.
        if (server) {
            server->Stop();
            thread.join();
        }
        std::filesystem::remove_all(dir);
    }
};

// All threads of a benchmark may arrive here together: the first one builds the static and the
// others wait for it. The SQLite harness is built even when only PostgreSQL is asked for.
Harness& Server(Store kind) {
    static Harness sqlite(Store::Sqlite);
    if (kind == Store::Sqlite) return sqlite;
    static Harness postgres(Store::Postgres);
    return postgres;
}

httplib::Params LoginParams(const std::string& role) {
    return {{"role_id", role},      {"isnew_player", "0"},   {"level", "3"},          {"balance", "0"},
            {"balance_level", "1"}, {"balance_config", "0"}, {"platform", "android"}, {"version", "1.0"}};
}

void Report(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["p99_ms"] =
        benchmark::Counter(ms[size_t(double(ms.size() - 1) * 0.99)], benchmark::Counter::kAvgThreads);
    state.counters["req/s"] = benchmark::Counter(double(ms.size()), benchmark::Counter::kIsRate);
}

// The clock is read before push_back runs, so growth of the vector is not part of the sample,
// though it does count in the benchmark's own time.
template <class F>
void Timed(std::vector<double>& ms, F&& f) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
}

template <Store kind>
void BM_Login(benchmark::State& state) {
    Harness& h = Server(kind);
    if (!h.server) return state.SkipWithError(h.problem.c_str());
    httplib::Client c("127.0.0.1", h.server->Port());
    c.set_keep_alive(true);
    c.set_tcp_nodelay(true);
    const std::string role = "bench-login-" + std::to_string(state.thread_index());
    std::vector<double> ms;
    for (auto _ : state)
        Timed(ms, [&] {
            auto r = c.Post("/www/search/login.php", LoginParams(role));
            if (!r || r->status != 200) state.SkipWithError("login failed");
        });
    Report(state, ms);
}
// Wall-clock time is needed because a client thread mostly waits on its socket, while the work is
// done on other threads; its CPU time would say little.
BENCHMARK(BM_Login<Store::Sqlite>)->Name("BM_Login/Sqlite")->Threads(8)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Login<Store::Postgres>)->Name("BM_Login/Postgres")->Threads(8)->UseRealTime()->MinTime(2.0);

template <Store kind>
void BM_CashOut(benchmark::State& state) {
    Harness& h = Server(kind);
    if (!h.server) return state.SkipWithError(h.problem.c_str());
    httplib::Client c("127.0.0.1", h.server->Port());
    c.set_keep_alive(true);
    c.set_tcp_nodelay(true);
    const std::string role = "bench-cash-" + std::to_string(state.thread_index());
    // This untimed login supplies the uid and token that later requests carry. It also opens the
    // connection, which in BM_Login falls into the first sample.
    auto login = nlohmann::json::parse(c.Post("/www/search/login.php", LoginParams(role))->body);
    const std::string uid = std::to_string(login["uid"].get<int64_t>()), token = login["token"];
    c.Post("/www/search/upload_balance.php",
           httplib::Params{{"uid", uid}, {"balance", "100000000"}, {"balance_level", "2"}, {"token", token}});
    std::vector<double> ms;
    int64_t n = 0;
    for (auto _ : state)
        Timed(ms, [&] {
            auto r =
                c.Post("/www/search/balance.php", httplib::Params{{"uid", uid},
                                                                  {"level", "3"},
                                                                  {"balance", "100"},
                                                                  {"inter_ad", "0"},
                                                                  {"video_ad", "0"},
                                                                  {"email", "bench@example.com"},
                                                                  {"pay_type", "PayPal"},
                                                                  {"redeem_type", "0"},
                                                                  {"token", token},
                                                                  {"request_id", "r" + std::to_string(n++)}});
            // Success is judged by the body, not the HTTP status. The text must match exactly, so
            // a space after the colon would count as a refusal.
            if (!r || r->body.find("\"state\":0") == std::string::npos)
                state.SkipWithError("cash-out refused");
        });
    Report(state, ms);
}
BENCHMARK(BM_CashOut<Store::Sqlite>)->Name("BM_CashOut/Sqlite")->Threads(8)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_CashOut<Store::Postgres>)->Name("BM_CashOut/Postgres")->Threads(8)->UseRealTime()->MinTime(2.0);

}  // namespace
