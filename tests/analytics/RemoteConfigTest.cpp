// Remote configuration over a scripted service: what each fetch result logs, that the callback event
// always goes out, and which values the vibration default takes.
#include <memory>
#include <string>

#include "analytics/RemoteConfig.h"
#include "analytics/SdkFixture.h"
#include "engine/sdk/FakeRemoteConfigService.h"
#include "framework/EventName.h"

namespace ws::test {
namespace {
using namespace engine;

class RemoteConfigTest : public SdkFixture {
protected:
    void TearDown() override {
        // The maker installed by the test captures local variables by reference, so it must not
        // outlive the test.
        Sdk::SetRemoteConfigMaker(nullptr);
        SdkFixture::TearDown();
    }
};

TEST_F(RemoteConfigTest, EveryFetchResultIsLoggedPublishedAndOnlyASuccessActivates) {
    struct Case {
        FetchOutcome outcome;
        LastFetchStatus status;
        FetchFailureReason reason;
        const char* remote;  // fetched "config_vibrate"
        const char* outcomeLine;
        const char* statusLine;
        int vibrate;
    };
    // Only a successful fetch makes the remote value count, so "1" gives 1 in the first row but 0
    // in the failed and pending ones, where the default of "0" stays in force. A fetched "yes"
    // also gives 0.
    const Case cases[] = {
        {FetchOutcome::Completed, LastFetchStatus::Success, FetchFailureReason::None, "1",
         "Fetch completed successfully!", "Remote data loaded and ready (last fetch time", 1},
        {FetchOutcome::Completed, LastFetchStatus::Success, FetchFailureReason::None, "yes",
         "Fetch completed successfully!", "Remote data loaded and ready", 0},
        {FetchOutcome::Faulted, LastFetchStatus::Failure, FetchFailureReason::Throttled, "1",
         "Fetch encountered an error.", "Fetch throttled until ", 0},
        {FetchOutcome::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error, "1",
         "Fetch encountered an error.", "Fetch failed for unknown reason", 0},
        {FetchOutcome::Canceled, LastFetchStatus::Pending, FetchFailureReason::None, "1", "Fetch canceled.",
         "Latest Fetch call still pending.", 0},
    };
    for (const Case& c : cases) {
        FakeRemoteConfigService* fake = nullptr;
        Sdk::SetRemoteConfigMaker([&] {
            auto f = std::make_unique<FakeRemoteConfigService>();
            f->outcome = c.outcome;
            f->info.status = c.status;
            f->info.reason = c.reason;
            f->fetched = {{"config_vibrate", c.remote}, {"config_test_s1", "x"}};
            // Kept so that the test can inspect the service after the configuration has taken
            // ownership of it.
            fake = f.get();
            return f;
        });
        int published = 0;
        EventManager::Instance().RegisterEvent(EventName::REMOTESETTING_CALLBACK,
                                               EventDelegateCallback::Bind(
                                                   this, [&](const EventInfo&) { ++published; }, 2));
        EXPECT_EQ(RemoteConfig::Instance().VibrateDefaultState(), 0);  // not initialised yet
        LogCapture log;
        // The fake answers within this call, so the log, the event and the value can be checked
        // straight away.
        RemoteConfig::Instance().Initialization();
        ASSERT_NE(fake, nullptr);
        EXPECT_EQ(fake->defaults.at("config_vibrate"), "0");
        // Exactly one fetch, with a cache age of zero, so stored values are not accepted in place
        // of new ones.
        EXPECT_EQ(fake->fetchCacheSeconds, std::vector<double>{0});
        EXPECT_EQ(log.Take("Fetching data..."), 1u);
        EXPECT_EQ(log.Take(c.outcomeLine), 1u) << c.statusLine;
        // The expected text is only part of the logged line, because the line goes on with a time
        // that changes from run to run.
        EXPECT_EQ(log.Take(c.statusLine), 1u) << c.statusLine;
        EXPECT_EQ(log.Take("test key config_test_s1"), c.status == LastFetchStatus::Success ? 1u : 0u);
        EXPECT_EQ(published, 1) << c.statusLine;
        EXPECT_EQ(RemoteConfig::Instance().VibrateDefaultState(), c.vibrate) << c.statusLine;
        // The handler refers to the local counter of this pass, so it has to be removed before
        // that variable goes away.
        EventManager::Instance().RemoveAllEvent();
        // Dropping the instance lets the next row start uninitialised, as the first check of the
        // loop requires.
        RemoteConfig::Instance().Destroy();
    }
}

}  // namespace
}  // namespace ws::test
