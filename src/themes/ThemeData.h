#pragma once
// One theme of the packaged list "PrefabList/theme_data" ({"ThemeDataList": [...]}, in ascending
// order of CompleteLevel; the first entry is the default theme).
#include <cstdint>
#include <string>
#include <vector>

namespace ws {

struct ThemeData {
    std::string ThemeId;
    std::string PreviewPath;
    int32_t UiId = 1;           // skin 1..5
    int32_t CompleteLevel = 0;  // 0-based level index from which the theme is available

    // The entries of a theme list text; empty (logged) when it is unreadable. Entries without a
    // ThemeId are skipped.
    static std::vector<ThemeData> ParseList(const std::string& json);
    // The packaged list, parsed once per call.
    static std::vector<ThemeData> LoadPackaged();
};

}  // namespace ws
