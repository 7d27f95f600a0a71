/*
 * Turns a JSON file into configuration values that show up in two steps. Fetch posts a delayed
 * main-thread task that applies the throttle and cache tests and then reads the file into the
 * fetched map; Activate copies that map into the one GetValue consults first. A caller therefore
 * waits for the completion and then activates, and until that point lookups answer from the
 * earlier active values or the defaults.
 */
#include "engine/sdk/LocalRemoteConfigService.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "engine/platform/Paths.h"
#include "engine/sdk/Settings.h"
#include "engine/threading/MainThreadDispatcher.h"

namespace engine {

LocalRemoteConfigService::Options LocalRemoteConfigService::OptionsFromSettings() {
    Options o;
    std::string file = Settings::GetString("remote_config_local_file", "remote_config.json");
    o.file = !file.empty() && file[0] == '/' ? file : Paths::DataPath(file);
    o.fetchDelay = float(Settings::GetNumber("remote_config_local_fetch_delay", o.fetchDelay));
    o.throttleSeconds = Settings::GetNumber("remote_config_local_throttle_seconds", 0);
    return o;
}

LocalRemoteConfigService::LocalRemoteConfigService(Options options) : m_Options(std::move(options)) {}

void LocalRemoteConfigService::Fetch(double cacheSeconds, std::function<void(FetchOutcome)> done) {
    // Set before the delay starts, so Info reports Pending from this call until the posted task
    // decides.
    m_Info.status = LastFetchStatus::Pending;
    MainThreadDispatcher::Instance().Post(
        [this, alive = std::weak_ptr<int>(m_Alive), cacheSeconds, done = std::move(done)] {
            // A service destroyed during the delay drops the fetch, and `done` is not called.
            if (!alive.lock()) return;
            const auto now = std::chrono::system_clock::now();
            const double since = std::chrono::duration<double>(now - m_Info.fetchTime).count();
            // Throttling is tested before the cache. With a throttle of 60 and cacheSeconds of
            // 3600, a fetch 10 s after the last successful read faults, while one at 100 s
            // completes without touching the file.
            if (m_HasFetched && since < m_Options.throttleSeconds) {
                m_Info.status = LastFetchStatus::Failure;
                m_Info.reason = FetchFailureReason::Throttled;
                m_Info.throttledEndTime =
                    m_Info.fetchTime + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                           std::chrono::duration<double>(m_Options.throttleSeconds));
                if (done) done(FetchOutcome::Faulted);
                return;
            }
            if (m_HasFetched && since < cacheSeconds) {
                m_Info.status = LastFetchStatus::Success;
                if (done) done(FetchOutcome::Completed);
                return;
            }
            Read(done);
        },
        m_Options.fetchDelay);
}

void LocalRemoteConfigService::Read(std::function<void(FetchOutcome)> done) {
    std::ifstream in(m_Options.file);
    std::stringstream text;
    if (in) text << in.rdbuf();
    // Passing false makes the parser return a discarded value instead of throwing, so a missing
    // file, bad JSON and a non-object all end in the branch below, which leaves the fetched values
    // and fetchTime as they were.
    nlohmann::json j = in ? nlohmann::json::parse(text.str(), nullptr, false) : nlohmann::json();
    if (!j.is_object()) {
        m_Info.status = LastFetchStatus::Failure;
        m_Info.reason = FetchFailureReason::Error;
        if (done) done(FetchOutcome::Faulted);
        return;
    }
    m_Fetched.clear();
    // Texts are stored without their quotes and other values as JSON text, so 5 becomes "5" and
    // true becomes "true".
    for (auto it = j.begin(); it != j.end(); ++it)
        m_Fetched[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
    m_HasFetched = true;
    m_Info = {LastFetchStatus::Success, FetchFailureReason::None, std::chrono::system_clock::now(), {}};
    if (done) done(FetchOutcome::Completed);
}

std::string LocalRemoteConfigService::GetValue(const std::string& key) const {
    // Presence decides, not content: an active value that is empty still hides the default.
    if (auto it = m_Active.find(key); it != m_Active.end()) return it->second;
    if (auto it = m_Defaults.find(key); it != m_Defaults.end()) return it->second;
    return "";
}

std::vector<std::string> LocalRemoteConfigService::Keys() const {
    // The map merges keys found in both sources and returns them sorted.
    std::map<std::string, bool> all;
    for (const auto& [k, v] : m_Defaults) all[k] = true;
    for (const auto& [k, v] : m_Active) all[k] = true;
    std::vector<std::string> out;
    for (const auto& [k, v] : all) out.push_back(k);
    return out;
}

}  // namespace engine
