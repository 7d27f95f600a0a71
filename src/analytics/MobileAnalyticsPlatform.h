#pragma once
// The mobile-analytics service: log events with texts for values, and user properties.
#include "analytics/AnalyticsPlatform.h"

namespace ws {

class MobileAnalyticsPlatform : public AnalyticsPlatform {
public:
    void Init() override;
    void SendEvent(AnalyticsEvents eventType) override;
    void SendEvent(AnalyticsEvents eventType, const AnalyticsParameters& parameters) override;
    void SendEvent(const std::string& eventType, const AnalyticsParameters& parameters) override;
    void UserProperty(const std::string& name, const std::string& value) override;

    // The service's API key, from the settings.
    std::string m_ApiKey;
};

}  // namespace ws
