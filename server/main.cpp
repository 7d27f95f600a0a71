// wordseek-server: the reference game server.
//   wordseek-server --port 8787 --data-dir DIR [--host 127.0.0.1] [--cert FILE --key FILE]
//                   [--cash-table FILE] [--consent-file FILE] [--threshold 100] [--threads 8]
//                   [--store sqlite|postgres] [--postgres CONNECTION]
// --postgres alone also chooses the PostgreSQL store. The PostgreSQL connection string is libpq's
// ("host=/run/postgresql dbname=wordseek"); without
// --postgres it is read from WS_SERVER_POSTGRES. Passwords belong in ~/.pgpass or PGPASSWORD, not on a
// command line every user of the machine can read.
// Prints "listening on URL" once it accepts connections; SIGINT or SIGTERM stop it.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "GameServer.h"
#include "PostgresGameStore.h"
#include "SqliteGameStore.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace {

// Null until Bind has succeeded. It is set before the waiter thread starts, so that thread sees
// the value without a lock, and it points at a local of main.
ws::GameServer* g_Server = nullptr;

int Usage(const char* why) {
    std::fprintf(stderr, "wordseek-server: %s\n", why);
    std::fprintf(stderr,
                 "usage: wordseek-server --port N --data-dir DIR [--host ADDR] [--cert FILE --key FILE]\n"
                 "       [--cash-table FILE] [--consent-file FILE] [--threshold DOLLARS] [--threads N]\n"
                 "       [--store sqlite|postgres] [--postgres CONNECTION]\n");
    return 2;
}

// Accepts the text only if strtol used all of it: "80x" stops at the x and is refused, and so is
// an empty string. A number too large for long is clamped by strtol and then fails the range test,
// given the limits used here. On failure `out` keeps its old value.
bool ParseInt(const char* text, long min, long max, long& out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < min || v > max) return false;
    out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    ws::ServerOptions options;
    std::string storeKind = "sqlite";
    const char* postgresEnv = std::getenv("WS_SERVER_POSTGRES");
    std::string postgres = postgresEnv ? postgresEnv : "";
    options.cashTableFile = std::string(WS_ASSETS_DIR) + "/Level/base";
    // Options come in pairs, so each pass consumes two arguments. The check for a value runs
    // before the name is looked at: a lone "--help" is answered with "missing value after --help".
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (i + 1 >= argc) return Usage(("missing value after " + arg).c_str());
        const char* value = argv[++i];
        long n = 0;
        if (arg == "--port") {
            if (!ParseInt(value, 0, 65535, n)) return Usage("bad --port");
            options.port = int(n);
        } else if (arg == "--threads") {
            if (!ParseInt(value, 1, 256, n)) return Usage("bad --threads");
            options.threads = int(n);
        } else if (arg == "--threshold") {
            if (!ParseInt(value, 1, 1000000, n)) return Usage("bad --threshold");
            options.threshold = n;
        } else if (arg == "--data-dir") {
            options.dataDir = value;
        } else if (arg == "--host") {
            options.host = value;
        } else if (arg == "--cert") {
            options.certFile = value;
        } else if (arg == "--key") {
            options.keyFile = value;
        } else if (arg == "--cash-table") {
            options.cashTableFile = value;
        } else if (arg == "--consent-file") {
            options.consentFile = value;
        } else if (arg == "--store") {
            storeKind = value;
            if (storeKind != "sqlite" && storeKind != "postgres")
                return Usage("--store is sqlite or postgres");
        } else if (arg == "--postgres") {
            // The last choice wins: "--postgres X --store sqlite" ends with SQLite and X unused.
            storeKind = "postgres";
            postgres = value;
        } else {
            return Usage(("unknown option " + arg).c_str());
        }
    }
    if (options.dataDir.empty()) return Usage("--data-dir is required");
    // Passes when both are given or both are absent.
    if (options.certFile.empty() != options.keyFile.empty()) return Usage("--cert and --key go together");

    // Must come before the store is opened, because the SQLite store looks for its file in this
    // folder.
    engine::Paths::SetDataDir(options.dataDir);
    if (!engine::Paths::EnsurePrivateDir(options.dataDir)) return Usage("the data folder is not usable");
    ws::CashTable table;
    // A table that loads but has no lines also stops the start. Failures from here on exit with 1,
    // while usage errors, including an unusable data folder, exit with 2.
    if (!table.LoadFile(options.cashTableFile) || table.LineCount() == 0) {
        std::fprintf(stderr, "wordseek-server: cannot read the cash table %s\n",
                     options.cashTableFile.c_str());
        return 1;
    }
    std::unique_ptr<ws::GameStore> store;
    if (storeKind == "postgres")
        store = std::make_unique<ws::PostgresGameStore>(postgres, options.threads);
    else
        store = std::make_unique<ws::SqliteGameStore>();
    if (!store->Open()) {
        std::fprintf(stderr, "wordseek-server: cannot open the store (%s)\n",
                     storeKind == "postgres" ? ws::PostgresGameStore::Describe(postgres).c_str()
                                             : options.dataDir.c_str());
        return 1;
    }
    // The server takes over the store and the table; both locals are moved from and must not be
    // used below.
    ws::GameServer server(options, std::move(store), std::move(table));
    if (!server.Bind()) return 1;
    g_Server = &server;

    // Signals are waited for on a thread of their own, so stopping runs outside a handler.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    // sigwait needs these signals blocked. The waiter inherits this mask, so the call has to come
    // before the thread is created.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread waiter([set] {
        int sig = 0;
        sigwait(&set, &sig);
        if (g_Server) g_Server->Stop();
    });
    // sigwait returns only when a signal arrives, so joining could hang if Serve ended for another
    // reason, and destroying a joinable std::thread ends the process.
    waiter.detach();

    std::printf("listening on %s://%s:%d/\n", server.IsHttps() ? "https" : "http", options.host.c_str(),
                server.Port());
    // Output to a pipe is buffered in full, so without the flush a parent process waiting for this
    // line would not see it while Serve runs.
    std::fflush(stdout);
    server.Serve();
    return 0;
}
