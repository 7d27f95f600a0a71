/*
 * Forwards reads and reloads to engine::Settings and keeps no values of its own.
 */
#include "player/AppSettings.h"

#include "engine/sdk/Settings.h"

namespace ws {

std::string AppSettings::Get(const std::string& key, const std::string& fallback) {
    return engine::Settings::GetString(key, fallback);
}

void AppSettings::Reload() {
    engine::Settings::Reload();
}

}  // namespace ws
