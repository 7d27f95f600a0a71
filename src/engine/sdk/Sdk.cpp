#include "engine/sdk/Sdk.h"

#include "engine/sdk/LocalAnalyticsService.h"
#include "engine/sdk/Settings.h"

namespace engine {

namespace {

Sdk::AnalyticsMaker& AnalyticsMakerSlot() {
    static Sdk::AnalyticsMaker maker;
    return maker;
}

}  // namespace

const char* Sdk::AnalyticsServiceName(AnalyticsServiceId id) {
    switch (id) {
        case AnalyticsServiceId::Engine:
            return "engine_analytics";
        case AnalyticsServiceId::Mobile:
            return "mobile_analytics";
        case AnalyticsServiceId::Social:
            return "social_events";
        case AnalyticsServiceId::App:
            return "app_analytics";
        case AnalyticsServiceId::Progression:
            return "game_analytics";
    }
    return "analytics";
}

std::unique_ptr<AnalyticsService> Sdk::MakeAnalytics(AnalyticsServiceId id) {
    if (AnalyticsMakerSlot()) return AnalyticsMakerSlot()(id);
    const std::string name = AnalyticsServiceName(id);
    LocalAnalyticsService::Options o;
    o.readyDelay = float(Settings::GetNumber("analytics_local_ready_delay", 0.2));
    if (id == AnalyticsServiceId::Social) {
        o.initialises = Settings::GetBool("analytics_local_social_initialises", true);
        o.deepLink = Settings::GetString("analytics_local_deep_link");
    }
    if (id == AnalyticsServiceId::App)
        o.initialises = Settings::GetBool("analytics_local_app_available", true);
    return std::make_unique<LocalAnalyticsService>(name, LocalAnalyticsService::DefaultPath(name), o);
}

void Sdk::SetAnalyticsMaker(AnalyticsMaker maker) {
    AnalyticsMakerSlot() = std::move(maker);
}

}  // namespace engine
