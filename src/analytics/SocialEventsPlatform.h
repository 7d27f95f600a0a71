#pragma once
// The social network SDK's app events. Events go out only once its SDK reports initialised (earlier
// ones are lost); user properties pass regardless. On start-up it reports the app as activated and
// reads the install's deferred deep link, whose query parameters become a FacebookDeepLink event.
#include "analytics/AnalyticsPlatform.h"

namespace ws {

class SocialEventsPlatform : public AnalyticsPlatform {
public:
    void Init() override;
    void SendEvent(AnalyticsEvents eventType) override;
    void SendEvent(AnalyticsEvents eventType, const AnalyticsParameters& parameters) override;
    void SendEvent(const std::string& eventType, const AnalyticsParameters& parameters) override;
    void SendUnlockAchievementEvent(const std::string& description) override;
    void SendAchieveLevelEvent(const std::string& level) override;
    void SendOneDayRetain() override;
    void UserProperty(const std::string& name, const std::string& value) override;

    // The query parameters of a deep-link target ("x://y?a=1&b=2"): parts that split into exactly
    // two at "=" count, others are skipped. False (and `out` empty) when the address has no single
    // "?" or a key comes twice.
    static bool ParseDeepLink(const std::string& target, AnalyticsParameters& out);

private:
    bool Ready() const { return m_Service && m_Service->IsInitialized(); }
    void Activate();
    void OnDeferredAppLink(const std::string& target, const std::string& url);
};

}  // namespace ws
