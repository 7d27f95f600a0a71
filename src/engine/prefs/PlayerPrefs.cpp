#include "engine/prefs/PlayerPrefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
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
    // Opened read-only because the file or its disk cannot take writes; changes are dropped.
    bool readOnly = false;
    // A write failed for want of space or a working disk; said once until a write succeeds again.
    bool writesFailing = false;
    std::chrono::steady_clock::time_point lastReopen{};

    void Reset() {
        for (sqlite3_stmt* s : {get, set, has, del, delAll}) sqlite3_finalize(s);
        if (db) sqlite3_close(db);
        *this = Store{};
    }
};

std::mutex g_Mutex;
Store g_Store;

// How long a read-only store waits between attempts to become writable again.
constexpr auto kReopenInterval = std::chrono::seconds(30);

// Why an open failed. A busy file belongs to another running copy of the game and is left alone. A
// damaged file (not a database, corrupt, of another layout, not a regular file) is moved aside. Anything
// else (a full disk, an I/O error, no permission) says nothing about the file, which is kept as it is.
enum class OpenResult { Ok, Busy, Unwritable, Damaged };

OpenResult Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return OpenResult::Busy;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return OpenResult::Damaged;
        default:
            return OpenResult::Unwritable;
    }
}

// A failed write that says the disk or the file cannot take changes now, rather than a fault of the call.
bool IsDiskTrouble(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_READONLY ||
           primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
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

// The layout every statement relies on: exactly key (the primary key), kind and value. Anything else
// (a table without the key, say, which would keep one row per write) is a store of another shape.
// `exists` is false when there is no prefs table at all.
int CheckLayout(sqlite3* db, bool& exists, bool& matches) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid", -1, &stmt,
                                nullptr);
    if (rc != SQLITE_OK) return rc;
    std::string layout;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(stmt, 0);
        layout += name ? reinterpret_cast<const char*>(name) : "";
        layout += ":" + std::to_string(sqlite3_column_int(stmt, 1)) + ";";
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return rc;
    exists = !layout.empty();
    matches = layout == "key:1;kind:0;value:0;";
    return SQLITE_OK;
}

// How a store is opened: for writing (created when missing), or for reading only without creating or
// changing anything. `ReadOnlyFileOnly` is the last resort for a disk that cannot even hold the
// shared-memory index readers need: it reads the main file alone, without the log or any locks, so
// commits still in the log are not seen (they are not lost either: nothing is written).
enum class Access { ReadWrite, ReadOnly, ReadOnlyFileOnly };

// An SQLite URI naming `path`, for the open flags only a URI can carry.
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[(unsigned char)c >> 4];
            uri += hex[(unsigned char)c & 15];
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

OpenResult TryOpen(const std::string& path, Access access, std::string& why) {
    const bool readOnly = access != Access::ReadWrite;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        // A link is refused too: following it could write outside the data folder.
        if (!S_ISREG(st.st_mode)) {
            why = "not a regular file";
            return OpenResult::Damaged;
        }
    } else if (errno == ENOENT && !readOnly) {
        // Created owner-only up front: SQLite gives its -wal and -shm files the same mode.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
    } else if (errno != ENOENT) {
        why = std::string("cannot look at it: ") + std::strerror(errno);
        return OpenResult::Unwritable;
    }
    Store s;
    s.path = path;
    s.readOnly = readOnly;
    int flags = SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX;  // g_Mutex serialises every use
    flags |= readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    std::string name = path;
    if (access == Access::ReadOnlyFileOnly) {
        name = FileUri(path, "immutable=1");
        flags |= SQLITE_OPEN_URI;
    }
    int rc = sqlite3_open_v2(name.c_str(), &s.db, flags, nullptr);
    auto fail = [&](int code, const std::string& what) {
        why = what + ": " + (s.db ? sqlite3_errmsg(s.db) : sqlite3_errstr(code));
        s.Reset();
        return Classify(code);
    };
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_extended_result_codes(s.db, 1);
    // Short: another running copy holds it only for the length of one write.
    sqlite3_busy_timeout(s.db, 500);

    std::string ignored;
    if (!readOnly) {
        // WAL with synchronous=NORMAL: a commit is one append to the log handed to the kernel, so it
        // survives the process dying at any instant (the page cache outlives the process) and costs
        // microseconds. A power cut may lose the last few commits but never corrupts the file; syncing
        // every commit (FULL) would cost a disk flush per write on the main thread.
        std::string mode;
        if ((rc = QueryText(s.db, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK)
            return fail(rc, "journal mode");
        // Without WAL (file systems lacking shared memory) a rollback journal is durable only when synced.
        const char* sync = mode == "wal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL";
        if ((rc = QueryText(s.db, sync, ignored)) != SQLITE_OK) return fail(rc, "synchronous");
    }
    std::string check;
    if ((rc = QueryText(s.db, "PRAGMA quick_check", check)) != SQLITE_OK) return fail(rc, "check");
    if (check != "ok") {
        why = "check failed: " + check;
        s.Reset();
        return OpenResult::Damaged;
    }
    bool exists = false, matches = false;
    if ((rc = CheckLayout(s.db, exists, matches)) != SQLITE_OK) return fail(rc, "layout");
    if (exists && !matches) {
        why = "the prefs table has another layout";
        s.Reset();
        return OpenResult::Damaged;
    }
    if (!exists && readOnly) {
        // Nothing stored yet, and nothing can be: every read gives its default.
        g_Store = s;
        return OpenResult::Ok;
    }
    if (!exists) {
        rc = sqlite3_exec(s.db,
                          "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
                          " WITHOUT ROWID",
                          nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "create table");
    }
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

// Opens the store for reading only, after a read-write open failed for `why`. Logs the one line that
// says changes are not being saved.
bool OpenReadOnly(const std::string& path, const std::string& why) {
    std::string roWhy;
    OpenResult r = TryOpen(path, Access::ReadOnly, roWhy);
    if (r == OpenResult::Unwritable) r = TryOpen(path, Access::ReadOnlyFileOnly, roWhy);
    if (r == OpenResult::Ok) {
        Log::Warning(kTag, "store " + path + " cannot be written (" + why +
                               "); playing on what it holds, changes are not saved until it can be");
        g_Store.lastReopen = std::chrono::steady_clock::now();
        return true;
    }
    Log::Error(kTag, "store " + path + " cannot be opened (" + why + "; read-only: " + roWhy +
                         "); playing on defaults, the file is left as it is");
    return false;
}

// A read-only store tries, now and then, to become writable again (space freed, permission given).
bool EnsureWritable() {
    if (!g_Store.readOnly) return g_Store.db != nullptr;
    auto now = std::chrono::steady_clock::now();
    if (now - g_Store.lastReopen < kReopenInterval) return false;
    std::string path = g_Store.path;
    g_Store.Reset();
    std::string why;
    if (TryOpen(path, Access::ReadWrite, why) == OpenResult::Ok) {
        Log::Info(kTag, "store " + path + " can be written again");
        return true;
    }
    std::string roWhy;
    OpenResult r = TryOpen(path, Access::ReadOnly, roWhy);
    if (r == OpenResult::Unwritable) r = TryOpen(path, Access::ReadOnlyFileOnly, roWhy);
    if (r != OpenResult::Ok) g_Store.path = path;
    g_Store.readOnly = true;
    g_Store.lastReopen = now;
    return false;
}

// Looks `key` up; returns the statement positioned on its row, or null. Caller resets it.
sqlite3_stmt* Find(const std::string& key, Kind kind) {
    if (!g_Store.get) return nullptr;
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

// Steps a prepared write, true when it was committed; a failure is logged and the statement is left
// reset. A full or failing disk is said once, not once per write: the store keeps trying and says so
// when a write gets through again.
bool Exec(sqlite3_stmt* s, const char* what, const std::string& key) {
    int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) {
        if (g_Store.writesFailing) Log::Info(kTag, "store " + g_Store.path + " takes changes again");
        g_Store.writesFailing = false;
    } else if (!IsDiskTrouble(rc)) {
        Log::Error(kTag, std::string(what) + " \"" + key + "\" failed: " + sqlite3_errmsg(g_Store.db));
    } else if (!g_Store.writesFailing) {
        g_Store.writesFailing = true;
        Log::Error(kTag, "store " + g_Store.path + " cannot take changes (" + sqlite3_errmsg(g_Store.db) +
                             "); they are not saved until it can");
    }
    Done(s);
    return rc == SQLITE_DONE;
}

// True when a write may go ahead; otherwise says why once and the caller drops the write.
bool Writable(const std::string& key) {
    if (!g_Store.db && g_Store.path.empty()) {
        Log::Error(kTag, "no store open; write of \"" + key + "\" dropped");
        return false;
    }
    return EnsureWritable();
}

template <class Bind>
bool Write(const std::string& key, Kind kind, Bind bindValue) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    if (!Writable(key)) return false;
    sqlite3_stmt* s = g_Store.set;
    sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, 2, int(kind));
    bindValue(s);
    return Exec(s, "write of", key);
}

}  // namespace

bool PlayerPrefs::Open(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_Store.Reset();
    std::string why;
    OpenResult r = TryOpen(path, Access::ReadWrite, why);
    if (r == OpenResult::Ok) return true;
    if (r == OpenResult::Busy) {
        Log::Error(kTag, "store " + path + " is in use (" + why + "); preferences unavailable");
        return false;
    }
    if (r == OpenResult::Unwritable) return OpenReadOnly(path, why);
    Log::Warning(kTag, "store " + path + " is damaged (" + why + ")");
    if (!MoveAside(path)) return false;
    r = TryOpen(path, Access::ReadWrite, why);
    if (r == OpenResult::Ok) return true;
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

bool PlayerPrefs::IsWritable() {
    std::lock_guard<std::mutex> lock(g_Mutex);
    return g_Store.db != nullptr && !g_Store.readOnly;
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

bool PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    return Write(key, Kind::Text,
          [&](sqlite3_stmt* s) { sqlite3_bind_text(s, 3, value.data(), int(value.size()), SQLITE_STATIC); });
}

bool PlayerPrefs::SetInt(const std::string& key, int32_t value) {
    return Write(key, Kind::Int, [&](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

bool PlayerPrefs::SetFloat(const std::string& key, float value) {
    return Write(key, Kind::Float, [&](sqlite3_stmt* s) {
        if (std::isnan(value))
            sqlite3_bind_null(s, 3);
        else
            sqlite3_bind_double(s, 3, double(value));
    });
}

bool PlayerPrefs::HasKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    if (!g_Store.has) return false;
    sqlite3_stmt* s = g_Store.has;
    sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_STATIC);
    bool found = sqlite3_step(s) == SQLITE_ROW;
    Done(s);
    return found;
}

bool PlayerPrefs::DeleteKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    if (!Writable(key)) return false;
    sqlite3_stmt* s = g_Store.del;
    sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_STATIC);
    return Exec(s, "delete of", key);
}

bool PlayerPrefs::DeleteAll() {
    std::lock_guard<std::mutex> lock(g_Mutex);
    if (!Writable("all keys")) return false;
    return Exec(g_Store.delAll, "delete of", "all keys");
}

}  // namespace engine
