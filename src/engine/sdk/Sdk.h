#pragma once
// Where the game gets its SDKs. Each maker returns the local stand-in configured from Settings unless a
// test (or a port with real SDKs) installs its own maker.
#include <functional>
#include <memory>

#include "engine/sdk/AdMediationSdk.h"
#include "engine/sdk/AnalyticsService.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/RemoteConfigService.h"

namespace engine {

enum class AnalyticsServiceId { Engine, Mobile, Social, App, Progression };

class Sdk {
public:
    using AnalyticsMaker = std::function<std::unique_ptr<AnalyticsService>(AnalyticsServiceId)>;

    // A fresh service for `id`: the installed maker's, else a LocalAnalyticsService writing
    // "analytics/<name>.jsonl" in the current data folder.
    static std::unique_ptr<AnalyticsService> MakeAnalytics(AnalyticsServiceId id);
    // Empty puts the local stand-ins back.
    static void SetAnalyticsMaker(AnalyticsMaker maker);

    using AdsMaker = std::function<std::unique_ptr<AdMediationSdk>(std::unique_ptr<AdPresenter> presenter)>;
    using AdPresenterMaker = std::function<std::unique_ptr<AdPresenter>()>;
    // A fresh ad SDK: the installed maker's, else a LocalAdMediationSdk configured from the settings that
    // draws through the installed presenter maker (none: its ads play unseen).
    static std::unique_ptr<AdMediationSdk> MakeAds();
    static void SetAdsMaker(AdsMaker maker);
    // The game's look for the local ads.
    static void SetAdPresenterMaker(AdPresenterMaker maker);

    // The process's attribution SDK: the installed one, else a LocalAttributionSdk.
    static AttributionSdk& Attribution();
    // Null puts the local one back.
    static void SetAttribution(std::unique_ptr<AttributionSdk> sdk);

    using RemoteConfigMaker = std::function<std::unique_ptr<RemoteConfigService>()>;
    // A fresh remote configuration service: the installed maker's, else a LocalRemoteConfigService.
    static std::unique_ptr<RemoteConfigService> MakeRemoteConfig();
    static void SetRemoteConfigMaker(RemoteConfigMaker maker);

    // The file name of each service's local stand-in ("engine_analytics", ...).
    static const char* AnalyticsServiceName(AnalyticsServiceId id);
};

}  // namespace engine
