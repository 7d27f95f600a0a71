#include "analytics/AnalyticsManager.h"

#include "engine/core/Log.h"

namespace ws {

void AnalyticsManager::SendEvent(AnalyticsEvents events) {
    SendEvent(events, AnalyticsParameters());
}

void AnalyticsManager::SendEvent(AnalyticsEvents events, const std::string& param) {
    AnalyticsParameters parameters;
    parameters.Set("param", param);
    SendEvent(events, parameters);
}

void AnalyticsManager::SendEvent(AnalyticsEvents events, const AnalyticsParameters& parameters) {
    engine::Log::Debug("AnalyticsManager", std::string(AnalyticsEventName(events)) + " (" +
                                               std::to_string(parameters.Size()) + " parameters)");
}

}  // namespace ws
