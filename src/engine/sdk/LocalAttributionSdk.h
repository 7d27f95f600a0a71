#pragma once
// An attribution SDK a person can steer: the attribution text is the setting "attribution_text"
// (WS_ATTRIBUTION_TEXT in the environment), delivered once shortly after a listener is set; standard
// events go to "analytics/attribution.jsonl".
#include <memory>
#include <string>

#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/LocalAnalyticsService.h"

namespace engine {

class LocalAttributionSdk : public AttributionSdk {
public:
    std::string AttributionText() override;
    void SetAttributionListener(std::function<void(const std::string&)> changed) override;
    void SendStandardEvent(const std::string& type) override;

private:
    std::unique_ptr<LocalAnalyticsService> m_Events;
    std::string m_EventsDir;
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};

}  // namespace engine
