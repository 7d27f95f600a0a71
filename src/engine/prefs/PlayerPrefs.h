#pragma once
// The persistent key-value preference store: text, 32-bit integer and float values under text keys,
// kept in one SQLite file. Every write is committed before the call returns, so an acknowledged
// write survives a crash at any later moment; a write that returns false was not stored (the store is
// read-only, the disk failed, or none is open) and was logged.
//
// Thread safety: any thread; one lock serializes every call.
#include <cstdint>
#include <string>

namespace engine {

class PlayerPrefs {
public:
    // Opens (or creates) the store at `path`. A damaged file (not a database, corrupt, a prefs table of
    // another layout, not a regular file, a symbolic link) is moved aside to "<path>.corrupt-<time>",
    // logged, and replaced by an empty store. A file that only cannot be written (full disk, I/O error,
    // no permission) is never moved or changed: it is opened read-only, said once in the log, writes are
    // dropped, and every 30 s a write tries whether the store has become writable again. Returns false
    // only when no store could be opened at all (then reads give defaults and writes are dropped with a
    // log line).
    static bool Open(const std::string& path);
    // Closes the store (the next Open may point elsewhere; tests use this).
    static void Close();
    static bool IsOpen();
    // Open and taking changes (false while it is read-only for want of space or permission).
    static bool IsWritable();

    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.f);
    // Returns true on success or false on failure (the value was not stored; logged).
    [[nodiscard]] static bool SetString(const std::string& key, const std::string& value);
    [[nodiscard]] static bool SetInt(const std::string& key, int32_t value);
    [[nodiscard]] static bool SetFloat(const std::string& key, float value);

    static bool HasKey(const std::string& key);
    // Returns true on success or false on failure (nothing was removed; logged).
    static bool DeleteKey(const std::string& key);
    static bool DeleteAll();
};

}  // namespace engine
