#pragma once
// The game-analytics service: design events named by an identifier built from the event, and
// progression steps.
#include "analytics/AnalyticsPlatform.h"

namespace ws {

class ProgressionAnalyticsPlatform : public AnalyticsPlatform {
public:
    void Init() override;
    void SendEvent(AnalyticsEvents eventType) override;
    void SendEvent(AnalyticsEvents eventType, const AnalyticsParameters& parameters) override;
    void SendEvent(const std::string& eventType, const AnalyticsParameters& parameters) override;
    void ProgressionEvent(AnalyticStatus name, const std::string& step1, const std::string& step2,
                          const std::string& step3, int score) override;

    // Name, then ":key_value" for each of the first five entries; empty when it would reach 64
    // characters (the service refuses those).
    static std::string DesignEventId(const std::string& name, const AnalyticsParameters& parameters);
};

}  // namespace ws
