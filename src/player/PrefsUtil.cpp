#include "player/PrefsUtil.h"

#include "engine/prefs/PlayerPrefs.h"

namespace ws {

using engine::PlayerPrefs;

std::string PrefsUtil::GetString(const std::string& key, const std::string& defalutStr) {
    return PlayerPrefs::GetString(key, defalutStr);
}

void PrefsUtil::SetString(const std::string& key, const std::string& value) {
    PlayerPrefs::SetString(key, value);
}

bool PrefsUtil::GetBool(const std::string& key, bool value) {
    if (!PlayerPrefs::HasKey(key)) return value;
    return PlayerPrefs::GetString(key) == "1";
}

void PrefsUtil::SetBool(const std::string& key, bool value) {
    PlayerPrefs::SetString(key, value ? "1" : "0");
}

int32_t PrefsUtil::GetInt(const std::string& key, int32_t defaultNum) {
    return PlayerPrefs::GetInt(key, defaultNum);
}

void PrefsUtil::SetInt(const std::string& key, int32_t value) {
    PlayerPrefs::SetInt(key, value);
}

std::vector<std::string> PrefsUtil::GetStringList(const std::string& key) {
    std::vector<std::string> list;
    std::string text = PlayerPrefs::GetString(key);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(s_listSeparator, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) list.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return list;
}

void PrefsUtil::SetStringList(const std::string& key, const std::vector<std::string>& list) {
    std::string text;
    for (const auto& item : list) {
        text += item;
        text += s_listSeparator;
    }
    PlayerPrefs::SetString(key, text);
}

}  // namespace ws
