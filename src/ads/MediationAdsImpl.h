#pragma once
// The back-end over the ad mediation SDK: loads each format as soon as the SDK is up, retries failed
// loads after 2, 4, 8, 16, 32 and then 64 s, reloads after every show, and turns the SDK's
// notifications into bus events, counters, analytics and attribution reports.
#include <functional>
#include <memory>
#include <string>

#include "ads/AdsImpl.h"
#include "engine/core/Routine.h"
#include "engine/sdk/AdMediationSdk.h"

namespace ws {

class MediationAdsImpl : public AdsImpl, public engine::AdListener {
public:
    // Seconds before the retry that follows the `attempt`-th consecutive load failure (1-based).
    static float RetryDelay(int attempt);

    void Init() override;
    void OnConsentUpdate(bool status) override;
    void RequestRewardedVideo() override;
    bool IsRewardedAvailable() override;
    void ShowRewardedVideo(const std::string& placement, std::function<void(bool)> rewardCallback,
                           std::function<void()> closeCallback) override;
    void RequestInterstitial() override;
    bool IsInterstitialReady() override;
    bool ShowInterstitial(const std::string& Placement, std::function<void()> closeCallback) override;
    void ShowBanner(bool show) override;
    void RemoveBanner() override;
    void ShowMRec(bool show) override;
    void RemoveMRec() override;
    bool IsMRecReady() override;
    bool IsBannerShown() override;

    engine::AdMediationSdk* Sdk() const { return m_Sdk.get(); }

    std::string interstitialAdUnitId, rewardedAdUnitId, bannerAdUnitId, mrecAdUnitId;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    std::function<void(bool)> adRewardCallback;
    std::function<void()> adCloseCallback;
    std::function<void()> InterstitialAdDismissCallback;
    bool isMRecReady = false;
    bool m_BannerShown = false;

protected:
    void Awake() override;
    void OnDestroy() override;

    // engine::AdListener
    void OnSdkInitialized() override;
    void OnAdLoaded(engine::AdFormat format) override;
    void OnAdLoadFailed(engine::AdFormat format, int code) override;
    void OnAdDisplayFailed(engine::AdFormat format, int code) override;
    void OnAdDisplayed(engine::AdFormat format) override;
    void OnAdClicked(engine::AdFormat format) override;
    void OnAdHidden(engine::AdFormat format) override;
    void OnAdRewarded(const std::string& label, int amount) override;
    void OnAdCollapsed(engine::AdFormat format) override;
    void OnAdExpanded(engine::AdFormat format) override;

private:
    bool Ready() const { return m_Sdk && m_Sdk->IsInitialized(); }
    engine::Routine RetryAfter(float seconds, engine::AdFormat format);
    engine::Routine DismissAfter(float seconds, std::function<void()> callback);

    std::unique_ptr<engine::AdMediationSdk> m_Sdk;
};

}  // namespace ws
