// Install attribution: campaign marks, organic installs, text that is not JSON, and the site rules,
// as one table over scripted services.
#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsManager.h"
#include "analytics/AttributionHandler.h"
#include "analytics/SdkFixture.h"
#include "analytics/SessionManager.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/FakeAttributionSdk.h"
#include "framework/EventName.h"

namespace ws::test {
namespace {
using engine::AnalyticsServiceId;
using engine::PlayerPrefs;
using Lines = std::vector<std::string>;

// Fixture for the attribution handler. A test sets the text that the scripted SDK returns, calls
// OnAttribution, and then reads the results in four places: user properties at the mobile service,
// events at the engine service, PlayerPrefs, and the count of login events.
class AttributionTest : public SdkFixture {
protected:
    void SetUp() override {
        auto sdk = std::make_unique<engine::FakeAttributionSdk>();
        m_Sdk = sdk.get();
        // The fake is installed before the handler is created below, so the handler works with it
        // from its first frame.
        engine::Sdk::SetAttribution(std::move(sdk));
        SdkFixture::SetUp();
        AnalyticsManager::Instance();
        m_Handler = engine::GameObject::Create("Attribution")->AddComponent<AttributionHandler>();
        Frame();
        EventManager::Instance().RegisterEvent(EventName::NET_LOGIN_SUCCESS,
                                               EventDelegateCallback::Bind(
                                                   this, [this](const EventInfo&) { ++m_Logins; }, 1));
    }
    void TearDown() override {
        SdkFixture::TearDown();
        engine::Sdk::SetAttribution(nullptr);
    }
    // "name=value" of each user property the mobile service got.
    Lines Properties() {
        Lines out;
        // For a user property the value is the record's first field. std::get throws if it is not
        // text, so a typed value would fail the test.
        for (const auto& r : Fake(AnalyticsServiceId::Mobile).records)
            if (r.kind == "user_property")
                out.push_back(r.name + "=" + std::get<std::string>(r.fields[0].second));
        return out;
    }
    // The events the engine service got, with their parameters.
    Lines Events() {
        Lines out;
        for (const auto& r : Fake(AnalyticsServiceId::Engine).records) {
            std::string s = r.name;
            // Parameters are joined in the order sent, so the expected lines also fix that order.
            for (const auto& [k, v] : r.fields) s += " " + k + "=" + std::get<std::string>(v);
            out.push_back(s);
        }
        return out;
    }

    engine::FakeAttributionSdk* m_Sdk = nullptr;
    AttributionHandler* m_Handler = nullptr;
    int m_Logins = 0;
};

TEST_F(AttributionTest, CampaignMarksOrganicInstallsNonJsonTextAndSites) {
    // showBalance serves twice: it is the expected preference and also the expected number of
    // login events.
    struct Case {
        const char* what;
        const char* text;
        int showBalance;
        // The two lists can disagree about the site. For facebook the property is FB-s while the
        // event carries the plain s. For google with a site of {} the property falls back to
        // Google-Campaign and the event has no site, and a site that is not JSON gives neither of
        // them one.
        Lines properties, events;
    };
    // A campaign containing one of the two LXV marks switches ShowBalance on and is reported under
    // that mark. The order of checking decides, not the position in the text: "LXV-GG LXV-FB"
    // counts as LXV-FB. Without a mark the network name is reported instead, and with no network
    // the install is organic: it gets the CampaignFrom property and sends no events. Text that is
    // not JSON is still searched for a known network name. Other absent fields become Organic,
    // apart from the google site rules.
    const Case cases[] = {
        {"own campaign",
         R"({"network":"AppLovin","campaign":"LXV-FB_spring","site_id":"s1","creative_id":"c1"})",
         1,
         {"kochava_campaign=LXV-FB_spring", "install_network=AppLovin", "install_creative=c1",
          "install_site=s1"},
         {"Campaign param=LXV-FB install_site=s1 install_network=AppLovin kochava_campaign=LXV-FB_spring "
          "install_creative=c1",
          "CampaignLevel param=4"}},
        {"the earlier mark wins",
         R"({"network":"n","campaign":"LXV-GG LXV-FB"})",
         1,
         {"kochava_campaign=LXV-GG LXV-FB", "install_network=n", "install_creative=Organic",
          "install_site=Organic"},
         {"Campaign param=LXV-FB install_site=Organic install_network=n kochava_campaign=LXV-GG LXV-FB "
          "install_creative=Organic",
          "CampaignLevel param=4"}},
        {"organic",
         R"({"campaign":"c"})",
         0,
         {"CampaignFrom=Organic", "kochava_campaign=c", "install_network=Organic", "install_creative=Organic",
          "install_site=Organic"},
         {}},
        {"not JSON, a known network",
         "install via AppLovin - Android today",
         0,
         {"kochava_campaign=Organic", "install_network=AppLovin - Android", "install_creative=Organic",
          "install_site=Organic"},
         {"Campaign param=AppLovin - Android install_site=Organic install_network=AppLovin - Android "
          "kochava_campaign=Organic install_creative=Organic",
          "CampaignLevel param=4"}},
        {"not JSON, nothing known",
         "garbage",
         0,
         {"CampaignFrom=Organic", "kochava_campaign=Organic", "install_network=Organic",
          "install_creative=Organic", "install_site=Organic"},
         {}},
        {"google, site not JSON",
         R"({"network":"Google Adwords","campaign":"google-x","site_id":"abc"})",
         0,
         {"kochava_campaign=google-x", "install_network=Google Adwords", "install_creative=Organic"},
         {"Campaign param=Google Adwords install_network=Google Adwords kochava_campaign=google-x "
          "install_creative=Organic",
          "CampaignLevel param=4"}},
        {"google, named campaign",
         R"({"network":"google","site_id":"{\"campaign_name\":\"Spring\"}"})",
         0,
         {"kochava_campaign=Organic", "install_network=google", "install_creative=Organic",
          "install_site=Google-Spring"},
         {"Campaign param=google install_site=Google-Spring install_network=google kochava_campaign=Organic "
          "install_creative=Organic",
          "CampaignLevel param=4"}},
        {"google, site without a name",
         R"({"network":"google","site_id":"{}"})",
         0,
         {"kochava_campaign=Organic", "install_network=google", "install_creative=Organic",
          "install_site=Google-Campaign"},
         {"Campaign param=google install_network=google kochava_campaign=Organic install_creative=Organic",
          "CampaignLevel param=4"}},
        {"facebook",
         R"({"network":"facebook","site_id":"s"})",
         0,
         {"kochava_campaign=Organic", "install_network=facebook", "install_creative=Organic",
          "install_site=FB-s"},
         {"Campaign param=facebook install_site=s install_network=facebook kochava_campaign=Organic "
          "install_creative=Organic",
          "CampaignLevel param=4"}},
    };
    for (const Case& c : cases) {
        PlayerPrefs::DeleteAll();
        // This is where the 4 in each expected CampaignLevel line comes from. It has to follow
        // DeleteAll, which would wipe it.
        ASSERT_TRUE(PlayerPrefs::SetInt("CurrentLevel", 4));
        for (auto& [id, fake] : m_Fakes) fake->records.clear();
        m_Logins = 0;
        m_Sdk->text = c.text;
        // The argument plays no part; the handler takes its text from the SDK. The next test
        // passes "ignored" and still finds no attribution.
        m_Handler->OnAttribution("");
        EXPECT_EQ(PlayerPrefs::GetInt("ShowBalance"), c.showBalance) << c.what;
        EXPECT_EQ(m_Logins, c.showBalance) << c.what;
        EXPECT_EQ(Properties(), c.properties) << c.what;
        EXPECT_EQ(Events(), c.events) << c.what;
        // The marker is stored for organic installs and unreadable text as well, so it says that
        // an answer was handled, not that a campaign was found.
        EXPECT_EQ(PlayerPrefs::GetInt(SessionManager::AttrCache), 1) << c.what;
    }
}

TEST_F(AttributionTest, EmptyTextStoresNothing) {
    engine::LogCapture log;
    // The SDK's text was never set in this test, so the handler logs and returns before it stores
    // or reports anything.
    m_Handler->OnAttribution("ignored");
    EXPECT_EQ(log.Take("attribution is null"), 1u);
    EXPECT_FALSE(PlayerPrefs::HasKey(SessionManager::AttrCache));
    EXPECT_TRUE(Properties().empty());
}

TEST_F(AttributionTest, MissingFieldsAreStoredAsOrganicWithTheDeviceAndPackage) {
    // Only the network, a campaign id and an ad_id are given; the site is missing and must be
    // filled in.
    m_Sdk->text = R"({"network":"n","unity_campaign_id":"u7","ad_id":"a"})";
    m_Handler->OnAttribution("");
    EXPECT_EQ(PlayerPrefs::GetString(SessionManager::SessionInstallSite), "Organic");
    EXPECT_EQ(PlayerPrefs::GetString(SessionManager::SessionCampaignIdOrAdId), "u7");
    // A length of 32 also shows that the one-letter ad_id from the JSON was not taken over.
    EXPECT_EQ(PlayerPrefs::GetString(SessionManager::SessionAdId).size(),
              32u);  // the device id: no AD_ID yet
    // The time differs on every run, so only the length of its format is compared.
    EXPECT_EQ(PlayerPrefs::GetString(SessionManager::SessionInstallTime).size(), 19u);  // yyyy-MM-dd HH:mm:ss
}

}  // namespace
}  // namespace ws::test
