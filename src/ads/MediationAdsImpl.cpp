/*
 * Drives the ad SDK through a cycle of load, show and reload. Init registers this object as the
 * listener and starts the SDK; OnSdkInitialized then requests both full-screen formats and creates
 * the banner and rectangle views. Requests and shows do nothing useful until Ready() is true. A
 * show call stores the caller's callbacks, and the SDK's later notifications run them, ask for the
 * next ad and publish events. Failed full-screen loads come back through RetryAfter with a growing
 * delay.
 */
#include "ads/MediationAdsImpl.h"

#include <algorithm>
#include <cmath>

#include "ads/AdsWrapper.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/SessionManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/Settings.h"
#include "framework/EventManager.h"
#include "player/GameDefine.h"
#include "player/PrefsUtil.h"

namespace ws {

using engine::AdFormat;

namespace {

// Does nothing when no session manager is alive.
void SetAdShow(bool on) {
    if (SessionManager* s = SessionManager::Instance()) s->adShow = on;
}

void Publish(const char* key) {
    EventManager::Instance().TriggerEvent(key);
}

void Report(const char* attribution, AnalyticsEvents event) {
    engine::Sdk::Attribution().SendStandardEvent(attribution);
    AnalyticsManager::Instance().SendEvent(event);
}

// A missing key counts as 0, so the first call stores 1.
void Count(const char* key) {
    PrefsUtil::SetInt(key, PrefsUtil::GetInt(key, 0) + 1);
}

}  // namespace

// The exponent is held between 0 and 6: attempt 1 gives 2 s, attempt 3 gives 8 s, and attempt 6 or
// later gives 64 s.
float MediationAdsImpl::RetryDelay(int attempt) {
    return float(std::pow(2.0, std::min(6, std::max(attempt, 0))));
}

void MediationAdsImpl::Awake() {
    s_Instance = GetHandle<AdsImpl>();
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

void MediationAdsImpl::OnDestroy() {
    // The SDK holds a plain pointer to this object as its listener, so it is detached before the
    // object goes away.
    if (m_Sdk) m_Sdk->SetListener(nullptr);
    if (s_Instance.Get() == this) s_Instance.Reset();
}

// The unit ids are read first because OnSdkInitialized uses them, and the listener is set before
// Initialize so that its notification cannot be missed.
void MediationAdsImpl::Init() {
    interstitialAdUnitId = engine::Settings::GetString("ads_interstitial_unit");
    rewardedAdUnitId = engine::Settings::GetString("ads_rewarded_unit");
    bannerAdUnitId = engine::Settings::GetString("ads_banner_unit");
    mrecAdUnitId = engine::Settings::GetString("ads_mrec_unit");
    m_Sdk = engine::Sdk::MakeAds();
    m_Sdk->SetVerboseLogging(true);
    m_Sdk->SetListener(this);
    m_Sdk->Initialize(engine::Settings::GetString("ads_sdk_key"));
}

void MediationAdsImpl::OnSdkInitialized() {
    engine::Log::Info("MediationAds", "SDK initialised");
    // Both requests test Ready(), so they rely on the SDK already counting as initialised when it
    // sends this notification.
    RequestInterstitial();
    RequestRewardedVideo();
    m_Sdk->CreateAdView(AdFormat::Banner, bannerAdUnitId);  // bottom centre, transparent background
    m_Sdk->CreateAdView(AdFormat::MRec, mrecAdUnitId);      // centred
}

void MediationAdsImpl::OnConsentUpdate(bool status) {
    if (Ready()) m_Sdk->SetHasUserConsent(status);
}

void MediationAdsImpl::RequestInterstitial() {
    if (!Ready()) return;
    if (IsInterstitialReady()) {
        engine::Log::Info("MediationAds", "interstitial already loaded");
        return;
    }
    m_Sdk->LoadAd(AdFormat::Interstitial, interstitialAdUnitId);
}

void MediationAdsImpl::RequestRewardedVideo() {
    if (!Ready()) return;
    if (IsRewardedAvailable()) {
        engine::Log::Info("MediationAds", "rewarded video already loaded");
        return;
    }
    m_Sdk->LoadAd(AdFormat::Rewarded, rewardedAdUnitId);
}

bool MediationAdsImpl::IsInterstitialReady() {
    return Ready() && m_Sdk->IsAdReady(AdFormat::Interstitial, interstitialAdUnitId);
}

bool MediationAdsImpl::IsRewardedAvailable() {
    return Ready() && m_Sdk->IsAdReady(AdFormat::Rewarded, rewardedAdUnitId);
}

// True means the ad was handed to the SDK and the callback is kept for OnAdHidden. When the SDK is
// up but no ad is loaded, the callback runs before the return, so the caller can carry on.
bool MediationAdsImpl::ShowInterstitial(const std::string& Placement, std::function<void()> closeCallback) {
    if (!Ready()) return false;
    if (!IsInterstitialReady()) {
        if (closeCallback) closeCallback();
        return false;
    }
    SetAdShow(true);
    InterstitialAdDismissCallback = std::move(closeCallback);
    m_Sdk->ShowAd(AdFormat::Interstitial, interstitialAdUnitId, Placement);
    return true;
}

// Unlike ShowInterstitial, this calls neither callback when no video is loaded; callers check
// IsRewardedAvailable first.
void MediationAdsImpl::ShowRewardedVideo(const std::string& placement,
                                         std::function<void(bool)> rewardCallback,
                                         std::function<void()> closeCallback) {
    if (!Ready()) return;
    if (!IsRewardedAvailable()) {
        engine::Log::Info("MediationAds", "no rewarded video available");
        return;
    }
    SetAdShow(true);
    // Stored before ShowAd so that a notification sent during that call already finds the new
    // callbacks. They replace those of the previous video.
    adRewardCallback = std::move(rewardCallback);
    adCloseCallback = std::move(closeCallback);
    m_Sdk->ShowAd(AdFormat::Rewarded, rewardedAdUnitId, placement);
}

void MediationAdsImpl::ShowBanner(bool show) {
    if (!Ready()) return;
    m_Sdk->ShowAdView(AdFormat::Banner, show);
    // Remembers the last request; IsBannerShown answers from this flag without asking the SDK.
    m_BannerShown = show;
}

void MediationAdsImpl::RemoveBanner() {
    if (!Ready()) return;
    m_Sdk->DestroyAdView(AdFormat::Banner);
    m_BannerShown = false;
}

bool MediationAdsImpl::IsBannerShown() {
    return Ready() && m_BannerShown;
}

void MediationAdsImpl::ShowMRec(bool show) {
    if (!Ready()) return;
    // Showing uses up the loaded rectangle: the flag stays false until OnAdLoaded reports another
    // one.
    if (show) isMRecReady = false;
    m_Sdk->ShowAdView(AdFormat::MRec, show);
}

void MediationAdsImpl::RemoveMRec() {
    if (Ready()) m_Sdk->DestroyAdView(AdFormat::MRec);
}

bool MediationAdsImpl::IsMRecReady() {
    return Ready() && isMRecReady;
}

// Started only for the two full-screen formats, so everything but Interstitial means Rewarded. The
// request checks readiness again, so if an ad was loaded during the wait it only logs.
engine::Routine MediationAdsImpl::RetryAfter(float seconds, AdFormat format) {
    co_await engine::WaitForSeconds(seconds);
    if (format == AdFormat::Interstitial)
        RequestInterstitial();
    else
        RequestRewardedVideo();
}

// Holds its own copy of the callback, so a new show that replaces InterstitialAdDismissCallback
// during the wait does not change which one runs.
engine::Routine MediationAdsImpl::DismissAfter(float seconds, std::function<void()> callback) {
    co_await engine::WaitForSeconds(seconds);
    if (callback) callback();
}

void MediationAdsImpl::OnAdLoaded(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            // Ends the run of failures, so the next one waits 2 s again.
            interstitialRetryAttempt = 0;
            Publish(AdsWrapper::ADS_INTERSTITAL_LOAD_READY);
            break;
        case AdFormat::Rewarded:
            rewardedRetryAttempt = 0;
            Publish(AdsWrapper::ADS_VIDEO_LOAD_READY);
            break;
        case AdFormat::Banner:
            engine::Log::Info("MediationAds", "banner loaded");
            break;
        case AdFormat::MRec:
            isMRecReady = true;
            break;
    }
}

void MediationAdsImpl::OnAdLoadFailed(AdFormat format, int code) {
    engine::Log::Info("MediationAds", std::string(engine::AdFormatName(format)) + " failed to load, code " +
                                          std::to_string(code));
    switch (format) {
        case AdFormat::Interstitial:
            // The counter is raised before the delay is worked out: the first failure passes 1 and
            // waits 2 s, the second waits 4 s, the third 8 s. Banner and rectangle failures start
            // no retry here.
            StartCoroutine(RetryAfter(RetryDelay(++interstitialRetryAttempt), format));
            Publish(AdsWrapper::ADS_INTERSTITAL_LOAD_FAIL);
            break;
        case AdFormat::Rewarded:
            StartCoroutine(RetryAfter(RetryDelay(++rewardedRetryAttempt), format));
            break;
        case AdFormat::Banner:
            break;
        case AdFormat::MRec:
            isMRecReady = false;
            break;
    }
}

// For the full-screen formats a replacement is requested at once, without the retry delay, which
// applies to failed loads only.
void MediationAdsImpl::OnAdDisplayFailed(AdFormat format, int code) {
    engine::Log::Info("MediationAds", std::string(engine::AdFormatName(format)) +
                                          " failed to display, code " + std::to_string(code));
    if (format == AdFormat::Interstitial) {
        SetAdShow(false);
        Publish(AdsWrapper::ADS_INTERSTITAL_SHOW_FAIL);
        RequestInterstitial();
    } else if (format == AdFormat::Rewarded) {
        RequestRewardedVideo();
        Publish(AdsWrapper::ADS_REWARD_SHOW_FAIL);
        SetAdShow(false);
    }
}

// Counting here rather than in the show methods leaves out ads that failed to display.
void MediationAdsImpl::OnAdDisplayed(AdFormat format) {
    if (format == AdFormat::Interstitial) {
        Publish(AdsWrapper::ADS_INTERSTITAL_OPEN);
        Count(GameDefine::ShowInterstitialAdNum);
    } else if (format == AdFormat::Rewarded) {
        Publish(AdsWrapper::ADS_REWARD_OPEN);
        Count(GameDefine::ShowVideoAdNum);
    }
}

// Full-screen clicks go to both analytics and attribution; banner and rectangle clicks are only
// logged.
void MediationAdsImpl::OnAdClicked(AdFormat format) {
    if (format == AdFormat::Interstitial) {
        AnalyticsManager::Instance().SendEvent(AnalyticsEvents::AdClick);
        engine::Sdk::Attribution().SendStandardEvent("ad click");
    } else if (format == AdFormat::Rewarded) {
        Report("ad click", AnalyticsEvents::AdClick);
    } else {
        engine::Log::Info("MediationAds", std::string(engine::AdFormatName(format)) + " clicked");
    }
}

void MediationAdsImpl::OnAdHidden(AdFormat format) {
    if (format == AdFormat::Interstitial) {
        // The interstitial's callback runs one second after the ad closes, by which time the event
        // has been published and the next load requested.
        StartCoroutine(DismissAfter(1.f, InterstitialAdDismissCallback));
        Publish(AdsWrapper::ADS_INTERSTITAL_CLOSE);
        RequestInterstitial();
        Report("ad view", AnalyticsEvents::AdView);
    } else if (format == AdFormat::Rewarded) {
        RequestRewardedVideo();
        Report("ad view", AnalyticsEvents::AdView);
        Publish(AdsWrapper::ADS_REWARD_CLOSE);
        // Called without delay and last, after the next video has been requested. The reward
        // callback stays stored, so a reward reported after the close still reaches it.
        if (adCloseCallback) adCloseCallback();
    }
}

// The label and amount are ignored. This class only ever reports true; the "not watched" verdict
// comes from the delayed close handling in AdsWrapper::RewardVideoPlayer.
void MediationAdsImpl::OnAdRewarded(const std::string&, int) {
    if (adRewardCallback) adRewardCallback(true);
}

void MediationAdsImpl::OnAdCollapsed(AdFormat format) {
    engine::Log::Info("MediationAds", std::string(engine::AdFormatName(format)) + " collapsed");
}

void MediationAdsImpl::OnAdExpanded(AdFormat format) {
    engine::Log::Info("MediationAds", std::string(engine::AdFormatName(format)) + " expanded");
}

}  // namespace ws
