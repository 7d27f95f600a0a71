#pragma once
// Base of the five analytics back-ends, one per service, each a component on the dispatcher's object.
// A back-end maps the dispatcher's operations onto its service in its own way; the base does nothing
// for the optional ones.
#include <any>
#include <memory>
#include <string>

#include "analytics/AnalyticStatus.h"
#include "analytics/AnalyticsEvents.h"
#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/sdk/AnalyticsService.h"
#include "engine/sdk/Sdk.h"

namespace ws {

// Parameters of one report: keys to texts, integers, booleans or enumeration values.
using AnalyticsParameters = engine::OrderedMap<std::string, std::any>;

class AnalyticsPlatform : public engine::Component {
public:
    virtual void Init() {}
    virtual void Destory() {}
    virtual void SendEvent(AnalyticsEvents eventType) = 0;
    virtual void SendEvent(AnalyticsEvents eventType, const AnalyticsParameters& parameters) = 0;
    virtual void SendEvent(const std::string& eventType, const AnalyticsParameters& parameters) = 0;
    virtual void SendUnlockAchievementEvent(const std::string& /*description*/) {}
    virtual void SendAchieveLevelEvent(const std::string& /*level*/) {}
    virtual void SendOneDayRetain() {}
    virtual void UserProperty(const std::string& /*name*/, const std::string& /*value*/) {}
    virtual void ProgressionEvent(AnalyticStatus /*name*/, const std::string& /*step1*/,
                                  const std::string& /*step2*/, const std::string& /*step3*/, int /*score*/) {
    }

    // The service behind this back-end (null before Init).
    engine::AnalyticsService* Service() const { return m_Service.get(); }

    // A parameter value as the services take it: texts, integers, reals and booleans as themselves,
    // anything else as "?" (callers pass enumeration values by their names).
    static engine::AnalyticsValue ToValue(const std::any& value);

protected:
    // Makes the service (Init calls it first).
    void Connect(engine::AnalyticsServiceId id);
    // Hands one report to the service; nothing when there is none.
    void Send(std::string kind, std::string name,
              std::vector<std::pair<std::string, engine::AnalyticsValue>> fields = {});
    // The map with typed values, or with every value as its text.
    static std::vector<std::pair<std::string, engine::AnalyticsValue>> Typed(
        const AnalyticsParameters& parameters);
    static std::vector<std::pair<std::string, engine::AnalyticsValue>> Texts(
        const AnalyticsParameters& parameters);

    std::unique_ptr<engine::AnalyticsService> m_Service;
};

}  // namespace ws
