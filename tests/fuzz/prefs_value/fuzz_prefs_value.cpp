// A preference store whose rows hold anything a damaged or foreign writer could leave: any kind
// number, and values of every storage type (text that is not UTF-8, huge integers, NaN, blobs, NULL).
// Reading them back through every typed getter must not crash, and what comes back must be well
// formed. Input: records of [kind byte][type byte][length byte][payload].
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "player/PrefsUtil.h"

namespace {
std::string g_Path;

void Check(bool ok) {
    if (!ok) std::abort();
}

// Writes the rows straight into the file, behind the store's back.
bool WriteRows(const uint8_t* data, size_t size, std::vector<std::string>& keys) {
    ::unlink(g_Path.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open(g_Path.c_str(), &db) != SQLITE_OK) return false;
    sqlite3_exec(
        db,
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
        "BEGIN",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES(?1, ?2, ?3)", -1, &ins, nullptr);
    size_t pos = 0;
    for (int n = 0; pos + 3 <= size && n < 64; ++n) {
        int kind = int(int8_t(data[pos]));
        int type = data[pos + 1] % 5;
        size_t len = data[pos + 2];
        pos += 3;
        if (len > size - pos) len = size - pos;
        const uint8_t* payload = data + pos;
        pos += len;
        std::string key = "k" + std::to_string(n);
        keys.push_back(key);
        sqlite3_bind_text(ins, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(ins, 2, kind);
        int64_t i64 = 0;
        double real = 0;
        std::memcpy(&i64, payload, len < 8 ? len : 8);
        std::memcpy(&real, payload, len < 8 ? len : 8);
        switch (type) {
            case 0:
                sqlite3_bind_text(ins, 3, reinterpret_cast<const char*>(payload), int(len), SQLITE_TRANSIENT);
                break;
            case 1:
                sqlite3_bind_int64(ins, 3, i64);
                break;
            case 2:
                sqlite3_bind_double(ins, 3, real);
                break;
            case 3:
                sqlite3_bind_blob(ins, 3, payload, int(len), SQLITE_TRANSIENT);
                break;
            default:
                sqlite3_bind_null(ins, 3);
                break;
        }
        sqlite3_step(ins);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    const char* dir = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    g_Path = std::string(dir) + "/ws-fuzz-prefs-" + std::to_string(::getpid()) + ".db";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> keys;
    if (!WriteRows(data, size, keys)) return 0;
    Check(engine::PlayerPrefs::Open(g_Path));
    for (const std::string& key : keys) {
        Check(engine::PlayerPrefs::HasKey(key));
        std::string text = engine::PlayerPrefs::GetString(key, "default");
        int32_t number = engine::PlayerPrefs::GetInt(key, -7);
        float real = engine::PlayerPrefs::GetFloat(key, 0.5f);
        (void)number;
        (void)real;
        bool flag = ws::PrefsUtil::GetBool(key, false);
        Check(!flag || text == "1");
        for (const std::string& item : ws::PrefsUtil::GetStringList(key))
            Check(!item.empty() && item.find('\n') == std::string::npos);
    }
    engine::PlayerPrefs::Close();
    return 0;
}
