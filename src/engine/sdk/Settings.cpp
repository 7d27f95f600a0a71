/*
 * Resolves a key to a text and converts it on each call. The getters go through Lookup, which
 * tries the run's overrides, then the environment, then one map merged from the two settings
 * files. That map is filled lazily and rebuilt when a folder path changes or the loaded flag is
 * cleared. A single mutex covers the shared state, and parsing happens on a copy after it is
 * released.
 */
#include "engine/sdk/Settings.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace engine {

namespace {

using Values = std::unordered_map<std::string, std::string>;

struct State {
    std::mutex mutex;
    Values values;
    Values overrides;
    // The folders the values were read from; a change (a new data folder) reads again.
    std::string assetsDir, dataDir;
    // Clearing this only schedules a read; the files are opened by the next Lookup that neither an
    // override nor the environment answers.
    bool loaded = false;
};

State& Shared() {
    static State s;
    return s;
}

// Adds the text entries of the object in `path`, one line for each entry that is not a text. A file
// that is absent (logged only when `required`), unreadable or not a JSON object adds nothing and logs
// one line.
void Merge(const std::string& path, bool required, Values& into) {
    std::ifstream in(path);
    if (!in) {
        if (required) Log::Warning("settings", path + " is missing; using the defaults");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (!j.is_object()) {
        // The data folder's file only overrides; without it the packaged values stand.
        Log::Warning("settings", path + (required ? " is not a JSON object; using the defaults"
                                                  : " is not a JSON object; ignored"));
        return;
    }
    // Assigning by key lets a later Merge replace an earlier one: "1" from the assets becomes "2"
    // if the data folder says "2". An entry that is not a text leaves the earlier value in place.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it->is_string())
            into[it.key()] = it->get<std::string>();
        else
            Log::Warning("settings", path + ": \"" + it.key() + "\" is not a text; ignored");
    }
}

std::string EnvName(std::string_view key) {
    std::string name = "WS_";
    // The cast is needed because toupper is undefined for negative values, which a signed char
    // yields for non-ASCII bytes.
    for (char c : key) name += char(std::toupper((unsigned char)c));
    return name;
}

bool Lookup(std::string_view key, std::string& out) {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    const std::string k(key);
    if (auto it = s.overrides.find(k); it != s.overrides.end()) {
        out = it->second;
        return true;
    }
    // An empty variable counts as unset and falls through to the files, whereas an empty override
    // above is returned as found.
    if (const char* env = std::getenv(EnvName(key).c_str()); env && *env) {
        out = env;
        return true;
    }
    const std::string assets = Paths::AssetsDir(), data = Paths::DataDir();
    // Only the paths are compared, so a file rewritten in the same folder goes unnoticed until
    // Reload or Reset.
    if (!s.loaded || assets != s.assetsDir || data != s.dataDir) {
        s.assetsDir = assets;
        s.dataDir = data;
        s.values.clear();
        // The assets must be merged first, so that the data folder's entries land on top.
        Merge(assets + "/settings.json", true, s.values);
        if (!data.empty()) Merge(data + "/settings.json", false, s.values);
        s.loaded = true;
    }
    auto it = s.values.find(k);
    if (it == s.values.end()) return false;
    out = it->second;
    return true;
}

}  // namespace

std::string Settings::GetString(std::string_view key, std::string_view fallback) {
    std::string v;
    return Lookup(key, v) ? v : std::string(fallback);
}

double Settings::GetNumber(std::string_view key, double fallback) {
    std::string v;
    // Empty text has to be caught here: strtod would consume nothing, `end` would sit on the
    // terminator and the result would be 0 instead of the fallback.
    if (!Lookup(key, v) || v.empty()) return fallback;
    char* end = nullptr;
    double d = std::strtod(v.c_str(), &end);
    // The whole text must be a number: "0.5" gives 0.5, while "0.5s" stops at the "s" and gives
    // the fallback.
    return end && *end == '\0' ? d : fallback;
}

bool Settings::GetBool(std::string_view key, bool fallback) {
    std::string v;
    if (!Lookup(key, v)) return fallback;
    // The match is exact, so "True" or " 1" yields the fallback.
    if (v == "true" || v == "1") return true;
    if (v == "false" || v == "0") return false;
    return fallback;
}

std::vector<std::string> Settings::GetList(std::string_view key) {
    std::vector<std::string> out;
    std::string v;
    if (!Lookup(key, v)) return out;
    std::stringstream in(v);
    for (std::string part; std::getline(in, part, ',');) {
        // For " a, ,b" the parts are " a", " " and "b"; the blank one has no first character to
        // find and is skipped, leaving "a" and "b".
        size_t a = part.find_first_not_of(" \t"), b = part.find_last_not_of(" \t");
        if (a != std::string::npos) out.push_back(part.substr(a, b - a + 1));
    }
    return out;
}

void Settings::Set(std::string_view key, std::string_view value) {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.overrides[std::string(key)] = std::string(value);
}

void Settings::Reload() {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.loaded = false;
}

void Settings::Reset() {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.overrides.clear();
    s.loaded = false;
}

}  // namespace engine
