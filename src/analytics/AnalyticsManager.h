#pragma once
// The one door every analytics report goes through. The back-ends (the five services) are not
// connected yet, so a report is only written to the debug log; callers already name their events
// and parameters as they will be sent.
#include <any>
#include <string>

#include "analytics/AnalyticsEvents.h"
#include "engine/core/OrderedMap.h"
#include "framework/ComponentSingleton.h"

namespace ws {

// Parameters of one report: keys to texts, integers, booleans or enumeration values.
using AnalyticsParameters = engine::OrderedMap<std::string, std::any>;

class AnalyticsManager : public ComponentSingleton<AnalyticsManager> {
public:
    void SendEvent(AnalyticsEvents events);
    // One parameter, "param" = `param`.
    void SendEvent(AnalyticsEvents events, const std::string& param);
    void SendEvent(AnalyticsEvents events, const AnalyticsParameters& parameters);
};

}  // namespace ws
