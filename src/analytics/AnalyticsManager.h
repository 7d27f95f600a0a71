#pragma once
// The one door every analytics report goes through: each operation reaches the five back-ends in a
// fixed order. A back-end that fails on a report is logged and skipped for that report only.
#include <string>
#include <vector>

#include "analytics/AnalyticStatus.h"
#include "analytics/AnalyticsEvents.h"
#include "analytics/AnalyticsPlatform.h"
#include "framework/ComponentSingleton.h"

namespace ws {

class AnalyticsManager : public ComponentSingleton<AnalyticsManager> {
public:
    void SendEvent(AnalyticsEvents events);
    // One parameter, "param" = `param`.
    void SendEvent(AnalyticsEvents events, const std::string& param);
    void SendEvent(AnalyticsEvents events, const AnalyticsParameters& parameters);
    // An event named by free text.
    void SendEvent(const std::string& key, const AnalyticsParameters& parameters);
    // The property's name is the value's name.
    void UserProperty(AnalyticsEvents name, const std::string& value);
    // A negative score means there is none; empty steps are absent.
    void SendProgressionEvent(AnalyticStatus name, const std::string& step1, const std::string& step2,
                              const std::string& step3, int score);
    void SendUnlockAchievementEvent(const std::string& description);
    void SendOneDayRetain();

    // Engine, mobile, social, app, progression.
    const std::vector<AnalyticsPlatform*>& Platforms() const { return m_platforms; }

    void OnInit() override;

protected:
    void OnDestroy() override;

private:
    template <class F>
    void Each(const char* what, F&& call);

    std::vector<AnalyticsPlatform*> m_platforms;
};

}  // namespace ws
