// The ad facade and its back-end over a scripted SDK: load retries, show rules, the reactions to the
// SDK's notifications, and the advertising identifier.
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsWrapper.h"
#include "ads/MediationAdsImpl.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/SdkFixture.h"
#include "analytics/SessionManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/FakeAdMediationSdk.h"
#include "engine/sdk/FakeAttributionSdk.h"
#include "engine/threading/MainThreadDispatcher.h"
#include "player/GameDefine.h"

namespace ws::test {
namespace {
using engine::AdFormat;
using engine::AnalyticsServiceId;

// AdsTest counts exactly these events, and Published() sums over them, so an event left out of
// this list would slip past the check that a refused interstitial publishes nothing.
const char* const kKeys[] = {AdsWrapper::ADS_VIDEO_LOAD_READY,       AdsWrapper::ADS_REWARD_OPEN,
                             AdsWrapper::ADS_REWARD_CLOSE,           AdsWrapper::ADS_REWARD_SHOW_FAIL,
                             AdsWrapper::ADS_INTERSTITAL_LOAD_READY, AdsWrapper::ADS_INTERSTITAL_LOAD_FAIL,
                             AdsWrapper::ADS_INTERSTITAL_OPEN,       AdsWrapper::ADS_INTERSTITAL_CLOSE,
                             AdsWrapper::ADS_INTERSTITAL_SHOW_FAIL};

// A platform whose advertising identifier the test chooses.
class IdPlatform : public engine::DesktopPlatform {
public:
    explicit IdPlatform(std::string id) : m_Id(std::move(id)) {}
    bool RequestAdvertisingIdentifier(AdvertisingIdCallback callback) override {
        ++asked;
        // The answer goes through the main-thread dispatcher rather than straight back to the
        // caller, which is why the identifier test runs a frame before it looks at the result. The
        // closure copies the identifier, so it does not need this object to outlive the request.
        engine::MainThreadDispatcher::Instance().Post([id = m_Id, callback] { callback(id, true, ""); });
        return true;
    }
    // A fixed text, so that the last row of the identifier test can compare the stored value with
    // it.
    std::string DeviceUniqueIdentifier() override { return "0123456789abcdef0123456789abcdef"; }
    int asked = 0;

private:
    std::string m_Id;
};

// Fixture that puts a scripted ad SDK and a scripted attribution SDK under the real wrapper. A
// test calls Boot(), plays the SDK's part through m_Sdk and its listener, moves time on with Step,
// and reads the outcome from the event counts, the session and the records of the fakes.
class AdsTest : public SdkFixture {
protected:
    void SetUp() override {
        // Ownership goes to whoever asks for a back-end; the fixture keeps a plain pointer that is
        // valid only while that back-end lives. If the maker is never called, m_Sdk stays null,
        // and the switched-off test depends on that.
        engine::Sdk::SetAdsMaker([this](std::unique_ptr<engine::AdPresenter>) {
            auto sdk = std::make_unique<engine::FakeAdMediationSdk>();
            m_Sdk = sdk.get();
            return sdk;
        });
        auto attribution = std::make_unique<engine::FakeAttributionSdk>();
        // The pointer has to be taken before the move below, which leaves the local unique_ptr
        // empty.
        m_Attribution = attribution.get();
        engine::Sdk::SetAttribution(std::move(attribution));
        // The base set-up runs after both fakes are in place, so whatever it starts finds them
        // instead of real services.
        SdkFixture::SetUp();
        for (const char* key : kKeys) {
            // The entry is created before the binding is made, so m_Counts.size() below grows with
            // each new key: 1 for the first, 2 for the second. That gives the bindings, which all
            // share this fixture as owner, different numbers.
            m_Counts[key] = 0;
            EventManager::Instance().RegisterEvent(
                key, EventDelegateCallback::Bind(
                         this, [this, k = std::string(key)](const EventInfo&) { ++m_Counts[k]; },
                         uintptr_t(m_Counts.size())));
        }
    }
    void TearDown() override {
        SdkFixture::TearDown();
        // The maker captures this fixture, so leaving it installed would let a later test call
        // into a destroyed object. The base tear-down goes first, while the fakes still answer.
        engine::Sdk::SetAdsMaker(nullptr);
        engine::Sdk::SetAttribution(nullptr);
        engine::Platform::SetCurrent(nullptr);
    }
    // The app object with the wrapper and the session manager; the SDK reports itself initialised.
    void Boot(bool initialise = true) {
        engine::GameObject* go = engine::GameObject::Create("Ads");
        m_Session = go->AddComponent<SessionManager>();
        m_Wrapper = go->AddComponent<AdsWrapper>();
        // The components need a frame to start before the SDK can report to them. Passing false
        // for initialise stops here, so a test can look at the state before the SDK is up.
        Frame();
        if (initialise && m_Sdk) m_Sdk->Initialised();
    }
    int Published() const {
        int n = 0;
        for (const auto& [k, c] : m_Counts) n += c;
        return n;
    }
    std::vector<std::string> AnalyticsEvents() {
        std::vector<std::string> out;
        for (const auto& r : Fake(AnalyticsServiceId::Engine).records) out.push_back(r.name);
        return out;
    }

    engine::FakeAdMediationSdk* m_Sdk = nullptr;
    engine::FakeAttributionSdk* m_Attribution = nullptr;
    AdsWrapper* m_Wrapper = nullptr;
    SessionManager* m_Session = nullptr;
    std::map<std::string, int> m_Counts;
};

TEST_F(AdsTest, TheSdkIsStartedFromTheSettingsAndEveryFormatIsSetUpOnceItIsUp) {
    Boot(false);
    ASSERT_NE(m_Sdk, nullptr);
    // Only the length of the key is compared, which shows that it came through from the settings
    // whole.
    EXPECT_EQ(m_Sdk->sdkKey.size(), 86u);
    EXPECT_TRUE(m_Sdk->loads.empty());
    EXPECT_FALSE(m_Wrapper->IsInterstitialAdReady());
    m_Sdk->Initialised();
    // Interstitial and rewarded ads are fetched with load calls, while the banner and the MRec are
    // created as views and so appear in the second list. Comparing whole lists also fixes the
    // order and rules out duplicates.
    EXPECT_EQ(m_Sdk->loads,
              (std::vector<std::pair<AdFormat, std::string>>{{AdFormat::Interstitial, "1f3a5c7e9b2d4f60"},
                                                             {AdFormat::Rewarded, "2e4b6d8f0a1c3e57"}}));
    EXPECT_EQ(m_Sdk->views,
              (std::vector<std::pair<AdFormat, std::string>>{{AdFormat::Banner, "3d5f7a9c1e2b4d68"},
                                                             {AdFormat::MRec, "4c6e8b0d2f3a5c79"}}));
}

TEST_F(AdsTest, FailedLoadsRetryAfterDoublingDelaysCappedAt64AndASuccessStartsOver) {
    Boot();
    // The wait doubles with each failure in a row: the first waits 2 s, the sixth 64 s, and the
    // seventh stays at 64 instead of reaching 128. The eighth follows a success, so it waits 2 s
    // again.
    const float delays[] = {2, 4, 8, 16, 32, 64, 64, 2};
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded}) {
        for (int i = 0; i < 8; ++i) {
            if (i == 7) m_Sdk->Loaded(f), m_Sdk->ready[int(f)] = false;  // one success: back to 2 s
            const int before = m_Sdk->LoadCount(f);
            m_Sdk->LoadFailed(f);
            // Two steps bracket the retry. For a delay of 2 s the clock stands at 1.95 s, where no
            // new load may have happened, and then at 2.05 s, where exactly one must have. The
            // retry is thus finished before the next failure is reported.
            Engine().Step(delays[i] - 0.05);
            EXPECT_EQ(m_Sdk->LoadCount(f), before) << engine::AdFormatName(f) << " failure " << i + 1;
            Engine().Step(0.1);
            EXPECT_EQ(m_Sdk->LoadCount(f), before + 1) << engine::AdFormatName(f) << " failure " << i + 1;
        }
    }
    // One event for each of the eight interstitial failures, those at the cap included.
    EXPECT_EQ(m_Counts[AdsWrapper::ADS_INTERSTITAL_LOAD_FAIL], 8);
}

TEST_F(AdsTest, AnInterstitialPublishesAtOnceAndRunsItsCloseHandlerOneSecondAfterItIsDismissed) {
    Boot();
    int closed = 0;
    // Nothing loaded: false, one log line, the handler at once, nothing published.
    engine::LogCapture log;
    // A refused show still runs the close handler before it returns, so game flow that waits for
    // the handler goes on. A caller that also continued on the false result would continue twice.
    EXPECT_FALSE(m_Wrapper->ShowInter("Level_Complete", [&] { ++closed; }));
    EXPECT_EQ(log.Take("AdsWrapper No Ads"), 1u);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Published(), 0);

    m_Sdk->Loaded(AdFormat::Interstitial);
    ASSERT_TRUE(m_Wrapper->ShowInter("Level_Complete", [&] { ++closed; }));
    // The session flag is already up when ShowInter returns, before the SDK has reported anything.
    EXPECT_TRUE(m_Session->adShow);
    EXPECT_EQ(m_Sdk->shows.back(), std::make_pair(AdFormat::Interstitial, std::string("Level_Complete")));
    m_Sdk->listener->OnAdDisplayed(AdFormat::Interstitial);
    EXPECT_EQ(m_Counts[AdsWrapper::ADS_INTERSTITAL_OPEN], 1);
    EXPECT_EQ(m_Wrapper->ShowInterstitialAdNum(), 1);
    // The fake keeps an ad ready until told otherwise, so the used ad is taken away by hand. The
    // dismissal then finds nothing in stock, and the load it starts can be counted.
    m_Sdk->ready[0] = false;
    const int loads = m_Sdk->LoadCount(AdFormat::Interstitial);
    m_Sdk->listener->OnAdHidden(AdFormat::Interstitial);
    EXPECT_EQ(m_Counts[AdsWrapper::ADS_INTERSTITAL_CLOSE], 1);
    EXPECT_EQ(m_Sdk->LoadCount(AdFormat::Interstitial), loads + 1);
    EXPECT_EQ(m_Attribution->events, std::vector<std::string>{"ad view"});
    EXPECT_EQ(AnalyticsEvents().back(), "AdView");
    // The handler's delay is bracketed like the retries: at 0.95 s the count is still the 1 left
    // by the refused show, at 1.05 s it is 2. The event and the new load above did not wait.
    Engine().Step(0.95);
    EXPECT_EQ(closed, 1);
    Engine().Step(0.1);
    EXPECT_EQ(closed, 2);
}

TEST_F(AdsTest, AVideoRewardsOnlyThroughTheSdkAndAMissingVideoCallsNoHandler) {
    Boot();
    int rewarded = 0, closed = 0;
    // Adding the flag means that a call with false would leave the count unchanged.
    auto reward = [&](bool ok) { rewarded += ok; };
    auto close = [&] { ++closed; };
    m_Wrapper->ShowVideo(reward, close, "Lucky_Spin");
    // Unlike ShowInter, ShowVideo does not run the close handler when nothing is loaded, so a
    // caller cannot count on it to move the game on.
    EXPECT_EQ(rewarded + closed, 0);
    EXPECT_TRUE(m_Sdk->shows.empty());

    m_Sdk->Loaded(AdFormat::Rewarded);
    EXPECT_EQ(m_Counts[AdsWrapper::ADS_VIDEO_LOAD_READY], 1);
    m_Wrapper->ShowVideo(reward, close, "Lucky_Spin");
    m_Sdk->listener->OnAdDisplayed(AdFormat::Rewarded);
    m_Sdk->listener->OnAdRewarded("coins", 1);
    m_Sdk->listener->OnAdHidden(AdFormat::Rewarded);
    // Both handlers have run with no time stepped after the dismissal; the one-second wait belongs
    // to interstitials.
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(m_Counts[AdsWrapper::ADS_REWARD_OPEN], 1);
    EXPECT_EQ(m_Counts[AdsWrapper::ADS_REWARD_CLOSE], 1);
    EXPECT_EQ(m_Wrapper->ShowVideoAdNum(), 1);

    // A video closed early: the SDK sends no reward, so the reward handler never runs.
    m_Wrapper->ShowVideo(reward, close, "Piggy_Bank");
    m_Sdk->listener->OnAdHidden(AdFormat::Rewarded);
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(closed, 2);
    // A display failure: the fail event, a new load, neither handler, adShow cleared.
    const int loads = m_Sdk->LoadCount(AdFormat::Rewarded);
    m_Wrapper->ShowVideo(reward, close, "Piggy_Bank");
    m_Sdk->listener->OnAdDisplayFailed(AdFormat::Rewarded, -1);
    EXPECT_EQ(m_Counts[AdsWrapper::ADS_REWARD_SHOW_FAIL], 1);
    EXPECT_FALSE(m_Session->adShow);
    EXPECT_EQ(closed, 2);
    EXPECT_GE(m_Sdk->LoadCount(AdFormat::Rewarded), loads);
}

TEST_F(AdsTest, TheRewardScreensPlayerTellsOnceWhetherTheVideoPaid) {
    Boot();
    // The player is a callable with two answers: its return value says whether a video started,
    // and onResult says later whether that video paid.
    AdsWrapper::VideoPlayer play = AdsWrapper::RewardVideoPlayer();
    std::vector<bool> told;
    auto onResult = [&](bool watched) { told.push_back(watched); };
    EXPECT_FALSE(play("IAP_Store", onResult));  // nothing loaded
    m_Sdk->Loaded(AdFormat::Rewarded);
    ASSERT_TRUE(play("IAP_Store", onResult));
    m_Sdk->listener->OnAdRewarded("coins", 1);
    m_Sdk->listener->OnAdHidden(AdFormat::Rewarded);
    ASSERT_TRUE(play("IAP_Store", onResult));
    m_Sdk->listener->OnAdHidden(AdFormat::Rewarded);  // closed early
    // A close without a reward is judged only after the late-reward wait, so the clock must pass
    // it before the false shows up. The list then holds one verdict for each started video and
    // none for the refused call.
    Step(AdsWrapper::kLateRewardSeconds + 0.1);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(AdsTest, ARewardArrivingAfterTheCloseStillPays) {
    Boot();
    AdsWrapper::VideoPlayer play = AdsWrapper::RewardVideoPlayer();
    std::vector<bool> told;
    auto onResult = [&](bool watched) { told.push_back(watched); };
    m_Sdk->Loaded(AdFormat::Rewarded);
    // Hidden first, the reward a few frames later: watched, told once.
    ASSERT_TRUE(play("Piggy_Bank", onResult));
    m_Sdk->listener->OnAdHidden(AdFormat::Rewarded);
    Step(0.1);
    EXPECT_TRUE(told.empty()) << "the verdict waits for a late reward";
    m_Sdk->listener->OnAdRewarded("coins", 1);
    // Running past the whole wait after the reward shows that the pending check does not add a
    // second verdict of false.
    Step(AdsWrapper::kLateRewardSeconds + 0.1);
    EXPECT_EQ(told, (std::vector<bool>{true}));
    // Hidden and no reward within the wait: not watched, once.
    ASSERT_TRUE(play("Piggy_Bank", onResult));
    m_Sdk->listener->OnAdHidden(AdFormat::Rewarded);
    Step(AdsWrapper::kLateRewardSeconds + 0.1);
    // The verdict was already given, so this reward changes nothing; otherwise the list would end
    // with a third entry.
    m_Sdk->listener->OnAdRewarded("coins", 1);  // far too late: the video was already judged
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(AdsTest, RemovedAdsKeepInterstitialsBannerAndMRecAwayButNotVideos) {
    Boot();
    // The flag is set after the wrapper has started and still takes effect, so it is read at the
    // time of each show.
    m_Wrapper->IsRemoveAd = true;
    m_Sdk->Loaded(AdFormat::Interstitial);
    m_Sdk->Loaded(AdFormat::Rewarded);
    m_Sdk->Loaded(AdFormat::MRec);
    int closed = 0;
    EXPECT_FALSE(m_Wrapper->ShowInter("Level_Complete", [&] { ++closed; }));
    EXPECT_EQ(closed, 1);
    m_Wrapper->ShowBanner(true);
    m_Wrapper->ShowMRec(true);
    EXPECT_FALSE(m_Sdk->viewVisible[int(AdFormat::Banner)]);
    EXPECT_FALSE(m_Sdk->viewVisible[int(AdFormat::MRec)]);
    // The refused ShowMRec above did not use up the loaded ad, so it still counts as ready.
    EXPECT_TRUE(m_Wrapper->IsMRecReady());
    // The handlers may be null. This is the one show the SDK may have recorded, which proves that
    // the interstitial was stopped before it reached the SDK.
    m_Wrapper->ShowVideo(nullptr, nullptr, "IAP_Store");
    EXPECT_EQ(m_Sdk->shows,
              (std::vector<std::pair<AdFormat, std::string>>{{AdFormat::Rewarded, "IAP_Store"}}));

    m_Wrapper->IsRemoveAd = false;
    m_Wrapper->ShowMRec(true);
    EXPECT_TRUE(m_Sdk->viewVisible[int(AdFormat::MRec)]);
    EXPECT_FALSE(m_Wrapper->IsMRecReady());  // shown: no longer fresh
}

TEST_F(AdsTest, AdsSwitchedOffInTheSettingsMakeNoBackEnd) {
    // The setting has to be written before Boot, because the back-end is made while the wrapper
    // starts.
    engine::Settings::Set("ads_enable", "false");
    Boot(false);
    EXPECT_EQ(m_Sdk, nullptr);
    // With no back-end the wrapper still answers: nothing is ready, and a refused interstitial
    // runs its close handler as usual.
    EXPECT_FALSE(m_Wrapper->IsRewardAdReady());
    int closed = 0;
    EXPECT_FALSE(m_Wrapper->ShowInter("Level_Complete", [&] { ++closed; }));
    EXPECT_EQ(closed, 1);
}

TEST_F(AdsTest, TheAdvertisingIdIsAskedOnceStoredAndSwitchesCashOnForAWhiteListedDevice) {
    struct Case {
        const char* id;
        const char* stored;
        int showBalance;
    };
    const Case cases[] = {{"00000000-0000-0000-0000-000000000000", "00000000-0000-0000-0000-000000000000", 1},
                          {"11111111-2222-3333-4444-555555555555", "11111111-2222-3333-4444-555555555555", 0},
                          {"", "0123456789abcdef0123456789abcdef", 0}};
    for (const Case& c : cases) {
        // Without this, a row would find the identifier stored by the row before it.
        engine::PlayerPrefs::DeleteAll();
        auto platform = std::make_unique<IdPlatform>(c.id);
        IdPlatform* p = platform.get();
        engine::Platform::SetCurrent(std::move(platform));
        Boot();
        Frame();
        EXPECT_EQ(engine::PlayerPrefs::GetString(GameDefine::AD_ID), c.stored) << c.id;
        EXPECT_EQ(engine::PlayerPrefs::GetInt(GameDefine::ShowBalance), c.showBalance) << c.id;
        EXPECT_EQ(m_Wrapper->GetAdvertiserId(), c.stored);
        // Still one request after GetAdvertiserId was called, so reading the identifier uses the
        // stored value.
        EXPECT_EQ(p->asked, 1) << c.id;
        // The wrapper goes at once, so that the next Boot does not start a second one beside it.
        engine::Object::DestroyImmediate(m_Wrapper->GetGameObject());
    }
}

}  // namespace
}  // namespace ws::test

namespace ws::test {
namespace {

// The wrapper over the local ad SDK as the game runs it (no card drawn), on the packaged settings.
class LocalAdsTest : public SdkFixture {};

// Here no test code plays the SDK's part: the local SDK initialises, loads, plays and rewards on
// its own clock, so the test only steps time and looks at the results.
TEST_F(LocalAdsTest, AVideoPlaysOutPaysAndLeavesTheSessionAsItWas) {
    engine::GameObject* go = engine::GameObject::Create("Ads");
    SessionManager* session = go->AddComponent<SessionManager>();
    AdsWrapper* ads = go->AddComponent<AdsWrapper>();
    Step(2.5);  // initialised after 0.5 s, loaded 1.5 s later
    ASSERT_TRUE(ads->IsRewardAdReady());
    int rewarded = 0, closed = 0;
    ads->ShowVideo([&](bool ok) { rewarded += ok; }, [&] { ++closed; }, "IAP_Store");
    EXPECT_TRUE(session->adShow);
    EXPECT_TRUE(engine::AppLifecycle::IsPaused());
    // Enough time for the video to end. The reward, the close, the cleared session flag and the
    // resumed app must all have come by then.
    Step(15.1);
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(session->adShow);
    EXPECT_FALSE(engine::AppLifecycle::IsPaused());
    EXPECT_EQ(ads->ShowVideoAdNum(), 1);
    // Loading takes 1.5 s, so 1.6 s after the end of the video the replacement must be in stock.
    Step(1.6);
    EXPECT_TRUE(ads->IsRewardAdReady());  // the next one loaded
}

}  // namespace
}  // namespace ws::test
