/*
 * Decides whether the game gets an installed SDK or a local one. Each slot function owns one
 * static that stays empty until a setter fills it, and the make functions look at their slot on
 * each call, so a newly installed maker affects only objects made afterwards. Attribution differs:
 * its slot holds a single object shared by its callers instead of a maker.
 */
#include "engine/sdk/Sdk.h"

#include "engine/sdk/LocalAdMediationSdk.h"
#include "engine/sdk/LocalAnalyticsService.h"
#include "engine/sdk/LocalAttributionSdk.h"
#include "engine/sdk/LocalRemoteConfigService.h"
#include "engine/sdk/Settings.h"

namespace engine {

namespace {

// The static is built on first call, so a maker can be installed even during another file's static
// initialisation.
Sdk::AnalyticsMaker& AnalyticsMakerSlot() {
    static Sdk::AnalyticsMaker maker;
    return maker;
}

Sdk::AdsMaker& AdsMakerSlot() {
    static Sdk::AdsMaker maker;
    return maker;
}

Sdk::AdPresenterMaker& PresenterMakerSlot() {
    static Sdk::AdPresenterMaker maker;
    return maker;
}

std::unique_ptr<AttributionSdk>& AttributionSlot() {
    static std::unique_ptr<AttributionSdk> sdk;
    return sdk;
}

Sdk::RemoteConfigMaker& RemoteConfigMakerSlot() {
    static Sdk::RemoteConfigMaker maker;
    return maker;
}

}  // namespace

std::unique_ptr<RemoteConfigService> Sdk::MakeRemoteConfig() {
    // The first parentheses fetch the slot and the second call the maker in it.
    if (RemoteConfigMakerSlot()) return RemoteConfigMakerSlot()();
    return std::make_unique<LocalRemoteConfigService>(LocalRemoteConfigService::OptionsFromSettings());
}

void Sdk::SetRemoteConfigMaker(RemoteConfigMaker maker) {
    RemoteConfigMakerSlot() = std::move(maker);
}

AttributionSdk& Sdk::Attribution() {
    // The local SDK is built on first use and stays in the slot, so later calls return the same
    // object and keep its state.
    if (!AttributionSlot()) AttributionSlot() = std::make_unique<LocalAttributionSdk>();
    return *AttributionSlot();
}

void Sdk::SetAttribution(std::unique_ptr<AttributionSdk> sdk) {
    // Assigning destroys the previous SDK, so references obtained earlier from Attribution() must
    // not be used after this.
    AttributionSlot() = std::move(sdk);
}

std::unique_ptr<AdMediationSdk> Sdk::MakeAds() {
    // The presenter is made first because both branches take ownership of it; without a presenter
    // maker it is null.
    std::unique_ptr<AdPresenter> presenter = PresenterMakerSlot() ? PresenterMakerSlot()() : nullptr;
    if (AdsMakerSlot()) return AdsMakerSlot()(std::move(presenter));
    return std::make_unique<LocalAdMediationSdk>(LocalAdMediationSdk::OptionsFromSettings(),
                                                 std::move(presenter));
}

void Sdk::SetAdsMaker(AdsMaker maker) {
    AdsMakerSlot() = std::move(maker);
}

void Sdk::SetAdPresenterMaker(AdPresenterMaker maker) {
    PresenterMakerSlot() = std::move(maker);
}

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
    // Reached only by a value outside the enumerators, as each of them returns above.
    return "analytics";
}

std::unique_ptr<AnalyticsService> Sdk::MakeAnalytics(AnalyticsServiceId id) {
    // An installed maker gets the bare id; none of the settings below are read for it.
    if (AnalyticsMakerSlot()) return AnalyticsMakerSlot()(id);
    const std::string name = AnalyticsServiceName(id);
    LocalAnalyticsService::Options o;
    o.readyDelay = float(Settings::GetNumber("analytics_local_ready_delay", 0.2));
    // Only Social and App can be told not to initialise, each by its own setting, and only Social
    // gets a deep link. The other services keep the defaults in Options.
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
