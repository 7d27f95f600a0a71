#pragma once
// The primary app-analytics service, which also hosts the remote configuration. It stays silent
// (reports are lost, not queued) until its readiness check has answered "available"; a check that
// fails leaves it silent for the run.
#include "analytics/AnalyticsPlatform.h"

namespace ws {

class AppAnalyticsPlatform : public AnalyticsPlatform {
public:
    static constexpr const char* kAvailable = "available";
    static constexpr const char* kUnavailable = "unavailable";

    void Init() override;
    void SendEvent(AnalyticsEvents eventType) override;
    void SendEvent(AnalyticsEvents eventType, const AnalyticsParameters& parameters) override;
    void SendEvent(const std::string& eventType, const AnalyticsParameters& parameters) override;
    void SendUnlockAchievementEvent(const std::string& description) override;
    void SendAchieveLevelEvent(const std::string& level) override;
    void UserProperty(const std::string& name, const std::string& value) override;

    std::string dependencyStatus = kUnavailable;
    std::string userId;
    bool isInit = false;

private:
    bool Ready() const { return isInit && dependencyStatus == kAvailable; }
    void OnDependencyChecked(bool available);
};

}  // namespace ws
