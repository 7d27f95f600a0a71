#pragma once
// The settings left to the installation (the policy pages, server addresses and keys), as the game
// reads them: a view over engine::Settings, which reads the packaged "settings.json", a "settings.json"
// in the data folder over it key by key and the environment over both (WS_ and the key in capitals:
// "privacy_url" is WS_PRIVACY_URL).
#include <string>

namespace ws {

class AppSettings {
public:
    // The value of `key`, or `fallback` when no source has a text for it.
    static std::string Get(const std::string& key, const std::string& fallback = "");
    // Reads the files again on the next Get (tests, a rewritten settings file).
    static void Reload();
};

}  // namespace ws
