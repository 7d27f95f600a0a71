/*
 * Turns the packaged list text into entries in file order. LoadPackaged fetches the text and
 * ParseList checks it; either gives an empty list when its input fails, so callers must cope with
 * having no themes.
 */
#include "themes/ThemeData.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace ws {
namespace {
constexpr const char* kTag = "ThemeData";
constexpr const char* kListPath = "PrefabList/theme_data";
}  // namespace

std::vector<ThemeData> ThemeData::ParseList(const std::string& json) {
    std::vector<ThemeData> list;
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
    // catches.
    nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("ThemeDataList") ||
        !j["ThemeDataList"].is_array()) {
        engine::Log::Error(kTag, "the theme list has no ThemeDataList");
        return list;
    }
    for (const nlohmann::json& e : j["ThemeDataList"]) {
        if (!e.is_object() || !e.contains("ThemeId") || !e["ThemeId"].is_string()) continue;
        ThemeData t;
        t.ThemeId = e["ThemeId"].get<std::string>();
        if (e.contains("PreviewPath") && e["PreviewPath"].is_string())
            t.PreviewPath = e["PreviewPath"].get<std::string>();
        // A missing field or one of the wrong type keeps its default: a UiId of "3" or 3.0 is not
        // an integer, so the skin stays 1.
        if (e.contains("UiId") && e["UiId"].is_number_integer()) t.UiId = e["UiId"].get<int32_t>();
        if (e.contains("CompleteLevel") && e["CompleteLevel"].is_number_integer())
            t.CompleteLevel = e["CompleteLevel"].get<int32_t>();
        list.push_back(std::move(t));
    }
    return list;
}

std::vector<ThemeData> ThemeData::LoadPackaged() {
    std::optional<std::string> text = engine::Assets::LoadText(kListPath);
    if (!text) {
        engine::Log::Error(kTag, std::string("missing ") + kListPath);
        return {};
    }
    return ParseList(*text);
}

}  // namespace ws
