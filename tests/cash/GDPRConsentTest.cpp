// Consent: the region answer read from the reply, one request per install, and the dialog's choice
// stored and handed on.
#include "cash/GDPRConsent.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "cash/GDPRDialog.h"
#include "cash/NetPump.h"
#include "cash/ScriptedServer.h"
#include "dialogs/UIManager.h"
#include "dialogs/UiFixture.h"
#include "player/AppSettings.h"
#include "player/PrefsUtil.h"

namespace ws::test {
namespace {

// Checks how consent is worked out, first the text search in the reply alone and then the whole
// path from request to stored choice. The fixture points the consent address at a local scripted
// server, Request asks it once while the region is unknown, and PumpNet lets the reply come
// through. A positive reply opens the dialog, whose confirmation stores the choice and passes it
// to OnConsentChanged, recorded here in m_Told.
TEST(GDPRRegion, TheFieldFollowedByTrue) {
    struct Case {
        const char* body;
        bool inRegion;
    } cases[] = {
        {R"({"is_request_in_eea_or_unknown": true})", true},
        {R"({"is_request_in_eea_or_unknown":true,"x":1})", true},
        {R"({"is_request_in_eea_or_unknown":false})", false},
        {R"({"is_request_in_eea_or_unknown":)", false},
        {R"({"other":true})", false},
        {R"({"is_request_in_eea_or_unknown" : true})", false},  // not immediately followed by the colon
        {"", false},
    };
    // Space after the colon is accepted. A reply cut off after the colon, or an empty one, counts
    // as outside the region.
    for (const Case& c : cases) EXPECT_EQ(GDPRConsent::IsInRegion(c.body), c.inRegion) << c.body;
}

class GDPRTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GDPRDialog::Register();
        // The variable must be set before Reload, which picks up the address; TearDown unsets it
        // and reloads in the same order.
        setenv("WS_CONSENT_URL",
               ("http://127.0.0.1:" + std::to_string(server.Port()) + "/getconfig/pubvendors").c_str(), 1);
        AppSettings::Reload();
        GDPRConsent::Instance().OnConsentChanged = [this](bool v) { m_Told.push_back(v); };
    }
    void TearDown() override {
        // The callback holds this fixture, so it is cleared before the fixture goes away.
        GDPRConsent::Instance().OnConsentChanged = nullptr;
        unsetenv("WS_CONSENT_URL");
        AppSettings::Reload();
        UiFixture::TearDown();
    }
    GDPRDialog* Dialog() {
        return dynamic_cast<GDPRDialog*>(UIManager::Instance().GetUI(GDPRConsent::DialogPath));
    }

    ScriptedServer server;
    std::vector<bool> m_Told;
};

TEST_F(GDPRTest, AYesOpensTheDialogOnceAndTheChoiceIsStored) {
    server.On("get:pubvendors", [](const httplib::Request&) {
        return std::pair{200, std::string(R"({"is_request_in_eea_or_unknown": true})")};
    });
    GDPRConsent& consent = GDPRConsent::Instance();
    EXPECT_TRUE(consent.IsGDPRUnknow());
    // Consent counts as given until the player chooses otherwise.
    EXPECT_TRUE(consent.ConsentState());
    consent.Request();
    PumpNet([&] { return Dialog() != nullptr; });
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_FALSE(consent.IsGDPRUnknow());
    consent.Request();  // known now: nothing more is asked
    PumpNet();
    // Still one request in total, so the second call sent nothing.
    EXPECT_EQ(server.Requests().size(), 1u);

    Step(0.5);
    GDPRDialog* dialog = Dialog();
    EXPECT_TRUE(dialog->FillObj->ActiveSelf());
    dialog->OnChangeConsent();
    dialog->OnConfirm();
    // The default passed here is 1, so reading 0 proves the refusal was written.
    EXPECT_EQ(PrefsUtil::GetInt(GDPRConsent::GDPR, 1), 0);
    EXPECT_FALSE(consent.ConsentState());
    EXPECT_EQ(m_Told, std::vector<bool>{false});
}

TEST_F(GDPRTest, ANoOrAFailureMarksTheRegionKnownWithoutADialog) {
    for (int status : {200, 500}) {
        // Marks the region unknown again; without this the second round would send no request.
        PrefsUtil::SetInt(GDPRConsent::GDPRUnknowState, 1);
        server.On("get:pubvendors", [status](const httplib::Request&) {
            return std::pair{status, std::string(R"({"is_request_in_eea_or_unknown":false})")};
        });
        GDPRConsent::Instance().Request();
        PumpNet();
        // A 500 settles the question as a plain no does, so a failed request is not repeated.
        EXPECT_FALSE(GDPRConsent::Instance().IsGDPRUnknow()) << status;
        EXPECT_EQ(Dialog(), nullptr) << status;
    }
    EXPECT_TRUE(GDPRConsent::Instance().ConsentState());
    EXPECT_TRUE(m_Told.empty());
}

}  // namespace
}  // namespace ws::test
