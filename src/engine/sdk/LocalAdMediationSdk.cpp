/*
 * Simulates loading and showing ads with timers on the main-thread dispatcher. Each format has a
 * single state that goes from None through Loading to Ready, and for a full-screen ad on to
 * Showing and back to None; a failed load also returns to None. Timers and presenter callbacks
 * hold a weak reference to m_Alive, so one that fires after this object is gone does nothing.
 * Outcomes go to the listener, which may be null.
 */
#include "engine/sdk/LocalAdMediationSdk.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/sdk/Settings.h"
#include "engine/threading/MainThreadDispatcher.h"

namespace engine {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::Banner:
            return "banner";
        case AdFormat::MRec:
            return "mrec";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "ad";
}

LocalAdMediationSdk::Options LocalAdMediationSdk::OptionsFromSettings() {
    Options o;
    // The struct's own initial value is the second argument, so the defaults are kept in one
    // place, the header.
    o.initDelay = float(Settings::GetNumber("ads_local_init_delay", o.initDelay));
    o.loadDelay = float(Settings::GetNumber("ads_local_load_delay", o.loadDelay));
    o.fillRate = float(Settings::GetNumber("ads_local_fill_rate", o.fillRate));
    o.failCode = int(Settings::GetNumber("ads_local_fail_code", o.failCode));
    o.interstitialSeconds =
        float(Settings::GetNumber("ads_local_interstitial_seconds", o.interstitialSeconds));
    o.videoSeconds = float(Settings::GetNumber("ads_local_video_seconds", o.videoSeconds));
    return o;
}

LocalAdMediationSdk::LocalAdMediationSdk(Options options, std::unique_ptr<AdPresenter> presenter)
    : m_Options(options), m_Presenter(std::move(presenter)) {}

LocalAdMediationSdk::~LocalAdMediationSdk() = default;

void LocalAdMediationSdk::Later(float seconds, std::function<void()> action) {
    MainThreadDispatcher::Instance().Post(
        [alive = std::weak_ptr<int>(m_Alive), action = std::move(action)] {
            // The action usually captures a raw `this`. m_Alive has no other owner, so the lock
            // fails once the SDK is destroyed and the pointer is not touched.
            if (alive.lock()) action();
        },
        seconds);
}

void LocalAdMediationSdk::Log(const std::string& line) const {
    if (m_Verbose) engine::Log::Info("LocalAds", line);
}

void LocalAdMediationSdk::Initialize(const std::string& sdkKey) {
    Log("initialising with key of " + std::to_string(sdkKey.size()) + " characters");
    Later(m_Options.initDelay, [this] {
        m_Initialized = true;
        if (m_Listener) m_Listener->OnSdkInitialized();
    });
}

void LocalAdMediationSdk::LoadAd(AdFormat format, const std::string& unitId) {
    State& s = m_State[format];
    // One ad per format at a time: a request while one is loading, ready or showing is dropped
    // without a notification. A failed load leaves None, so a retry goes through.
    if (s == State::Loading || s == State::Ready || s == State::Showing) return;
    s = State::Loading;
    Log(std::string("loading ") + AdFormatName(format) + " for " + unitId);
    Later(m_Options.loadDelay, [this, format] { FinishLoad(format); });
}

void LocalAdMediationSdk::FinishLoad(AdFormat format) {
    State& s = m_State[format];
    // The state may have been erased by DestroyAdView while the timer ran; the lookup then yields
    // None and the late result is dropped.
    if (s != State::Loading) return;
    // The load fills when the draw falls below the rate: at 0.25 a draw of 0.1 succeeds and 0.6
    // fails. A rate of 0 fills nothing.
    if (Random::Range(0.f, 1.f) < m_Options.fillRate && m_Options.fillRate > 0) {
        s = State::Ready;
        if (m_Listener) m_Listener->OnAdLoaded(format);
    } else {
        s = State::None;
        if (m_Listener) m_Listener->OnAdLoadFailed(format, m_Options.failCode);
    }
}

bool LocalAdMediationSdk::IsAdReady(AdFormat format, const std::string&) const {
    auto it = m_State.find(format);
    // LoadAd does not wait for initialisation, so a load can finish first; the ad counts as ready
    // only once both are done.
    return m_Initialized && it != m_State.end() && it->second == State::Ready;
}

void LocalAdMediationSdk::ShowAd(AdFormat format, const std::string& unitId, const std::string& placement) {
    if (!IsAdReady(format, unitId)) {
        // The state is left as it was, so a load still in progress carries on after this failure.
        if (m_Listener) m_Listener->OnAdDisplayFailed(format, -1);
        return;
    }
    // Set before the listener hears anything, so a LoadAd made from OnAdDisplayed is ignored while
    // this ad is up.
    m_State[format] = State::Showing;
    const float seconds =
        format == AdFormat::Rewarded ? m_Options.videoSeconds : m_Options.interstitialSeconds;
    auto alive = std::weak_ptr<int>(m_Alive);
    auto clicked = [this, alive, format] {
        if (alive.lock() && m_Listener) m_Listener->OnAdClicked(format);
    };
    auto closed = [this, alive, format](bool completed) {
        if (!alive.lock()) return;
        // Freed before the notifications, so a listener that calls LoadAd from OnAdHidden starts a
        // new load instead of being turned away.
        m_State[format] = State::None;
        AppLifecycle::ReportPause(false);
        if (!m_Listener) return;
        // Only a rewarded ad that ran to its end pays out; a video closed early goes straight to
        // the hidden notification.
        if (format == AdFormat::Rewarded && completed) m_Listener->OnAdRewarded("coins", 1);
        m_Listener->OnAdHidden(format);
    };
    Log(std::string("showing ") + AdFormatName(format) + " at " + placement);
    // As on a phone, the ad takes the screen from the app: paused while it shows, resumed before the
    // hidden notification (the game tells these pauses from real ones).
    AppLifecycle::ReportPause(true);
    if (m_Listener) m_Listener->OnAdDisplayed(format);
    // With no presenter nobody can close the ad early, so the timer reports it as completed and a
    // rewarded ad pays out after videoSeconds.
    if (m_Presenter)
        m_Presenter->ShowFullScreen(format, placement, seconds, clicked, closed);
    else
        Later(seconds, [closed] { closed(true); });
}

void LocalAdMediationSdk::CreateAdView(AdFormat format, const std::string& unitId) {
    m_State[format] = State::Loading;
    m_ViewVisible[format] = false;
    Log(std::string("creating ") + AdFormatName(format) + " for " + unitId);
    Later(m_Options.loadDelay, [this, format] { FinishLoad(format); });
}

void LocalAdMediationSdk::ShowAdView(AdFormat format, bool visible) {
    if (m_State.find(format) == m_State.end()) return;  // never created, or destroyed
    m_ViewVisible[format] = visible;
    if (m_Presenter)
        m_Presenter->ShowAdView(format, visible, [this, alive = std::weak_ptr<int>(m_Alive), format] {
            if (alive.lock() && m_Listener) m_Listener->OnAdClicked(format);
        });
}

void LocalAdMediationSdk::DestroyAdView(AdFormat format) {
    // Must come before the erase below, which forgets whether the view was visible. A view that is
    // already hidden needs no call to the presenter.
    if (m_Presenter && m_ViewVisible[format]) m_Presenter->ShowAdView(format, false, nullptr);
    m_State.erase(format);
    m_ViewVisible.erase(format);
}

}  // namespace engine
