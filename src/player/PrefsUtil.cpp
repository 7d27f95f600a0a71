/*
 * Reads and writes typed preferences through PlayerPrefs, with a memory fallback for writes it
 * refuses. Setters go through Write, which retries the kept values before storing the new one;
 * getters look at the kept values before the store. The kept values are shared by all calls
 * without a lock, and are lost if the process ends before a retry succeeds.
 */
#include "player/PrefsUtil.h"

#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace ws {

using engine::PlayerPrefs;

namespace {

constexpr std::string_view kTag = "PrefsUtil";

using Value = std::variant<std::string, int32_t>;
// Writes the store refused, by key, with the kind they were written with.
std::unordered_map<std::string, Value>& Unsaved() {
    static std::unordered_map<std::string, Value> unsaved;
    return unsaved;
}

bool Store(const std::string& key, const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return PlayerPrefs::SetString(key, *text);
    return PlayerPrefs::SetInt(key, std::get<int32_t>(value));
}

// Writes the kept values again, stopping at the first the store still refuses (the store logs why).
void RetryUnsaved() {
    auto& unsaved = Unsaved();
    const size_t kept = unsaved.size();
    for (auto it = unsaved.begin(); it != unsaved.end();) {
        // Values saved before this point are already erased; this one and the rest stay for the
        // next write.
        if (!Store(it->first, it->second)) return;
        it = unsaved.erase(it);
    }
    if (kept > 0)
        engine::Log::Info(kTag,
                          "saved " + std::to_string(kept) + " value(s) kept while the store refused them");
}

bool Write(const std::string& key, Value value) {
    auto& unsaved = Unsaved();
    // Retrying comes first because an older value of this same key may be among the kept ones;
    // retried after the new write, it would overwrite it.
    if (!unsaved.empty()) RetryUnsaved();
    if (Store(key, value)) {
        // A leftover entry would hide the new value from the getters.
        unsaved.erase(key);
        return true;
    }
    // Warns only when the key is not already kept, so repeated refusals don't flood the log.
    if (!unsaved.contains(key))
        engine::Log::Warning(
            kTag,
            "\"" + key + "\" was not saved; it is kept for this session and saved with the next change");
    unsaved.insert_or_assign(key, std::move(value));
    return false;
}

// The kept value of `key` when it was written with kind T.
template <class T>
const T* Kept(const std::string& key) {
    auto& unsaved = Unsaved();
    auto it = unsaved.find(key);
    // Null means either not kept or kept as the other kind, so callers check contains before going
    // to the store, which may hold an outdated value.
    return it == unsaved.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

std::string PrefsUtil::GetString(const std::string& key, const std::string& defalutStr) {
    if (const std::string* kept = Kept<std::string>(key)) return *kept;
    if (Unsaved().contains(key)) return defalutStr;  // last written as another kind
    return PlayerPrefs::GetString(key, defalutStr);
}

bool PrefsUtil::SetString(const std::string& key, const std::string& value) {
    return Write(key, value);
}

bool PrefsUtil::GetBool(const std::string& key, bool value) {
    // The default applies only when the key is neither kept nor stored; a present text other than
    // "1" reads as false.
    if (!Unsaved().contains(key) && !PlayerPrefs::HasKey(key)) return value;
    return GetString(key) == "1";
}

bool PrefsUtil::SetBool(const std::string& key, bool value) {
    return Write(key, std::string(value ? "1" : "0"));
}

int32_t PrefsUtil::GetInt(const std::string& key, int32_t defaultNum) {
    if (const int32_t* kept = Kept<int32_t>(key)) return *kept;
    if (Unsaved().contains(key)) return defaultNum;
    return PlayerPrefs::GetInt(key, defaultNum);
}

bool PrefsUtil::SetInt(const std::string& key, int32_t value) {
    return Write(key, value);
}

std::vector<std::string> PrefsUtil::GetStringList(const std::string& key) {
    std::vector<std::string> list;
    std::string text = GetString(key);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(s_listSeparator, start);
        if (end == std::string::npos) end = text.size();
        // Skips empty pieces, such as the one after the trailing separator that SetStringList
        // writes.
        if (end > start) list.push_back(text.substr(start, end - start));
        // After the last piece this passes the text's size and ends the loop: with size 5, end is
        // 5 and start becomes 6.
        start = end + 1;
    }
    return list;
}

// Items must not contain the separator, or they come back split.
bool PrefsUtil::SetStringList(const std::string& key, const std::vector<std::string>& list) {
    std::string text;
    for (const auto& item : list) {
        text += item;
        text += s_listSeparator;
    }
    return Write(key, std::move(text));
}

size_t PrefsUtil::UnsavedCount() {
    return Unsaved().size();
}

void PrefsUtil::ForgetUnsaved() {
    Unsaved().clear();
}

}  // namespace ws
