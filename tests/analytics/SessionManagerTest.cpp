// Foreground stretches: more than 1800 s (rounded to whole seconds) reports both events when the app
// leaves; the pause and resume around a full-screen ad neither end nor restart a stretch.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsManager.h"
#include "analytics/SdkFixture.h"
#include "analytics/SessionManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/sdk/FakeAttributionSdk.h"

namespace ws::test {
namespace {
using namespace std::chrono;

// Moves SessionManager through foreground stretches by reporting pauses while m_Now, the clock it
// reads, advances by hand in Pass, so half an hour costs no waiting. Each stretch runs
// Pause(false), Pass, Pause(true), and the results are read from two fakes: the engine analytics
// records and the attribution event list. SetUp puts the attribution fake and the clock in place
// before the base boots the runtime, and TearDown removes them after the runtime has gone, because
// the clock lambda holds this fixture.
class SessionTest : public SdkFixture {
protected:
    void SetUp() override {
        auto attribution = std::make_unique<engine::FakeAttributionSdk>();
        m_Attribution = attribution.get();
        engine::Sdk::SetAttribution(std::move(attribution));
        SessionManager::SetClockForTesting([this] { return m_Now; });
        SdkFixture::SetUp();
        AnalyticsManager::Instance();
        m_Session = engine::GameObject::Create("Session")->AddComponent<SessionManager>();
        Frame();
    }
    void TearDown() override {
        SdkFixture::TearDown();
        SessionManager::SetClockForTesting(nullptr);
        engine::Sdk::SetAttribution(nullptr);
    }
    void Pass(double seconds) { m_Now += duration_cast<system_clock::duration>(duration<double>(seconds)); }
    void Pause(bool paused) { engine::AppLifecycle::ReportPause(paused); }
    int HalfHours() {
        int n = 0;
        for (const auto& r : Fake(engine::AnalyticsServiceId::Engine).records)
            n += r.name == "HalfHourDuration";
        return n;
    }

    system_clock::time_point m_Now = system_clock::time_point(seconds(1'800'000'000));
    engine::FakeAttributionSdk* m_Attribution = nullptr;
    SessionManager* m_Session = nullptr;
};

TEST_F(SessionTest, OnlyAStretchThatRoundsAbove1800SecondsIsReported) {
    struct Case {
        double seconds;
        int reports;
    };
    // 1800.4 s rounds to 1800, which is not above the limit, while 1800.5 s rounds to 1801 and
    // reports. 4000 s still gives one report: it is per stretch, not per half hour.
    const Case cases[] = {{1800.4, 0}, {1800.5, 1}, {10, 0}, {4000, 1}};
    for (const Case& c : cases) {
        m_Attribution->events.clear();
        Fake(engine::AnalyticsServiceId::Engine).records.clear();
        Pause(false);  // a fresh stretch from now
        Pass(c.seconds);
        Pause(true);
        EXPECT_EQ(HalfHours(), c.reports) << c.seconds;
        // A count of 0 builds an empty vector, so this line checks both the number of events and
        // their name.
        EXPECT_EQ(m_Attribution->events, std::vector<std::string>(c.reports, "achievement")) << c.seconds;
    }
}

TEST_F(SessionTest, AnAdsPauseAndResumeKeepTheStretch) {
    Pause(false);
    Pass(1000);
    m_Session->adShow = true;  // the ad takes the screen
    Pause(true);
    Pass(60);
    Pause(false);
    EXPECT_FALSE(m_Session->adShow);
    // The ad's 60 s count too: 1000 + 60 + 800 = 1860. Had the ad's resume restarted the stretch,
    // 800 s would report nothing.
    Pass(800);
    Pause(true);  // 1860 s since the real return
    EXPECT_EQ(HalfHours(), 1);
}

}  // namespace
}  // namespace ws::test
