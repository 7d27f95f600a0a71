#include "player/AppSettings.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <unordered_map>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace ws {
namespace {
constexpr const char* kFile = "settings.json";

struct Store {
    bool loaded = false;
    std::unordered_map<std::string, std::string> values;
};

Store& GetStore() {
    static Store store;
    return store;
}

// Adds the text values of a JSON object; anything else in it is skipped with one line.
void Merge(const std::string& text, const std::string& where, Store& store) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        engine::Log::Warning("AppSettings", where + " is not a JSON object; ignored");
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it->is_string())
            store.values[it.key()] = it->get<std::string>();
        else
            engine::Log::Warning("AppSettings", where + ": \"" + it.key() + "\" is not a text; ignored");
    }
}

void Load(Store& store) {
    store.loaded = true;
    store.values.clear();
    if (std::optional<std::string> packaged = engine::Assets::LoadText(kFile)) Merge(*packaged, kFile, store);
    std::string local = engine::Paths::DataPath(kFile);
    std::ifstream in(local);
    if (!local.empty() && in) {
        std::stringstream text;
        text << in.rdbuf();
        Merge(text.str(), local, store);
    }
}

std::string EnvName(const std::string& key) {
    std::string name = "WS_";
    for (char c : key) name += char(std::toupper(static_cast<unsigned char>(c)));
    return name;
}
}  // namespace

std::string AppSettings::Get(const std::string& key, const std::string& fallback) {
    if (const char* env = std::getenv(EnvName(key).c_str()); env && *env) return env;
    Store& store = GetStore();
    if (!store.loaded) Load(store);
    auto it = store.values.find(key);
    return it != store.values.end() ? it->second : fallback;
}

void AppSettings::Reload() {
    GetStore().loaded = false;
}

}  // namespace ws
