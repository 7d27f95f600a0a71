#include "engine/prefs/PlayerPrefs.h"

#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The kind of value stored beside it, so a key is only ever read back as what it was written as.
enum class Kind : int { Text = 0, Int = 1, Float = 2 };

constexpr const char* kTag = "prefs";

struct Store {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* delAll = nullptr;
    std::string path;

    void Reset() {
        for (sqlite3_stmt* s : {get, set, has, del, delAll}) sqlite3_finalize(s);
        if (db) sqlite3_close(db);
        *this = Store{};
    }
};

std::mutex g_Mutex;
Store g_Store;

// Why an open failed: a busy file belongs to another running copy of the game and must be left alone;
// anything else means the file is not a usable store.
enum class OpenResult { Ok, Busy, Damaged };

bool IsBusy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Runs a pragma or statement and returns its first column of the first row (empty when none).
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    out.clear();
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        if (const unsigned char* t = sqlite3_column_text(stmt, 0)) out = reinterpret_cast<const char*>(t);
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

OpenResult TryOpen(const std::string& path, std::string& why) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            why = "not a regular file";
            return OpenResult::Damaged;
        }
        if (::access(path.c_str(), R_OK | W_OK) != 0) {
            why = std::string("no access: ") + std::strerror(errno);
            return OpenResult::Damaged;
        }
    } else {
        // Created owner-only up front: SQLite gives its -wal and -shm files the same mode.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
    }
    Store s;
    s.path = path;
    int rc =
        sqlite3_open_v2(path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr);  // g_Mutex serialises every use
    auto fail = [&](int code, const std::string& what) {
        why = what + ": " + (s.db ? sqlite3_errmsg(s.db) : sqlite3_errstr(code));
        s.Reset();
        return IsBusy(code) ? OpenResult::Busy : OpenResult::Damaged;
    };
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_extended_result_codes(s.db, 1);
    // Short: another running copy holds it only for the length of one write.
    sqlite3_busy_timeout(s.db, 500);

    // WAL with synchronous=NORMAL: a commit is one append to the log handed to the kernel, so it
    // survives the process dying at any instant (the page cache outlives the process) and costs
    // microseconds. A power cut may lose the last few commits but never corrupts the file; syncing
    // every commit (FULL) would cost a disk flush per write on the main thread.
    std::string mode;
    if ((rc = QueryText(s.db, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return fail(rc, "journal mode");
    // Without WAL (file systems lacking shared memory) a rollback journal is durable only when synced.
    const char* sync = mode == "wal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL";
    std::string ignored;
    if ((rc = QueryText(s.db, sync, ignored)) != SQLITE_OK) return fail(rc, "synchronous");
    std::string check;
    if ((rc = QueryText(s.db, "PRAGMA quick_check", check)) != SQLITE_OK) return fail(rc, "check");
    if (check != "ok") {
        why = "check failed: " + check;
        s.Reset();
        return OpenResult::Damaged;
    }
    rc = sqlite3_exec(s.db,
                      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
                      " value) WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "create table");
    struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&s.get, "SELECT kind, value FROM prefs WHERE key = ?1"},
        {&s.set, "REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"},
        {&s.has, "SELECT 1 FROM prefs WHERE key = ?1"},
        {&s.del, "DELETE FROM prefs WHERE key = ?1"},
        {&s.delAll, "DELETE FROM prefs"},
    };
    for (auto& st : statements) {
        rc = sqlite3_prepare_v3(s.db, st.sql, -1, SQLITE_PREPARE_PERSISTENT, st.stmt, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "prepare");
    }
    g_Store = s;
    return OpenResult::Ok;
}

std::string UtcStamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

bool Exists(const std::string& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}

// Renames the store and its log aside so nothing of it is replayed into the fresh store.
bool MoveAside(const std::string& path) {
    std::string target = path + ".corrupt-" + UtcStamp();
    for (int n = 1; Exists(target) || Exists(target + "-wal"); ++n)
        target = path + ".corrupt-" + UtcStamp() + "-" + std::to_string(n);
    bool moved = false;
    if (Exists(path)) {
        if (std::rename(path.c_str(), target.c_str()) != 0) {
            Log::Error(kTag, "cannot move damaged store " + path + " aside: " + std::strerror(errno));
            return false;
        }
        moved = true;
    }
    for (const char* suffix : {"-wal", "-journal"}) {
        std::string side = path + suffix;
        if (Exists(side) && std::rename(side.c_str(), (target + suffix).c_str()) != 0) {
            Log::Error(kTag, "cannot move " + side + " aside: " + std::strerror(errno));
            return false;
        }
    }
    // The shared-memory index is rebuilt from the log; a stale one must not survive.
    std::string shm = path + "-shm";
    if (Exists(shm) && std::remove(shm.c_str()) != 0) {
        Log::Error(kTag, "cannot remove " + shm + ": " + std::strerror(errno));
        return false;
    }
    if (moved) Log::Warning(kTag, "moved damaged store aside to " + target);
    return true;
}

// Looks `key` up; returns the statement positioned on its row, or null. Caller resets it.
sqlite3_stmt* Find(const std::string& key, Kind kind) {
    if (!g_Store.db) return nullptr;
    sqlite3_stmt* s = g_Store.get;
    sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW && sqlite3_column_int(s, 0) == int(kind)) return s;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Log::Error(kTag, "read of \"" + key + "\" failed: " + sqlite3_errmsg(g_Store.db));
    sqlite3_reset(s);
    return nullptr;
}

// Every use binds all parameters afresh, so clearing the old bindings would be wasted work.
void Done(sqlite3_stmt* s) {
    sqlite3_reset(s);
}

// Steps a prepared write and logs a failure; the statement is left reset.
void Exec(sqlite3_stmt* s, const char* what, const std::string& key) {
    int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE)
        Log::Error(kTag, std::string(what) + " \"" + key + "\" failed: " + sqlite3_errmsg(g_Store.db));
    Done(s);
}

template <class Bind>
void Write(const std::string& key, Kind kind, Bind bindValue) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    if (!g_Store.db) {
        Log::Error(kTag, "no store open; write of \"" + key + "\" dropped");
        return;
    }
    sqlite3_stmt* s = g_Store.set;
    sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, 2, int(kind));
    bindValue(s);
    Exec(s, "write of", key);
}

}  // namespace

bool PlayerPrefs::Open(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_Store.Reset();
    std::string why;
    OpenResult r = TryOpen(path, why);
    if (r == OpenResult::Ok) return true;
    if (r == OpenResult::Busy) {
        Log::Error(kTag, "store " + path + " is in use (" + why + "); preferences unavailable");
        return false;
    }
    Log::Warning(kTag, "store " + path + " is unreadable (" + why + ")");
    if (!MoveAside(path)) return false;
    if (TryOpen(path, why) == OpenResult::Ok) return true;
    Log::Error(kTag, "cannot create store " + path + " (" + why + "); preferences unavailable");
    return false;
}

void PlayerPrefs::Close() {
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_Store.Reset();
}

bool PlayerPrefs::IsOpen() {
    std::lock_guard<std::mutex> lock(g_Mutex);
    return g_Store.db != nullptr;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    sqlite3_stmt* s = Find(key, Kind::Text);
    if (!s) return defaultValue;
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    std::string value = text ? std::string(text, size_t(sqlite3_column_bytes(s, 1))) : std::string();
    Done(s);
    return value;
}

int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    sqlite3_stmt* s = Find(key, Kind::Int);
    if (!s) return defaultValue;
    int32_t value = sqlite3_column_int(s, 1);
    Done(s);
    return value;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    sqlite3_stmt* s = Find(key, Kind::Float);
    if (!s) return defaultValue;
    // SQLite keeps NaN as NULL.
    float value = sqlite3_column_type(s, 1) == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                           : float(sqlite3_column_double(s, 1));
    Done(s);
    return value;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Write(key, Kind::Text,
          [&](sqlite3_stmt* s) { sqlite3_bind_text(s, 3, value.data(), int(value.size()), SQLITE_STATIC); });
}

void PlayerPrefs::SetInt(const std::string& key, int32_t value) {
    Write(key, Kind::Int, [&](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Write(key, Kind::Float, [&](sqlite3_stmt* s) {
        if (std::isnan(value))
            sqlite3_bind_null(s, 3);
        else
            sqlite3_bind_double(s, 3, double(value));
    });
}

bool PlayerPrefs::HasKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    if (!g_Store.db) return false;
    sqlite3_stmt* s = g_Store.has;
    sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_STATIC);
    bool found = sqlite3_step(s) == SQLITE_ROW;
    Done(s);
    return found;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    if (!g_Store.db) return;
    sqlite3_stmt* s = g_Store.del;
    sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_STATIC);
    Exec(s, "delete of", key);
}

void PlayerPrefs::DeleteAll() {
    std::lock_guard<std::mutex> lock(g_Mutex);
    if (!g_Store.db) return;
    Exec(g_Store.delAll, "delete of", "all keys");
}

}  // namespace engine
