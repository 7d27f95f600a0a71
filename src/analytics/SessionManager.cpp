#include "analytics/SessionManager.h"

#include <cmath>
#include <ctime>

#include "analytics/AnalyticsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/Settings.h"

namespace ws {

namespace {
constexpr double kHalfHour = 1800;

SessionManager::Clock& ClockSlot() {
    static SessionManager::Clock clock;
    return clock;
}
}  // namespace

std::chrono::system_clock::time_point SessionManager::Now() {
    return ClockSlot() ? ClockSlot()() : std::chrono::system_clock::now();
}

std::string SessionManager::UtcText(std::chrono::system_clock::time_point t) {
    std::time_t secs = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

void SessionManager::SetClockForTesting(Clock clock) {
    ClockSlot() = std::move(clock);
}

std::string SessionManager::GetCountry() {
    // There is no Java bridge on a desktop; a phone port answers through the named helper class.
    const std::string helper = engine::Settings::GetString("country_class");
    engine::Log::Debug("SessionManager", "no country helper " + helper + " on this platform");
    return "";
}

void SessionManager::Awake() {
    PaseTime = Now();
    if (!s_Instance) {
        s_Instance = GetHandle<SessionManager>();
        engine::GameObject::DontDestroyOnLoad(GetGameObject());
    }
}

void SessionManager::OnDestroy() {
    if (s_Instance.Get() == this) s_Instance.Reset();
}

void SessionManager::OnApplicationPause(bool pause) {
    if (pause) {
        if (adShow) return;  // the ad took the screen: the stretch goes on
        const double seconds =
            std::round(std::chrono::duration<double>(Now() - PaseTime).count());  // halves away from zero
        if (seconds > kHalfHour) {
            engine::Sdk::Attribution().SendStandardEvent("achievement");
            AnalyticsManager::Instance().SendEvent(AnalyticsEvents::HalfHourDuration);
        }
        return;
    }
    if (adShow) {
        adShow = false;  // back from the ad, same stretch
        return;
    }
    PaseTime = Now();
}

}  // namespace ws
