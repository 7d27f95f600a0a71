#pragma once
// Measures how long the app stays in the foreground and reports stretches of more than half an hour;
// the pause and resume a full-screen ad causes (`adShow`) neither ends nor restarts a stretch. Also
// holds the preference keys of the install data, and asks the platform for the device's country.
#include <chrono>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace ws {

class SessionManager : public engine::Component {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    static SessionManager* Instance() { return s_Instance.Get(); }
    // The device's country code from the platform's country helper (its class name is the setting
    // "country_class"); empty when there is none, as on a desktop.
    static std::string GetCountry();
    // Replaces the UTC clock (tests); null goes back to the system clock.
    static void SetClockForTesting(Clock clock);

    static constexpr const char* SessionAdId = "SessionAdId";
    static constexpr const char* SessionPackage = "SessionPackage";
    static constexpr const char* SessionPlatform = "SessionPlatform";
    static constexpr const char* SessionInstallTime = "SessionInstallTime";
    static constexpr const char* SessionInstallNetwork = "SessionInstallNetwork";
    static constexpr const char* SessionInstallSite = "SessionInstallSite";
    static constexpr const char* SessionCountry = "SessionCountry";
    static constexpr const char* SessionKoCompaign = "SessionKoCompaign";
    static constexpr const char* SessionInstallCreative = "SessionInstallCreative";
    static constexpr const char* SessionCampaignIdOrAdId = "SessionCampaignIdOrAdId";
    static constexpr const char* AttrCache = "AttrCache";

    bool adShow = false;
    std::chrono::system_clock::time_point PaseTime;

    static std::chrono::system_clock::time_point Now();
    // `t` in UTC as "yyyy-MM-dd HH:mm:ss", the form the install data and the fetch logs use.
    static std::string UtcText(std::chrono::system_clock::time_point t);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool pause) override;

private:
    static inline engine::Handle<SessionManager> s_Instance;
};

}  // namespace ws
