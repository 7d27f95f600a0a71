/*
 * Gives registration and callers one spelling of each path, because UIManager uses the same string
 * as template key, registry key and stack entry.
 */
#pragma once
// Template paths of the game's dialogs; open one with UIManager::Instance().ShowUI(UIPath::...).
// The consent dialog ("GDPRDialog") has no constant.
namespace ws {

class UIPath {
public:
    // The values are plain C strings; UIManager takes them as std::string and compares them by
    // content, so a typing slip would only show when the template is looked up.
    static constexpr const char* SettingPanel = "Prefabs/SettingPanel";
    static constexpr const char* ThemePanel = "Prefabs/ThemePanel";
    static constexpr const char* DictionaryPanel = "Prefabs/DictionaryPanel";
    // The one entry whose constant and prefab names differ; the string is what counts.
    static constexpr const char* ExtraWordPanel = "Prefabs/BonusWordPanel";
    static constexpr const char* TurnTablePanel = "Prefabs/TurnTablePanel";
    static constexpr const char* DailyRewardPanel = "Prefabs/DailyRewardPanel";
    static constexpr const char* FreeCoinsPanel = "Prefabs/FreeCoinsPanel";
    static constexpr const char* MakeMoneyPanel = "Prefabs/MakeMoneyPanel";
    static constexpr const char* CashOutPanel = "Prefabs/CashOutPanel";
    static constexpr const char* LoadingPanel = "Prefabs/LoadingPanel";
    static constexpr const char* AdRewardPanel = "Prefabs/AdRewardPanel";
    static constexpr const char* DailyStatsPanel = "Prefabs/DailyStatsPanel";
};

}  // namespace ws
