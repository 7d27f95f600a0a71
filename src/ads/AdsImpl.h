#pragma once
// The ad back-end behind the wrapper, a component on the wrapper's object.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace ws {

class AdsImpl : public engine::Component {
public:
    // The live back-end, or null.
    static AdsImpl* Instance() { return s_Instance.Get(); }

    virtual void Init() = 0;
    virtual void OnConsentUpdate(bool status) = 0;
    virtual void RequestRewardedVideo() = 0;
    virtual bool IsRewardedAvailable() = 0;
    virtual void ShowRewardedVideo(const std::string& placement, std::function<void(bool)> rewardCallback,
                                   std::function<void()> closeCallback) = 0;
    virtual void RequestInterstitial() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual bool ShowInterstitial(const std::string& Placement, std::function<void()> closeCallback) = 0;
    virtual void ShowBanner(bool show) = 0;
    virtual void RemoveBanner() = 0;
    virtual void ShowMRec(bool show) = 0;
    virtual void RemoveMRec() = 0;
    virtual bool IsMRecReady() = 0;
    // Whether the banner is on screen now (shown and not hidden or removed since).
    virtual bool IsBannerShown() = 0;

protected:
    static inline engine::Handle<AdsImpl> s_Instance;
};

}  // namespace ws
