/*
 * Forwards events to the engine's service as "custom_event" reports. The enumeration overloads
 * convert to text and end in the text overload, which keeps the parameters' types. Init must run
 * first, since Send drops reports while there is no service. User properties fall to the base
 * class, which ignores them.
 */
#include "analytics/EngineAnalyticsPlatform.h"

#include "engine/core/Log.h"

namespace ws {

void EngineAnalyticsPlatform::Init() {
    Connect(engine::AnalyticsServiceId::Engine);
    m_Service->Initialize(nullptr);  // collection on
}

void EngineAnalyticsPlatform::SendEvent(AnalyticsEvents eventType) {
    SendEvent(std::string(AnalyticsEventName(eventType)), AnalyticsParameters());
}

void EngineAnalyticsPlatform::SendEvent(AnalyticsEvents eventType, const AnalyticsParameters& parameters) {
    SendEvent(std::string(AnalyticsEventName(eventType)), parameters);
}

void EngineAnalyticsPlatform::SendEvent(const std::string& eventType, const AnalyticsParameters& parameters) {
    engine::Log::Debug("EngineAnalytics", eventType);
    Send("custom_event", eventType, Typed(parameters));
}

}  // namespace ws
