#include "analytics/RemoteConfig.h"

namespace ws {

void RemoteConfig::Initialization() {
    m_IsInit = true;
}

int32_t RemoteConfig::VibrateDefaultState() const {
    return m_IsInit ? m_VibrateDefaultState : 0;
}

}  // namespace ws
