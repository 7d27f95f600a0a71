#pragma once
// Typed access to the preference store. Bools are stored as the text "1" or "0"; a list of texts is
// one text with a line feed after every element. A key is read back with the kind it was written
// with.
#include <cstdint>
#include <string>
#include <vector>

namespace ws {

class PrefsUtil {
public:
    static constexpr char s_listSeparator = '\n';

    static std::string GetString(const std::string& key, const std::string& defalutStr = "");
    static void SetString(const std::string& key, const std::string& value);
    // True exactly when the stored text is "1"; an absent key reads as `value`.
    static bool GetBool(const std::string& key, bool value);
    static void SetBool(const std::string& key, bool value);
    static int32_t GetInt(const std::string& key, int32_t defaultNum = 0);
    static void SetInt(const std::string& key, int32_t value);
    // Empty pieces are dropped; an absent or empty key gives an empty list.
    static std::vector<std::string> GetStringList(const std::string& key);
    // An element that itself holds a line feed comes back as several elements.
    static void SetStringList(const std::string& key, const std::vector<std::string>& list);
};

}  // namespace ws
