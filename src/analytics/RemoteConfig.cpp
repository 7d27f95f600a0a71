#include "analytics/RemoteConfig.h"

namespace ws {

int32_t RemoteConfig::VibrateDefaultState() const {
    return m_IsInit ? m_VibrateDefaultState : 0;
}

}  // namespace ws
