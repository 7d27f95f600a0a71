#pragma once
// The advertising facade: every screen shows ads through it. It owns one back-end (MediationAdsImpl on
// its own object), applies the show rules (ads removed, ads off), keeps the device's advertising
// identifier and switches the cash features on for white-listed test devices.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace ws {

class AdsWrapper : public engine::Component {
public:
    // The live wrapper, or null.
    static AdsWrapper* Instance() { return s_Instance.Get(); }

    // The stored advertising identifier; empty while the platform is still being asked (the answer is
    // stored under "AD_ID" when it arrives).
    std::string GetAdvertiserId();
    void Init();
    // Hands the player's consent to personalised ads to the back-end.
    void OnConsentUpdate(bool state);
    // Shows an interstitial if one is ready and ads are on; otherwise calls `closeHandler` at once and
    // returns false.
    bool ShowInter(const std::string& Placement, std::function<void()> closeHandler = nullptr);
    void RequestInterstitial();
    bool IsInterstitialAdReady();
    bool IsRewardAdReady();
    // Shows a rewarded video if one is ready; otherwise does nothing at all (callers ask first).
    void ShowVideo(std::function<void(bool)> rewardHandler, std::function<void()> closeHandler,
                   const std::string& placement);
    // Shows (true) or hides the banner / the medium rectangle.
    void ShowBanner(bool show);
    void ShowMRec(bool show);
    // Whether the banner is on screen; the screens keep kBannerHeight free at their foot while it is.
    bool IsBannerShown();
    // The banner's height on the 1080-unit-wide layout (320 x 50 scaled to the width).
    static constexpr float kBannerHeight = 168;
    bool IsMRecReady();
    void RemoveAds();

    // A rewarded-video call for the reward screens: false when no video is ready (nothing is called);
    // otherwise shows one and tells `onResult` once, true when the SDK grants the reward (before the
    // close or up to kLateRewardSeconds after it), false when the video closed without it.
    static constexpr float kLateRewardSeconds = 1.f;
    using VideoPlayer = std::function<bool(const std::string& placement, std::function<void(bool)> onResult)>;
    static VideoPlayer RewardVideoPlayer();

    int ShowInterstitialAdNum() const;
    int ShowVideoAdNum() const;

    // When true no interstitial is shown or requested and the banner and MREC stay hidden.
    bool IsRemoveAd = false;
    // From the setting "ads_enable": when false no back-end exists and no ad is shown.
    bool Enable = true;
    // Advertising identifiers of test devices that get the cash features (setting "ads_white_list").
    std::vector<std::string> WhiteList;

    static constexpr const char* ADS_VIDEO_LOAD_READY = "ADS_VIDEO_LOAD_READY";
    static constexpr const char* ADS_REWARD_OPEN = "ADS_REWARD_OPEN";
    static constexpr const char* ADS_REWARD_CLOSE = "ADS_REWARD_CLOSE";
    static constexpr const char* ADS_REWARD_SHOW_FAIL = "ADS_REWARD_SHOW_FAIL";
    static constexpr const char* ADS_INTERSTITAL_LOAD_READY = "ADS_INTERSTITAL_LOAD_READY";
    static constexpr const char* ADS_INTERSTITAL_LOAD_FAIL = "ADS_INTERSTITAL_LOAD_FAIL";
    static constexpr const char* ADS_INTERSTITAL_OPEN = "ADS_INTERSTITAL_OPEN";
    static constexpr const char* ADS_INTERSTITAL_CLOSE = "ADS_INTERSTITAL_CLOSE";
    static constexpr const char* ADS_INTERSTITAL_SHOW_FAIL = "ADS_INTERSTITAL_SHOW_FAIL";
    static constexpr const char* AD_ID = "AD_ID";

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Routine TellAfter(float seconds, std::function<void()> tell);

    static inline engine::Handle<AdsWrapper> s_Instance;
    bool m_AskedPlatform = false;
};

}  // namespace ws
