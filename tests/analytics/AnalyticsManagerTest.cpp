// The dispatcher over five scripted services: what each service is asked for every operation, the
// guards of the social and app-analytics back-ends, isolation of a failing service, and deep links.
#include <functional>
#include <string>
#include <vector>

#include "analytics/AnalyticsManager.h"
#include "analytics/AppAnalyticsPlatform.h"
#include "analytics/ProgressionAnalyticsPlatform.h"
#include "analytics/RemoteConfig.h"
#include "analytics/SdkFixture.h"
#include "analytics/SocialEventsPlatform.h"

namespace ws::test {
namespace {
using engine::AnalyticsServiceId;
using Id = AnalyticsServiceId;

// "kind name k=v k=v", values by their text, texts quoted so typed and text values differ.
std::string Summary(const engine::AnalyticsRecord& r) {
    // Fields are written in the order the record holds them, so the comparisons in these tests
    // also fix the order in which parameters are sent.
    std::string s = r.kind + " " + r.name;
    for (const auto& [k, v] : r.fields)
        s += " " + k + "=" +
             (std::holds_alternative<std::string>(v) ? "'" + std::get<std::string>(v) + "'"
                                                     : engine::AnalyticsValueText(v));
    return s;
}

// Fixture that starts the dispatcher over the fakes and reads back, service by service, what
// arrived. Records pile up in a fake until a test clears them, so a test that wants to see one
// operation alone has to clear first.
class AnalyticsTest : public SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        // The first call creates the dispatcher, and the frame lets the services finish starting.
        // The base set-up must come before it, since that provides the fakes it will use.
        AnalyticsManager::Instance();
        Frame();
        for (auto& [id, fake] : m_Fakes) fake->records.clear();  // set-up reports
    }
    std::vector<std::string> Sent(Id id) {
        std::vector<std::string> out;
        for (const auto& r : Fake(id).records) out.push_back(Summary(r));
        return out;
    }
    AnalyticsManager& Analytics() { return AnalyticsManager::Instance(); }
};

using Lines = std::vector<std::string>;

TEST_F(AnalyticsTest, EachOperationReachesEachServiceInItsOwnTerms) {
    AnalyticsParameters six;
    for (const char* k : {"a", "b", "c", "d", "e", "f"}) six.Set(k, int32_t(1));
    // One text, one integer and one flag show whether a service receives types or texts: Count=50
    // is still a number, Count='50' has been turned into text.
    AnalyticsParameters typed;
    typed.Set("RewardType", std::string("Coin"));
    typed.Set("Count", int32_t(50));
    typed.Set("Vip", true);
    // The five lists are the lines expected from each service, and an empty list means that the
    // service must receive nothing at all.
    struct Case {
        const char* what;
        std::function<void(AnalyticsManager&)> send;
        Lines engine, mobile, social, app, progression;
    };
    // A single string travels as a parameter named param. The progression service gets no
    // parameters: they are folded into the identifier as key_value parts joined by colons, so "12"
    // becomes Play_Game_Level:param_12. At most five parts fit, which is why f_1 is missing from
    // the six-entry row. In progression events empty steps and a score of -1 are left out, while a
    // score of 3 is sent as score=3.
    const Case cases[] = {
        {"one string",
         [](AnalyticsManager& a) { a.SendEvent(AnalyticsEvents::Play_Game_Level, "12"); },
         {"custom_event Play_Game_Level param='12'"},
         {"log_event Play_Game_Level param='12'"},
         {"app_event Play_Game_Level param='12'"},
         {"log_event Play_Game_Level param='12'"},
         {"design_event Play_Game_Level:param_12"}},
        {"no data",
         [](AnalyticsManager& a) { a.SendEvent(AnalyticsEvents::Home_Scene_Show); },
         {"custom_event Home_Scene_Show"},
         {"log_event Home_Scene_Show"},
         {"app_event Home_Scene_Show"},
         {"log_event Home_Scene_Show"},
         {"design_event Home_Scene_Show"}},
        {"typed map: texts for mobile and app, as is for engine and social",
         [&](AnalyticsManager& a) { a.SendEvent(AnalyticsEvents::Click_DailyReward_Collect, typed); },
         {"custom_event Click_DailyReward_Collect RewardType='Coin' Count=50 Vip=True"},
         {"log_event Click_DailyReward_Collect RewardType='Coin' Count='50' Vip='True'"},
         {"app_event Click_DailyReward_Collect RewardType='Coin' Count=50 Vip=True"},
         {"log_event Click_DailyReward_Collect RewardType='Coin' Count='50' Vip='True'"},
         {"design_event Click_DailyReward_Collect:RewardType_Coin:Count_50:Vip_True"}},
        {"six entries: the design event keeps five",
         [&](AnalyticsManager& a) { a.SendEvent(AnalyticsEvents::Game_Run_Frame, six); },
         {"custom_event Game_Run_Frame a=1 b=1 c=1 d=1 e=1 f=1"},
         {"log_event Game_Run_Frame a='1' b='1' c='1' d='1' e='1' f='1'"},
         {"app_event Game_Run_Frame a=1 b=1 c=1 d=1 e=1 f=1"},
         {"log_event Game_Run_Frame a='1' b='1' c='1' d='1' e='1' f='1'"},
         {"design_event Game_Run_Frame:a_1:b_1:c_1:d_1:e_1"}},
        {"identifier of 64 characters: no design event, the rest still go",
         [](AnalyticsManager& a) {
             // The value is long enough that the name, ":param_" and the value together pass the
             // limit for a design event identifier. The other four services still get the full
             // text.
             a.SendEvent(AnalyticsEvents::Click_LuckyPlate_VideoMultipleBtn, "0123456789012345678901234");
         },
         {"custom_event Click_LuckyPlate_VideoMultipleBtn param='0123456789012345678901234'"},
         {"log_event Click_LuckyPlate_VideoMultipleBtn param='0123456789012345678901234'"},
         {"app_event Click_LuckyPlate_VideoMultipleBtn param='0123456789012345678901234'"},
         {"log_event Click_LuckyPlate_VideoMultipleBtn param='0123456789012345678901234'"},
         {}},
        {"progression without score",
         [](AnalyticsManager& a) { a.SendProgressionEvent(AnalyticStatus::Complete, "12", "", "", -1); },
         {},
         {},
         {},
         {},
         {"progression_event complete step1='12'"}},
        {"progression with step two and score",
         [](AnalyticsManager& a) { a.SendProgressionEvent(AnalyticStatus::Start, "7", "Continue", "", 3); },
         {},
         {},
         {},
         {},
         {"progression_event start step1='7' step2='Continue' score=3"}},
        {"user property",
         [](AnalyticsManager& a) { a.UserProperty(AnalyticsEvents::install_network, "Organic"); },
         {},
         {"user_property install_network value='Organic'"},
         {"update_user_properties install_network install_network='Organic'"},
         {"user_property install_network value='Organic'"},
         {}},
        {"one-day retention",
         [](AnalyticsManager& a) { a.SendOneDayRetain(); },
         {},
         {},
         {"app_event fb_mobile_search"},
         {},
         {}},
        {"achievement",
         [](AnalyticsManager& a) { a.SendUnlockAchievementEvent("Play_Game_Pass20Level"); },
         {},
         {},
         {"app_event fb_mobile_achievement_unlocked fb_description='Play_Game_Pass20Level'"},
         {"log_event unlock_achievement achievement_id='Play_Game_Pass20Level'"},
         {}},
    };
    for (const Case& c : cases) {
        // Each row starts with empty records, so it is compared with its own reports only.
        for (auto& [id, fake] : m_Fakes) fake->records.clear();
        c.send(Analytics());
        // No frame is run between the call and the comparison: the reports reach the fakes inside
        // the call.
        EXPECT_EQ(Sent(Id::Engine), c.engine) << c.what;
        EXPECT_EQ(Sent(Id::Mobile), c.mobile) << c.what;
        EXPECT_EQ(Sent(Id::Social), c.social) << c.what;
        EXPECT_EQ(Sent(Id::App), c.app) << c.what;
        EXPECT_EQ(Sent(Id::Progression), c.progression) << c.what;
    }
}

TEST_F(AnalyticsTest, AFailingServiceIsLoggedAndTheOthersStillReceiveTheReport) {
    // Two services fail at once, to show that the dispatcher carries on after each failure and not
    // just after one.
    Fake(Id::Engine).failSends = true;
    Fake(Id::Social).failSends = true;
    engine::LogCapture log;
    Analytics().SendEvent(AnalyticsEvents::AdView);
    EXPECT_EQ(log.Take("[error] AnalyticsManager: SendEvent: engine_analytics refused AdView"), 1u);
    EXPECT_EQ(log.Take("[error] AnalyticsManager: SendEvent: social_events refused AdView"), 1u);
    // Take removes the lines it matches, so an empty list here means that the two expected errors
    // were the only problems logged.
    EXPECT_EQ(log.Problems(), Lines{});
    EXPECT_EQ(Sent(Id::Mobile), Lines{"log_event AdView"});
    EXPECT_EQ(Sent(Id::App), Lines{"log_event AdView"});
    EXPECT_EQ(Sent(Id::Progression), Lines{"design_event AdView"});

    // A user property stops at the failing service; the failure is logged, never thrown at the caller.
    Fake(Id::Engine).failSends = false;
    Fake(Id::Social).failSends = false;
    Fake(Id::Mobile).failSends = true;
    for (auto& [id, fake] : m_Fakes) fake->records.clear();
    Analytics().UserProperty(AnalyticsEvents::install_site, "s");
    EXPECT_EQ(log.Take("[error] AnalyticsManager: UserProperty: mobile_analytics refused install_site"), 1u);
    // With no failure the social service does get a user property, as the table above shows. Its
    // turn comes after the mobile service, so the failure there keeps this one from reaching it.
    // SendEvent, in contrast, goes on to the remaining services.
    EXPECT_EQ(Sent(Id::Social), Lines{});
}

TEST(DesignEventId, JustUnderTheLimitPassesAndTheLimitItselfDoesNot) {
    // An identifier that is too long is refused as a whole, not shortened: 63 characters come back
    // as 63, while 64 give an empty text.
    EXPECT_EQ(ProgressionAnalyticsPlatform::DesignEventId(std::string(63, 'x'), {}).size(), 63u);
    EXPECT_EQ(ProgressionAnalyticsPlatform::DesignEventId(std::string(64, 'x'), {}), "");
}

// Services that answer their set-up only when the test says so.
class LateServicesTest : public AnalyticsTest {
protected:
    void ScriptService(AnalyticsServiceId id, engine::FakeAnalyticsService& fake) override {
        // These two services stay in set-up until a test calls CompleteInitialize, which opens the
        // window in which reports can be lost.
        if (id == Id::App || id == Id::Social) fake.answerAtOnce = false;
        // Only a=1 is usable in this link: b has no equals sign and c=2=3 has two.
        if (id == Id::Social) fake.deepLink = "wordseek://open?a=1&b&c=2=3";
    }
};

TEST_F(LateServicesTest, AppAnalyticsAndSocialEventsLoseWhatComesBeforeTheyAreReady) {
    // Sent too early for both services. Nothing is queued, so this event must not turn up in their
    // records after they become ready.
    Analytics().SendEvent(AnalyticsEvents::ActiveOneDay);
    Analytics().UserProperty(AnalyticsEvents::CampaignFrom, "Organic");
    EXPECT_EQ(Sent(Id::App), Lines{});
    // The social service takes user properties before it is ready, but no app events.
    EXPECT_EQ(Sent(Id::Social), Lines{"update_user_properties CampaignFrom CampaignFrom='Organic'"});
    // Remote configuration waits for app analytics, and starts once that service has reported
    // success.
    EXPECT_FALSE(RemoteConfig::Instance().IsInit());

    // App analytics is completed first, so it already takes events when the social service's
    // completion brings in the deep link.
    Fake(Id::App).CompleteInitialize(true);
    Fake(Id::Social).CompleteInitialize(true);
    // The index is the place of app analytics in the dispatcher's list. If the order changes, the
    // cast gives null and the assertion below stops the test.
    auto* app = dynamic_cast<AppAnalyticsPlatform*>(Analytics().Platforms()[3]);
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->dependencyStatus, "available");
    EXPECT_TRUE(RemoteConfig::Instance().IsInit());
    // Activation, then the deferred deep link's one good entry reaches all five services.
    EXPECT_EQ(Sent(Id::Social), (Lines{"update_user_properties CampaignFrom CampaignFrom='Organic'",
                                       "activate_app activate_app", "app_event FacebookDeepLink a='1'"}));
    // Only the last record is compared, because this service was ready from the start and also
    // holds the early event.
    EXPECT_EQ(Sent(Id::Engine).back(), "custom_event FacebookDeepLink a='1'");

    // With the records cleared, the same event sent again must arrive exactly once in each of the
    // two services.
    for (auto& [id, fake] : m_Fakes) fake->records.clear();
    Analytics().SendEvent(AnalyticsEvents::ActiveOneDay);
    EXPECT_EQ(Sent(Id::App), Lines{"log_event ActiveOneDay"});
    EXPECT_EQ(Sent(Id::Social), Lines{"app_event ActiveOneDay"});
}

TEST_F(LateServicesTest, AFailedReadinessCheckKeepsAppAnalyticsSilentForTheRun) {
    // A negative answer is final: later events and user properties are dropped without an error,
    // and remote configuration is not started.
    Fake(Id::App).CompleteInitialize(false);
    Analytics().SendEvent(AnalyticsEvents::ActiveOneDay);
    Analytics().UserProperty(AnalyticsEvents::CampaignFrom, "Organic");
    EXPECT_EQ(Sent(Id::App), Lines{});
    EXPECT_FALSE(RemoteConfig::Instance().IsInit());
}

TEST(DeepLink, OnlyASingleQueryWithDistinctKeysGivesEntries) {
    struct Case {
        const char* target;
        bool ok;
        std::vector<std::pair<std::string, std::string>> entries;
    };
    // Two kinds of bad input are treated differently. A malformed pair is skipped and the rest is
    // kept, so the first row still gives a=1. A repeated key, a missing question mark or a second
    // one rejects the whole link, and then no entry is handed out, not even the first a=1 of the
    // third row.
    const Case cases[] = {
        {"x://y?a=1&b&c=2=3", true, {{"a", "1"}}},
        {"x://y?a=1&b=2", true, {{"a", "1"}, {"b", "2"}}},
        {"x://y?a=1&a=2", false, {}},
        {"x://y", false, {}},
        {"x://y?a=1?b=2", false, {}},
    };
    for (const Case& c : cases) {
        AnalyticsParameters out;
        EXPECT_EQ(SocialEventsPlatform::ParseDeepLink(c.target, out), c.ok) << c.target;
        std::vector<std::pair<std::string, std::string>> got;
        // The cast throws if an entry is not stored as a std::string, so this also checks that the
        // 1 in a=1 stays text.
        for (const auto& [k, v] : out) got.emplace_back(k, std::any_cast<std::string>(v));
        EXPECT_EQ(got, c.entries) << c.target;
    }
}

}  // namespace
}  // namespace ws::test
