#pragma once
// A remote configuration a person can edit: a fetch reads a flat JSON object from a file (setting
// "remote_config_local_file", relative to the data folder unless absolute; default
// "remote_config.json"). A missing or broken file is a failed fetch; a fetch sooner than
// "remote_config_local_throttle_seconds" after the last one is throttled; a fetch within the cache
// lifetime keeps the values at hand.
#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "engine/sdk/RemoteConfigService.h"

namespace engine {

class LocalRemoteConfigService : public RemoteConfigService {
public:
    struct Options {
        std::string file;  // full path
        float fetchDelay = 0.3f;
        double throttleSeconds = 0;
    };
    static Options OptionsFromSettings();
    explicit LocalRemoteConfigService(Options options);

    void SetDefaults(const std::map<std::string, std::string>& defaults) override { m_Defaults = defaults; }
    void Fetch(double cacheSeconds, std::function<void(FetchOutcome)> done) override;
    RemoteFetchInfo Info() const override { return m_Info; }
    void Activate() override { m_Active = m_Fetched; }
    std::string GetValue(const std::string& key) const override;
    std::vector<std::string> Keys() const override;

private:
    void Read(std::function<void(FetchOutcome)> done);

    Options m_Options;
    RemoteFetchInfo m_Info;
    std::map<std::string, std::string> m_Defaults, m_Fetched, m_Active;
    bool m_HasFetched = false;
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};

}  // namespace engine
