/*
 * Answers configuration lookups from three maps: defaults, fetched and active. Values a test puts
 * in fetched stay out of GetValue until Activate copies that map over active; Fetch itself moves
 * no values.
 */
#pragma once
// A scriptable remote configuration for tests: Fetch answers at once with the scripted outcome and
// status; the fetched values become active on Activate.
#include <map>
#include <string>
#include <vector>

#include "engine/sdk/RemoteConfigService.h"

namespace engine {

class FakeRemoteConfigService : public RemoteConfigService {
public:
    void SetDefaults(const std::map<std::string, std::string>& d) override { defaults = d; }
    void Fetch(double cacheSeconds, std::function<void(FetchOutcome)> done) override {
        fetchCacheSeconds.push_back(cacheSeconds);
        if (done) done(outcome);
    }
    RemoteFetchInfo Info() const override { return info; }
    void Activate() override {
        // Replaces the map instead of merging, so a key that was active but is absent from fetched
        // falls back to its default.
        active = fetched;
        ++activations;
    }
    std::string GetValue(const std::string& key) const override {
        // An active value wins over a default, and a key found in neither gives an empty string.
        if (auto it = active.find(key); it != active.end()) return it->second;
        if (auto it = defaults.find(key); it != defaults.end()) return it->second;
        return "";
    }
    std::vector<std::string> Keys() const override {
        std::vector<std::string> out;
        for (const auto& [k, v] : defaults) out.push_back(k);
        // Keys that also have a default were listed above: defaults a, b and active b, c give a,
        // b, c.
        for (const auto& [k, v] : active)
            if (!defaults.count(k)) out.push_back(k);
        return out;
    }

    FetchOutcome outcome = FetchOutcome::Completed;
    RemoteFetchInfo info{LastFetchStatus::Success, FetchFailureReason::None, {}, {}};
    std::map<std::string, std::string> defaults, fetched, active;
    std::vector<double> fetchCacheSeconds;
    int activations = 0;
};

}  // namespace engine
