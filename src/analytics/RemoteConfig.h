#pragma once
// The game's remote settings. Only the vibration default exists; until the primary analytics service
// is ready nothing is registered and every value reads as its default.
#include <cstdint>
#include <memory>

#include "engine/sdk/RemoteConfigService.h"
#include "framework/Singleton.h"

namespace ws {

class RemoteConfig : public Singleton<RemoteConfig> {
public:
    // Key of the vibration default.
    static constexpr const char* config_vibrate = "config_vibrate";

    // Registers the defaults and starts a fetch (the primary analytics back-end calls it once ready).
    void Initialization();
    // Starts a fetch that always goes to the service; FetchComplete follows on the main thread.
    void FetchDataAsync();
    // True once defaults were registered and a fetch started.
    bool IsInit() const { return m_IsInit; }
    // The remote value of "config_vibrate" as a decimal integer; 0 while the service is not
    // initialised, and for a value that is not one.
    int32_t VibrateDefaultState() const;

    engine::RemoteConfigService* Service() const { return m_Service.get(); }

private:
    void FetchComplete(engine::FetchOutcome outcome);

    bool m_IsInit = false;
    std::unique_ptr<engine::RemoteConfigService> m_Service;
};

}  // namespace ws
