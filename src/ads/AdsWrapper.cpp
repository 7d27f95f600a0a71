/*
 * Passes ad calls on to the live back-end once the show rules allow them. Awake reads the
 * settings, asks for the advertising identifier and then adds the back-end to the same object.
 * Calls need Enable and a live AdsImpl; showing interstitials, banners and rectangles also needs
 * IsRemoveAd to be false, while rewarded videos ignore that flag. RewardVideoPlayer joins the
 * back-end's separate reward and close callbacks into one verdict.
 */
#include "ads/AdsWrapper.h"

#include <algorithm>

#include "ads/AdsImpl.h"
#include "ads/MediationAdsImpl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/Settings.h"
#include "player/GameDefine.h"
#include "player/PrefsUtil.h"

namespace ws {

void AdsWrapper::Awake() {
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
    s_Instance = GetHandle<AdsWrapper>();
    Enable = engine::Settings::GetBool("ads_enable", true);
    WhiteList = engine::Settings::GetList("ads_white_list");
    // Needs WhiteList filled, since the platform's answer is checked against it; Init likewise
    // needs Enable.
    GetAdvertiserId();
    Init();
}

void AdsWrapper::OnDestroy() {
    // Clears the handle only if it still refers to this object, so a newer wrapper stays
    // registered.
    if (s_Instance.Get() == this) s_Instance.Reset();
}

// Returns the stored identifier if there is one. Otherwise the first call starts a request and
// returns an empty string, as do further calls until the answer has been stored.
std::string AdsWrapper::GetAdvertiserId() {
    if (engine::PlayerPrefs::HasKey(AD_ID)) return PrefsUtil::GetString(AD_ID, "");
    if (m_AskedPlatform) return "";
    m_AskedPlatform = true;
    engine::Handle<AdsWrapper> self = GetHandle<AdsWrapper>();
    engine::Platform::Current().RequestAdvertisingIdentifier(
        [self](const std::string& id, bool trackingEnabled, const std::string& error) {
            engine::Log::Info("AdsWrapper", "advertising id: " + id + " tracking: " +
                                                (trackingEnabled ? "on" : "off") + " error: " + error);
            // An empty answer is replaced by the device identifier, so the key exists afterwards
            // and the platform is not asked again. This happens even if the wrapper has gone; the
            // white-list check needs it alive and a non-empty answer.
            PrefsUtil::SetString(AD_ID,
                                 id.empty() ? engine::Platform::Current().DeviceUniqueIdentifier() : id);
            AdsWrapper* live = self.Get();
            if (live && !id.empty() &&
                std::find(live->WhiteList.begin(), live->WhiteList.end(), id) != live->WhiteList.end())
                PrefsUtil::SetInt(GameDefine::ShowBalance, 1);
            if (live) live->m_AskedPlatform = false;
        });
    return "";
}

void AdsWrapper::Init() {
    // A second call does nothing once the back-end component exists.
    if (!Enable || GetComponent<MediationAdsImpl>()) return;
    if (MediationAdsImpl* impl = GetGameObject()->AddComponent<MediationAdsImpl>()) impl->Init();
}

void AdsWrapper::OnConsentUpdate(bool state) {
    if (Enable && AdsImpl::Instance()) AdsImpl::Instance()->OnConsentUpdate(state);
}

bool AdsWrapper::ShowInter(const std::string& Placement, std::function<void()> closeHandler) {
    if (!IsRemoveAd && Enable && AdsImpl::Instance() && AdsImpl::Instance()->IsInterstitialReady())
        return AdsImpl::Instance()->ShowInterstitial(Placement, std::move(closeHandler));
    engine::Log::Info("AdsWrapper", "AdsWrapper No Ads");
    if (closeHandler) closeHandler();
    return false;
}

void AdsWrapper::RequestInterstitial() {
    if (!IsRemoveAd && Enable && AdsImpl::Instance()) AdsImpl::Instance()->RequestInterstitial();
}

// Does not look at IsRemoveAd, so true here does not promise that ShowInter will show an ad.
bool AdsWrapper::IsInterstitialAdReady() {
    return Enable && AdsImpl::Instance() && AdsImpl::Instance()->IsInterstitialReady();
}

bool AdsWrapper::IsRewardAdReady() {
    return Enable && AdsImpl::Instance() && AdsImpl::Instance()->IsRewardedAvailable();
}

void AdsWrapper::ShowVideo(std::function<void(bool)> rewardHandler, std::function<void()> closeHandler,
                           const std::string& placement) {
    if (IsRewardAdReady())
        AdsImpl::Instance()->ShowRewardedVideo(placement, std::move(rewardHandler), std::move(closeHandler));
}

void AdsWrapper::ShowBanner(bool show) {
    // IsRemoveAd blocks hiding as well as showing; RemoveAds, which does not test the flag, is
    // what takes a visible banner down.
    if (!IsRemoveAd && Enable && AdsImpl::Instance()) AdsImpl::Instance()->ShowBanner(show);
}

void AdsWrapper::ShowMRec(bool show) {
    if (!IsRemoveAd && Enable && AdsImpl::Instance()) AdsImpl::Instance()->ShowMRec(show);
}

bool AdsWrapper::IsBannerShown() {
    return !IsRemoveAd && Enable && AdsImpl::Instance() && AdsImpl::Instance()->IsBannerShown();
}

bool AdsWrapper::IsMRecReady() {
    return Enable && AdsImpl::Instance() && AdsImpl::Instance()->IsMRecReady();
}

// Destroys both views but leaves IsRemoveAd unchanged; interstitials stop only when the caller
// sets that flag.
void AdsWrapper::RemoveAds() {
    if (!Enable || !AdsImpl::Instance()) return;
    AdsImpl::Instance()->RemoveBanner();
    AdsImpl::Instance()->RemoveMRec();
}

// The returned function looks up the wrapper at each call, so it can be kept longer than the
// wrapper lives.
AdsWrapper::VideoPlayer AdsWrapper::RewardVideoPlayer() {
    return [](const std::string& placement, std::function<void(bool)> onResult) {
        AdsWrapper* ads = Instance();
        if (!ads || !ads->IsRewardAdReady()) return false;
        // Shared by the reward and close closures, which are copied into separate std::function
        // objects; a plain bool would be copied with them and both could report. Example: close at
        // 0 s, reward at 0.4 s reports true, and the delayed false at 1 s is dropped.
        auto told = std::make_shared<bool>(false);
        auto tell = [told, onResult](bool watched) {
            if (*told) return;
            *told = true;
            if (onResult) onResult(watched);
        };
        // The SDK may report the close before the reward: the verdict "not watched" waits a moment
        // after the close, so a reward arriving late still pays.
        engine::Handle<AdsWrapper> wrapper = ads->GetHandle<AdsWrapper>();
        auto closed = [tell, wrapper] {
            // With the wrapper gone there is nothing to run the delay on, so the verdict is given
            // at once.
            if (AdsWrapper* live = wrapper.Get())
                live->StartCoroutine(TellAfter(kLateRewardSeconds, [tell] { tell(false); }));
            else
                tell(false);
        };
        ads->ShowVideo([tell](bool ok) { tell(ok); }, closed, placement);
        return true;
    };
}

// `tell` is taken by value so that the coroutine owns it across the wait.
engine::Routine AdsWrapper::TellAfter(float seconds, std::function<void()> tell) {
    co_await engine::WaitForSecondsRealtime(seconds);
    tell();
}

// MediationAdsImpl raises this counter when an interstitial is displayed, not when one is
// requested.
int AdsWrapper::ShowInterstitialAdNum() const {
    return PrefsUtil::GetInt(GameDefine::ShowInterstitialAdNum, 0);
}

int AdsWrapper::ShowVideoAdNum() const {
    return PrefsUtil::GetInt(GameDefine::ShowVideoAdNum, 0);
}

}  // namespace ws
