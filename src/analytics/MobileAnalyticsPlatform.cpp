/*
 * Sends events as "log_event" and properties as "user_property" to the mobile service, which Init
 * has to create first. Nothing waits for a readiness answer, so reports go out as soon as Init has
 * run.
 */
#include "analytics/MobileAnalyticsPlatform.h"

#include "engine/sdk/Settings.h"

namespace ws {

void MobileAnalyticsPlatform::Init() {
    m_ApiKey = engine::Settings::GetString("analytics_mobile_api_key");
    Connect(engine::AnalyticsServiceId::Mobile);
    // The client: crash reporting on, verbose logging, no purchase reporting.
    m_Service->Initialize(nullptr);
}

void MobileAnalyticsPlatform::SendEvent(AnalyticsEvents eventType) {
    // Goes straight to Send, as there are no parameters to convert.
    Send("log_event", std::string(AnalyticsEventName(eventType)));
}

void MobileAnalyticsPlatform::SendEvent(AnalyticsEvents eventType, const AnalyticsParameters& parameters) {
    SendEvent(std::string(AnalyticsEventName(eventType)), parameters);
}

void MobileAnalyticsPlatform::SendEvent(const std::string& eventType, const AnalyticsParameters& parameters) {
    // Values are flattened to text, so numbers and booleans lose their type here.
    Send("log_event", eventType, Texts(parameters));
}

void MobileAnalyticsPlatform::UserProperty(const std::string& name, const std::string& value) {
    Send("user_property", name, {{"value", value}});
}

}  // namespace ws
