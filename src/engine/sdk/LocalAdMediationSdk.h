#pragma once
// An ad SDK a person can watch: it initialises and loads after configurable delays, fills a
// configurable share of loads (the rest fail with a configurable code), and shows its ads through the
// game's AdPresenter. Without a presenter a full-screen ad plays out unseen for its length. While a
// full-screen ad shows, the app counts as paused (AppLifecycle), as a phone pauses it.
#include <map>
#include <memory>
#include <string>

#include "engine/sdk/AdMediationSdk.h"

namespace engine {

class LocalAdMediationSdk : public AdMediationSdk {
public:
    struct Options {
        float initDelay = 0.5f;
        float loadDelay = 1.5f;
        float fillRate = 1.f;  // share of loads that succeed, 0 to 1
        int failCode = 204;    // the code of a load that fails
        float interstitialSeconds = 5.f;
        float videoSeconds = 15.f;
    };
    // From the settings ("ads_local_*").
    static Options OptionsFromSettings();

    LocalAdMediationSdk(Options options, std::unique_ptr<AdPresenter> presenter);
    ~LocalAdMediationSdk() override;

    void SetListener(AdListener* listener) override { m_Listener = listener; }
    void SetVerboseLogging(bool on) override { m_Verbose = on; }
    void SetHasUserConsent(bool consent) override { m_Consent = consent; }
    void Initialize(const std::string& sdkKey) override;
    bool IsInitialized() const override { return m_Initialized; }
    void LoadAd(AdFormat format, const std::string& unitId) override;
    bool IsAdReady(AdFormat format, const std::string& unitId) const override;
    void ShowAd(AdFormat format, const std::string& unitId, const std::string& placement) override;
    void CreateAdView(AdFormat format, const std::string& unitId) override;
    void ShowAdView(AdFormat format, bool visible) override;
    void DestroyAdView(AdFormat format) override;

    bool HasUserConsent() const { return m_Consent; }

private:
    enum class State { None, Loading, Ready, Showing };
    // Runs `action` after `seconds` of game time unless this SDK is gone by then.
    void Later(float seconds, std::function<void()> action);
    void FinishLoad(AdFormat format);
    void Log(const std::string& line) const;

    Options m_Options;
    std::unique_ptr<AdPresenter> m_Presenter;
    AdListener* m_Listener = nullptr;
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
    std::map<AdFormat, State> m_State;
    std::map<AdFormat, bool> m_ViewVisible;
    bool m_Initialized = false;
    bool m_Verbose = false;
    bool m_Consent = false;
};

}  // namespace engine
