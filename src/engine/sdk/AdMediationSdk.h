#pragma once
// The ad mediation SDK as the game sees it: four formats, loads and shows by ad unit, and
// notifications to one listener, always on the main thread. A full-screen ad is drawn by an
// AdPresenter the game supplies (the local stand-in has no look of its own).
#include <functional>
#include <string>

namespace engine {

enum class AdFormat { Interstitial = 0, Rewarded = 1, Banner = 2, MRec = 3 };

const char* AdFormatName(AdFormat format);

class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void OnSdkInitialized() = 0;
    virtual void OnAdLoaded(AdFormat format) = 0;
    virtual void OnAdLoadFailed(AdFormat format, int code) = 0;
    virtual void OnAdDisplayFailed(AdFormat format, int code) = 0;
    virtual void OnAdDisplayed(AdFormat format) = 0;
    virtual void OnAdClicked(AdFormat format) = 0;
    virtual void OnAdHidden(AdFormat format) = 0;
    virtual void OnAdRewarded(const std::string& label, int amount) = 0;
    virtual void OnAdCollapsed(AdFormat) {}
    virtual void OnAdExpanded(AdFormat) {}
};

class AdMediationSdk {
public:
    virtual ~AdMediationSdk() = default;
    // The listener stays the caller's; null stops the notifications.
    virtual void SetListener(AdListener* listener) = 0;
    virtual void SetVerboseLogging(bool on) = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    // Starts the SDK; OnSdkInitialized follows on a later frame.
    virtual void Initialize(const std::string& sdkKey) = 0;
    virtual bool IsInitialized() const = 0;
    // Full-screen formats: load one ad for `unitId`; OnAdLoaded or OnAdLoadFailed follows.
    virtual void LoadAd(AdFormat format, const std::string& unitId) = 0;
    virtual bool IsAdReady(AdFormat format, const std::string& unitId) const = 0;
    // Shows the loaded ad: OnAdDisplayed, then OnAdHidden (and OnAdRewarded before it for a watched
    // video), or OnAdDisplayFailed.
    virtual void ShowAd(AdFormat format, const std::string& unitId, const std::string& placement) = 0;
    // Banner and MREC: created hidden and loading; shown, hidden and destroyed by format.
    virtual void CreateAdView(AdFormat format, const std::string& unitId) = 0;
    virtual void ShowAdView(AdFormat format, bool visible) = 0;
    virtual void DestroyAdView(AdFormat format) = 0;
};

// Draws what the local SDK shows: a full-screen card, a banner strip, a medium rectangle.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    // Shows a card over everything for `seconds`; `clicked` when the ad is tapped, `closed(completed)`
    // once it goes away (completed: the countdown ran out first).
    virtual void ShowFullScreen(AdFormat format, const std::string& placement, float seconds,
                                std::function<void()> clicked,
                                std::function<void(bool completed)> closed) = 0;
    virtual void ShowAdView(AdFormat format, bool visible, std::function<void()> clicked) = 0;
};

}  // namespace engine
