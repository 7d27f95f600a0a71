// The local ad SDK and remote configuration over the main-thread dispatcher's clock: delays, fill
// rate and failure code, a video's reward only when watched to the end; fetches from a file with
// failures, throttling and the cache lifetime.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/sdk/LocalAdMediationSdk.h"
#include "engine/sdk/LocalRemoteConfigService.h"
#include "engine/threading/MainThreadDispatcher.h"

namespace engine {
namespace {

// Records every notification as one line.
struct Recorder : AdListener {
    // Kept in arrival order, so a test can compare the whole sequence and catch a missing, extra
    // or misplaced notification.
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
    void OnSdkInitialized() override { Add("initialised"); }
    void OnAdLoaded(AdFormat f) override { Add(std::string("loaded ") + AdFormatName(f)); }
    void OnAdLoadFailed(AdFormat f, int code) override {
        // The code goes into the line so that a test can see its own failCode come back, as in
        // "load failed interstitial 204".
        Add(std::string("load failed ") + AdFormatName(f) + " " + std::to_string(code));
    }
    void OnAdDisplayFailed(AdFormat f, int) override {
        Add(std::string("display failed ") + AdFormatName(f));
    }
    void OnAdDisplayed(AdFormat f) override { Add(std::string("displayed ") + AdFormatName(f)); }
    void OnAdClicked(AdFormat f) override { Add(std::string("clicked ") + AdFormatName(f)); }
    void OnAdHidden(AdFormat f) override { Add(std::string("hidden ") + AdFormatName(f)); }
    void OnAdRewarded(const std::string&, int) override { Add("rewarded"); }
};

// Keeps the card's callbacks so the test can close it.
struct Presenter : AdPresenter {
    // Empty until ShowFullScreen runs. The argument says whether the video was watched to its end.
    std::function<void(bool)> keep;
    // Returns at once and leaves the ad open: nothing is hidden or rewarded until the test calls
    // keep itself.
    void ShowFullScreen(AdFormat, const std::string&, float, std::function<void()>,
                        std::function<void(bool)> c) override {
        keep = std::move(c);
    }
    void ShowAdView(AdFormat, bool, std::function<void()>) override {}
};

// The dispatcher and the lifecycle state are shared by the whole process, so they are cleaned
// around each test; an action left queued could otherwise call into an SDK that has been
// destroyed.
class StandInsTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThreadDispatcher::Instance().SetMainThread();
        MainThreadDispatcher::Instance().Clear();
        // A fixed seed makes random draws repeat from run to run.
        Random::Seed(3);
    }
    void TearDown() override {
        MainThreadDispatcher::Instance().Clear();
        AppLifecycle::Reset();
    }
    // Steps a made-up clock and runs what has come due, on this thread and inside this call, so no
    // real time passes. RunDue takes absolute time, which is why the steps are summed in m_Now.
    void Advance(double seconds) {
        m_Now += seconds;
        MainThreadDispatcher::Instance().RunDue(m_Now);
    }
    double m_Now = 0;
};

// Runs the same timeline twice, with a certain fill and with a certain failure, so the outcome
// does not hang on a random draw.
TEST_F(StandInsTest, TheLocalAdSdkLoadsAfterItsDelayAndFailsWithItsCodeWhenItDoesNotFill) {
    for (float fill : {1.f, 0.f}) {
        LocalAdMediationSdk::Options o;
        o.initDelay = 0.5f;
        o.loadDelay = 1.5f;
        o.fillRate = fill;
        o.failCode = 204;
        // No presenter is needed because this test does not show an ad.
        LocalAdMediationSdk sdk(o, nullptr);
        Recorder r;
        sdk.SetListener(&r);
        sdk.Initialize("key");
        // 0.6 is past the 0.5 start-up delay. The load asked for now is due 1.5 later: 1.4 more is
        // still too early, and the further 0.2 brings the wait to 1.6.
        Advance(0.6);
        sdk.LoadAd(AdFormat::Interstitial, "unit");
        Advance(1.4);
        EXPECT_EQ(r.lines, std::vector<std::string>{"initialised"});
        Advance(0.2);
        EXPECT_EQ(r.lines.back(), fill > 0 ? "loaded interstitial" : "load failed interstitial 204");
        EXPECT_EQ(sdk.IsAdReady(AdFormat::Interstitial, "unit"), fill > 0);
    }
}

// The two passes differ in the flag given to keep, and the expected notifications differ by the
// single "rewarded" line.
TEST_F(StandInsTest, AVideoPaysOnlyWhenWatchedToTheEnd) {
    for (bool watched : {true, false}) {
        auto presenter = std::make_unique<Presenter>();
        // Taken before the move, since the SDK owns the presenter from then on. The pointer is
        // good for as long as sdk lives.
        Presenter* p = presenter.get();
        LocalAdMediationSdk::Options o;
        o.initDelay = o.loadDelay = 0;
        LocalAdMediationSdk sdk(o, std::move(presenter));
        Recorder r;
        sdk.SetListener(&r);
        sdk.Initialize("key");
        Advance(0.1);
        sdk.LoadAd(AdFormat::Rewarded, "unit");
        Advance(0.1);
        sdk.ShowAd(AdFormat::Rewarded, "unit", "Lucky_Spin");
        // Stops here if no card was shown, because calling an empty std::function throws.
        ASSERT_TRUE(p->keep);
        EXPECT_TRUE(AppLifecycle::IsPaused());  // the ad has the screen
        // Closes the card. The pause must be lifted by the time this call returns, without another
        // Advance.
        p->keep(watched);
        EXPECT_FALSE(AppLifecycle::IsPaused());
        std::vector<std::string> expected = {"initialised", "loaded rewarded", "displayed rewarded"};
        // The reward is reported before the ad is hidden, so a listener knows the result when the
        // screen comes back.
        if (watched) expected.push_back("rewarded");
        expected.push_back("hidden rewarded");
        EXPECT_EQ(r.lines, expected) << watched;
        // Shown once: nothing ready until the next load.
        sdk.ShowAd(AdFormat::Rewarded, "unit", "Lucky_Spin");
        EXPECT_EQ(r.lines.back(), "display failed rewarded");
    }
}

TEST_F(StandInsTest, TheLocalRemoteConfigReadsItsFileThrottlesAndKeepsItsCache) {
    // A writable array, not a literal pointer: mkdtemp replaces the X's in place.
    char tmpl[] = "/tmp/ws-remote-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::filesystem::path dir = tmpl;
    LocalRemoteConfigService::Options o;
    o.file = (dir / "remote_config.json").string();
    o.fetchDelay = 0.3f;
    // Zero lets the fetches below follow one another closely; throttling gets its own service at
    // the end.
    o.throttleSeconds = 0;
    // Starts one fetch, checks that it is pending, then steps past the 0.3 delay and returns the
    // outcome. The callback writes to a local by reference, so it has to run within that step.
    auto fetch = [&](LocalRemoteConfigService& s, double cache) {
        // A value that no check below expects, so a callback that did not run makes the caller's
        // comparison fail.
        FetchOutcome got = FetchOutcome::Canceled;
        s.Fetch(cache, [&](FetchOutcome f) { got = f; });
        EXPECT_EQ(s.Info().status, LastFetchStatus::Pending);
        Advance(0.4);
        return got;
    };
    {
        LocalRemoteConfigService s(o);
        s.SetDefaults({{"config_vibrate", "0"}});
        EXPECT_EQ(fetch(s, 0), FetchOutcome::Faulted);  // no file
        EXPECT_EQ(s.Info().reason, FetchFailureReason::Error);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the next fetch reads it.
        std::ofstream(o.file) << R"({"config_vibrate": 1, "config_test_s1": "x"})";
        EXPECT_EQ(fetch(s, 0), FetchOutcome::Completed);
        EXPECT_EQ(s.GetValue("config_vibrate"), "0");  // fetched, not yet active
        s.Activate();
        EXPECT_EQ(s.GetValue("config_vibrate"), "1");
        // Within the cache lifetime the file is not read again.
        std::ofstream(o.file) << R"({"config_vibrate": 0})";
        // Still reports success, but from the cache: the file now says 0 while the active value
        // stays "1" after Activate.
        EXPECT_EQ(fetch(s, 3600), FetchOutcome::Completed);
        s.Activate();
        EXPECT_EQ(s.GetValue("config_vibrate"), "1");
    }
    // The cache lifetime stays 0 below, so the second fetch cannot be answered from the cache and
    // meets the throttle, 0.4 seconds after the first.
    o.throttleSeconds = 3600;
    LocalRemoteConfigService t(o);
    EXPECT_EQ(fetch(t, 0), FetchOutcome::Completed);
    EXPECT_EQ(fetch(t, 0), FetchOutcome::Faulted);
    EXPECT_EQ(t.Info().reason, FetchFailureReason::Throttled);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
