/*
 * Gates reports behind an asynchronous readiness check. Init connects the service and starts the
 * check; OnDependencyChecked records the answer and, on success, sends the set-up reports, starts
 * the remote configuration and opens the gate. The event overloads meet in the text one, which
 * tests Ready() before sending parameters as texts.
 */
#include "analytics/AppAnalyticsPlatform.h"

#include "analytics/RemoteConfig.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"

namespace ws {

void AppAnalyticsPlatform::Init() {
    // isInit is set only by a successful answer, so calling Init again before that, or after a
    // failed check, starts another check on the same service.
    if (isInit) return;
    Connect(engine::AnalyticsServiceId::App);
    // The answer may come after this component is gone, so the callback holds a handle and checks
    // it rather than capturing `this`.
    engine::Handle<AppAnalyticsPlatform> self(this);
    m_Service->Initialize([self](bool available) {
        if (AppAnalyticsPlatform* live = self.Get()) live->OnDependencyChecked(available);
    });
}

void AppAnalyticsPlatform::OnDependencyChecked(bool available) {
    dependencyStatus = available ? kAvailable : kUnavailable;
    if (!available) {
        engine::Log::Warning("AppAnalytics", "Could not resolve all dependencies: " + dependencyStatus);
        return;
    }
    // These two use Send directly because Ready() is still false at this point.
    Send("collection", "analytics_collection_enabled", {{"enabled", true}});
    Send("user_property", "sign_up_method", {{"value", std::string("Google")}});
    RemoteConfig::Instance().Initialization();
    // Set last: on the first successful answer, a report made during the remote configuration's
    // start is still dropped.
    isInit = true;
}

void AppAnalyticsPlatform::SendEvent(AnalyticsEvents eventType) {
    SendEvent(std::string(AnalyticsEventName(eventType)), AnalyticsParameters());
}

void AppAnalyticsPlatform::SendEvent(AnalyticsEvents eventType, const AnalyticsParameters& parameters) {
    SendEvent(std::string(AnalyticsEventName(eventType)), parameters);
}

void AppAnalyticsPlatform::SendEvent(const std::string& eventType, const AnalyticsParameters& parameters) {
    if (!Ready()) return;
    engine::Log::Debug("AppAnalytics", eventType);
    Send("log_event", eventType, Texts(parameters));
}

void AppAnalyticsPlatform::SendUnlockAchievementEvent(const std::string& description) {
    if (Ready()) Send("log_event", "unlock_achievement", {{"achievement_id", description}});
}

void AppAnalyticsPlatform::SendAchieveLevelEvent(const std::string& level) {
    if (Ready()) Send("log_event", "level_up", {{"level", level}});
}

void AppAnalyticsPlatform::UserProperty(const std::string& name, const std::string& value) {
    if (Ready()) Send("user_property", name, {{"value", value}});
}

}  // namespace ws
