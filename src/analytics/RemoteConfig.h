#pragma once
// The game's remote settings. Only the vibration default exists; until the primary analytics service
// is ready nothing is registered and every value reads as its default.
#include <cstdint>

#include "framework/Singleton.h"

namespace ws {

class RemoteConfig : public Singleton<RemoteConfig> {
public:
    // Key of the vibration default.
    static constexpr const char* config_vibrate = "config_vibrate";

    // Registers the defaults and starts a fetch (the primary analytics back-end calls it once ready).
    void Initialization();
    // True once defaults were registered and a fetch started.
    bool IsInit() const { return m_IsInit; }
    // The remote value of "config_vibrate"; 0 while the service is not initialised.
    int32_t VibrateDefaultState() const;

private:
    bool m_IsInit = false;
    int32_t m_VibrateDefaultState = 0;
};

}  // namespace ws
