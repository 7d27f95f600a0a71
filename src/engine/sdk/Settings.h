#pragma once
// The installation's settings, the one reader of them (the game's AppSettings is a view over this):
// "settings.json" in the packaged assets, overridden key by key by a "settings.json" in the data
// folder, then by the environment ("ads_local_fill_rate" is WS_ADS_LOCAL_FILL_RATE). Both files are
// flat JSON objects of texts; numbers, switches and lists are written as texts ("0.5", "true", "a,b").
// Re-read when the data or assets folder changes or on Reload. Any thread.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Settings {
public:
    // The text at `key`, or `fallback` when no source has a text for it.
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    // The text read as a number / a switch ("true", "false", "1", "0"); `fallback` when absent or not one.
    static double GetNumber(std::string_view key, double fallback);
    static bool GetBool(std::string_view key, bool fallback);
    // The text split at ",", blanks trimmed, empty parts skipped.
    static std::vector<std::string> GetList(std::string_view key);

    // Gives `key` the text `value` for this run, over every other source (tests, tools).
    static void Set(std::string_view key, std::string_view value);
    // Reads the files again on next use (one was rewritten); Sets stay.
    static void Reload();
    // Drops every Set and reads the files again on next use.
    static void Reset();
};

}  // namespace engine
