#pragma once
// The engine's own analytics: custom events with the parameters as they are.
#include "analytics/AnalyticsPlatform.h"

namespace ws {

class EngineAnalyticsPlatform : public AnalyticsPlatform {
public:
    void Init() override;
    void SendEvent(AnalyticsEvents eventType) override;
    void SendEvent(AnalyticsEvents eventType, const AnalyticsParameters& parameters) override;
    void SendEvent(const std::string& eventType, const AnalyticsParameters& parameters) override;
};

}  // namespace ws
