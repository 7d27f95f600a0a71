/*
 * Calls from the game land in public vectors and flags, and the listener hears something only when
 * the test calls Initialised, Loaded or LoadFailed. Load, show and view requests keep their order
 * of arrival, while readiness and view visibility are arrays indexed by the numeric AdFormat
 * value.
 */
#pragma once
// A scriptable ad SDK for tests: it records what the game asks and sends nothing by itself; the test
// plays the SDK's part through the notification helpers.
#include <string>
#include <utility>
#include <vector>

#include "engine/sdk/AdMediationSdk.h"

namespace engine {

class FakeAdMediationSdk : public AdMediationSdk {
public:
    void SetListener(AdListener* l) override { listener = l; }
    void SetVerboseLogging(bool on) override { verbose = on; }
    void SetHasUserConsent(bool c) override { consent = c; }
    void Initialize(const std::string& key) override { sdkKey = key; }
    bool IsInitialized() const override { return initialized; }
    void LoadAd(AdFormat format, const std::string& unitId) override { loads.emplace_back(format, unitId); }
    // Readiness is per format, whatever the unit id. ShowAd and LoadFailed leave the flag alone,
    // so a test that wants the ad used up resets it itself.
    bool IsAdReady(AdFormat format, const std::string&) const override { return ready[int(format)]; }
    void ShowAd(AdFormat format, const std::string&, const std::string& placement) override {
        shows.emplace_back(format, placement);
    }
    void CreateAdView(AdFormat format, const std::string& unitId) override {
        views.emplace_back(format, unitId);
    }
    void ShowAdView(AdFormat format, bool visible) override { viewVisible[int(format)] = visible; }
    void DestroyAdView(AdFormat format) override { destroyed.push_back(format); }

    // The SDK's side.
    void Initialised() {
        // Set before the call, so a listener that asks IsInitialized from inside the notification
        // gets true.
        initialized = true;
        if (listener) listener->OnSdkInitialized();
    }
    void Loaded(AdFormat f) {
        ready[int(f)] = true;
        if (listener) listener->OnAdLoaded(f);
    }
    void LoadFailed(AdFormat f, int code = 204) {
        if (listener) listener->OnAdLoadFailed(f, code);
    }
    int LoadCount(AdFormat f) const {
        int n = 0;
        // The comparison adds 1 or 0: two rewarded loads and one banner load give 2 for Rewarded.
        for (const auto& l : loads) n += l.first == f;
        return n;
    }

    AdListener* listener = nullptr;
    bool initialized = false;
    bool verbose = false;
    bool consent = false;
    std::string sdkKey;
    // One slot for each AdFormat value, 0 to 3; a further format needs both arrays enlarged.
    bool ready[4] = {};
    bool viewVisible[4] = {};
    std::vector<std::pair<AdFormat, std::string>> loads, shows, views;
    std::vector<AdFormat> destroyed;
};

}  // namespace engine
