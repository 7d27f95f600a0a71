#pragma once
// The settings left to the installation (the policy pages now; server addresses and keys as they
// come): the packaged "settings.json", overridden key by key by a "settings.json" in the data folder
// and then by the environment (WS_ and the key in capitals: "privacy_url" is WS_PRIVACY_URL). Both
// files are flat JSON objects of texts. Read once, on first use. Main thread only.
#include <string>

namespace ws {

class AppSettings {
public:
    // The value of `key`, or `fallback` when no source has a text for it.
    static std::string Get(const std::string& key, const std::string& fallback = "");
    // Forgets what was read, so the next Get reads the files again (tests, a changed data folder).
    static void Reload();
};

}  // namespace ws
