#pragma once
// Typed access to the preference store. Bools are stored as the text "1" or "0"; a list of texts is
// one text with a line feed after every element. A key is read back with the kind it was written
// with.
//
// A write the store does not take (read-only, a failing disk, no store) is not lost for the session:
// it is logged once, kept here and read back from here, and written again before the next write that
// comes through, so a coin balance stays what the game set even while the disk is full.
//
// Thread safety: main thread only.
#include <cstdint>
#include <string>
#include <vector>

namespace ws {

class PrefsUtil {
public:
    static constexpr char s_listSeparator = '\n';

    // The setters return true when the value is in the store, false when it is only kept in memory.
    static std::string GetString(const std::string& key, const std::string& defalutStr = "");
    static bool SetString(const std::string& key, const std::string& value);
    // True exactly when the stored text is "1"; an absent key reads as `value`.
    static bool GetBool(const std::string& key, bool value);
    static bool SetBool(const std::string& key, bool value);
    static int32_t GetInt(const std::string& key, int32_t defaultNum = 0);
    static bool SetInt(const std::string& key, int32_t value);
    // Empty pieces are dropped; an absent or empty key gives an empty list.
    static std::vector<std::string> GetStringList(const std::string& key);
    // An element that itself holds a line feed comes back as several elements.
    static bool SetStringList(const std::string& key, const std::vector<std::string>& list);

    // Values kept in memory because the store did not take them (tests, diagnostics).
    static size_t UnsavedCount();
    // Forgets the kept values (tests, a new store).
    static void ForgetUnsaved();
};

}  // namespace ws
