/*
 * Drives the login, cash-out and balance report against a scripted local HTTP server, and checks
 * what goes over the wire as well as what comes back to the player. The fixture points the server
 * address at that server through the environment; a typical test then scripts an answer, makes a
 * call and pumps the net and dispatcher stages until the reply is handled. Results are read from
 * the recorded requests, the player data, the published events and the captured log. Tear-down
 * expects a log without problems, so a test that provokes one takes it out first.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "cash/NetModule.h"
#include "cash/NetPump.h"
#include "cash/ScriptedServer.h"
#include "cash/WebRequest.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Platform.h"
#include "engine/threading/MainThreadDispatcher.h"
#include "framework/EventName.h"
#include "player/AppSettings.h"
#include "player/GameDefine.h"
#include "player/PlayerFixture.h"

namespace ws::test {
namespace {

// The uid is a JSON number while the login time is a string, and the token has a distinctive text
// so that a search of the log can prove it was not written there.
constexpr const char* kLoginReply =
    R"({"role_id":"R-1","uid":42,"name":"","login_time":"1700000000","token":"s3cret-token"})";

class NetModuleTest : public PlayerTest {
protected:
    // The order matters: the server member already listens on a free port of its own, so its
    // address differs from test to test and has to be in the environment before AppSettings
    // reloads.
    void SetUp() override {
        PlayerTest::SetUp();
        // Debug level lets the capture see the lowest lines too, which the search for the session
        // token relies on.
        engine::Log::SetMinLevel(engine::LogLevel::Debug);
        engine::Paths::SetDataDir(m_Dir);
        setenv("WS_SERVER_URL", server.Base().c_str(), 1);
        AppSettings::Reload();
        engine::Platform::SetCurrent(nullptr);
        Data();
        // Default answers that let a login and a balance report succeed. A test replaces one by
        // calling On again with the same script name; a script without a handler is answered with
        // 404.
        server.On("login.php", [](const httplib::Request&) {
            return std::pair{200, std::string(kLoginReply)};
        });
        server.On("upload_balance.php", [](const httplib::Request&) {
            return std::pair{200, std::string("{}")};
        });
    }
    void TearDown() override {
        // Requests are cancelled while the server still runs, since the server member is destroyed
        // only after TearDown.
        engine::HttpClient::Instance().CancelAll();
        EXPECT_EQ(log.Problems(), std::vector<std::string>{});
        // CheckInstance keeps a test that never used NetModule from creating one here just to
        // destroy it.
        if (NetModule::CheckInstance()) NetModule::Instance().Destroy();
        unsetenv("WS_SERVER_URL");
        AppSettings::Reload();
        engine::Platform::SetCurrent(nullptr);
        engine::Log::SetMinLevel(engine::LogLevel::Info);
        PlayerTest::TearDown();
    }
    // Without a condition this returns after 21 idle polls in a row, at least 40 ms, so a test
    // that expects silence still gives a stray request time to show.
    void Pump(const std::function<bool()>& done = {}) { PumpNet(done); }
    NetModule& Net() { return NetModule::Instance(); }
    std::string Escaped(const std::string& s) { return engine::HttpRequest::EscapeFormComponent(s); }

    ScriptedServer server;
    engine::LogCapture log;
};

TEST_F(NetModuleTest, FirstLoginSendsTheDeviceIdThenLaterLoginsTheStoredPid) {
    Net().Login();
    Pump();
    ASSERT_EQ(server.Requests().size(), 1u);
    const std::string device = engine::Platform::Current().DeviceUniqueIdentifier();
    EXPECT_EQ(server.Requests()[0].path, "/www/search/login.php");
    EXPECT_EQ(server.Requests()[0].body,
              "role_id=" + device +
                  "&isnew_player=1&level=0&balance=0&balance_level=1&balance_config=0"
                  "&platform=android&version=" +
                  Escaped(engine::Platform::Current().AppVersion()));
    EXPECT_TRUE(Net().IsLogin());
    EXPECT_EQ(Data().PID(), "R-1");
    EXPECT_EQ(Data().UID(), 42);
    EXPECT_EQ(PrefsUtil::GetString(NetModule::SessionToken), "s3cret-token");
    EXPECT_EQ(log.Count("NetMoudle-Login : "), 1u);
    EXPECT_EQ(log.Count("s3cret-token"), 0u) << "the session token reached the log";

    // Logged in: no second request in this process.
    Net().Login();
    Pump();
    EXPECT_EQ(server.Requests().size(), 1u);

    // The next launch logs in with the stored role id as a known player.
    Net().Destroy();
    Net().Login();
    Pump();
    ASSERT_EQ(server.Requests().size(), 2u);
    // A reverse search limited to position 0 can match only at the start, so this is a prefix
    // test.
    EXPECT_EQ(server.Requests()[1].body.rfind("role_id=R-1&isnew_player=0&", 0), 0u)
        << server.Requests()[1].body;
}

TEST_F(NetModuleTest, AcceptedAndRefusedCashOuts) {
    Listen(EventName::NET_DRAWALBALANCE_STATE);
    Listen(EventName::UI_EVENT_CASH_UPDATE);
    Data().SetBalance(*Decimal::Parse("130.25"));
    Data().SetCurrentLevel(12);
    PrefsUtil::SetInt(GameDefine::ShowInterstitialAdNum, 3);
    PrefsUtil::SetInt(GameDefine::ShowVideoAdNum, 5);
    int state = 0;
    // The handler holds state by reference, so changing it between requests changes the next
    // answer. One reply carries the state as a number and the other as a string, and both forms
    // have to be understood.
    server.On("balance.php", [&state](const httplib::Request&) {
        return std::pair{200, state == 0 ? std::string(R"({"state":0,"msg":"Paid"})")
                                         : std::string(R"({"state":"2","msg":"Not enough"})")};
    });

    // Logged out: the login runs first, then the same request.
    Net().WithDrawBalance(*Decimal::Parse("100"), PayType::PayPal, RedeemType::Permanent,
                          "a.b+c@example.com");
    Pump([&] { return Published(EventName::NET_DRAWALBALANCE_STATE) > 0; });
    auto got = server.Requests();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].path, "/www/search/balance.php");
    // The plus and the at sign of the address arrive percent-encoded, while the dot stays as it
    // is. The request id comes last because its value is not fixed: only its length, 32
    // characters, is checked.
    const std::string fields =
        "uid=42&level=12&balance=100&inter_ad=3&video_ad=5&email=a.b%2Bc%40example.com&pay_type=PayPal"
        "&redeem_type=0&token=s3cret-token&request_id=";
    EXPECT_EQ(got[1].body.substr(0, fields.size()), fields);
    EXPECT_EQ(got[1].body.size(), fields.size() + 32);
    // An accepted cash-out takes the amount off the balance, 130.25 - 100 = 30.25, and announces
    // the change once.
    EXPECT_EQ(Data().Balance().ToString(), "30.25");
    EXPECT_EQ(Published(EventName::UI_EVENT_CASH_UPDATE), 1u);
    ASSERT_EQ(Published(EventName::NET_DRAWALBALANCE_STATE), 1u);

    state = 2;
    Net().WithDrawBalance(*Decimal::Parse("100"), PayType::Amazon, RedeemType::Permanent, "x@example.com");
    Pump([&] { return Published(EventName::NET_DRAWALBALANCE_STATE) > 1; });
    // A refusal is still reported through the state event, but the balance stays at 30.25 and no
    // second cash update is published.
    EXPECT_EQ(Data().Balance().ToString(), "30.25");
    EXPECT_EQ(Published(EventName::UI_EVENT_CASH_UPDATE), 1u);
    ASSERT_EQ(Published(EventName::NET_DRAWALBALANCE_STATE), 2u);
    EXPECT_NE(server.Requests().back().body.find("&pay_type=Amazon&"), std::string::npos);
}

TEST_F(NetModuleTest, AServerErrorWithABodyIsSentTwiceThenReportedAsAFailedConnection) {
    // The login is done beforehand, so the requests that follow it are cash-outs alone.
    Data().SetPID("R-1");
    Data().SetUID(42);
    Net().Login();
    Pump();
    server.On("balance.php", [](const httplib::Request&) {
        return std::pair{500, std::string("overloaded")};
    });
    std::vector<std::any> payload;
    EventManager::Instance().RegisterEvent(
        EventName::NET_DRAWALBALANCE_STATE,
        EventDelegateCallback::Bind(
            this,
            [&payload](const EventInfo& info) { payload = info.ValueList.value_or(std::vector<std::any>{}); },
            99));
    Net().WithDrawBalance(*Decimal::Parse("100"), PayType::PayPal, RedeemType::Permanent, "x@example.com");
    // An event without values leaves the payload empty, so the pump goes on until one arrives that
    // carries some.
    Pump([&] { return !payload.empty(); });
    auto got = server.Requests();
    ASSERT_EQ(got.size(), 3u);  // the login and the cash-out twice, with one request key
    // The request id is part of the body, so equal bodies mean the repeat carries the same id as
    // the first attempt.
    EXPECT_EQ(got[1].body, got[2].body);
    EXPECT_EQ(log.Take("answered HTTP 500"), 2u);
    EXPECT_EQ(log.Count("NetError-DrawalBalance : overloaded"), 1u);
    ASSERT_EQ(payload.size(), 2u);
    // The server's own text goes to the log; listeners get state 1 and the fixed failure message
    // instead.
    EXPECT_EQ(std::any_cast<int>(payload[0]), 1);
    EXPECT_EQ(std::any_cast<std::string>(payload[1]), NetModule::FailedMessage);
}

TEST_F(NetModuleTest, NothingIsSentWithoutANetwork) {
    auto offline = std::make_unique<engine::DesktopPlatform>();
    offline->SetInternetReachable(false);
    // The platform object is handed over here, and TearDown resets it so the next test is online
    // again.
    engine::Platform::SetCurrent(std::move(offline));
    Listen(EventName::NET_DRAWALBALANCE_STATE);
    Net().Login();
    Net().UploadBalance();
    Net().WithDrawBalance(*Decimal::Parse("100"), PayType::PayPal, RedeemType::Permanent, "x@example.com");
    Pump();
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(Published(EventName::NET_DRAWALBALANCE_STATE), 0u);
    EXPECT_FALSE(Net().IsLogin());
}

TEST_F(NetModuleTest, ALoginReplyThatIsNotJsonLeavesThePlayerLoggedOutAndSendsNoReport) {
    server.On("login.php", [](const httplib::Request&) {
        return std::pair{200, std::string("<html>oops</html>")};
    });
    // The report needs a login first. As that reply cannot be parsed, the login stays the only
    // request and the uid keeps its unset value of -1.
    Net().UploadBalance();
    Pump();
    EXPECT_FALSE(Net().IsLogin());
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(Data().UID(), -1);
    EXPECT_EQ(log.Take("login reply is not a JSON object"), 1u);
}

TEST_F(NetModuleTest, TheBalanceReportFollowsTheLogin) {
    Data().SetBalance(*Decimal::Parse("0.50"));
    Data().SetBalanceLevel(3);
    Net().UploadBalance();
    Pump();
    auto got = server.Requests();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].path, "/www/search/upload_balance.php");
    // The amount keeps its trailing zero, 0.50 and not 0.5, and the uid and token come from the
    // login reply just received.
    EXPECT_EQ(got[1].body, "uid=42&balance=0.50&balance_level=3&token=s3cret-token");
}

TEST(WebRequestAddress, PlainHttpOnlyOnLoopback) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://games.example.com/www/search/", true},
        {"HTTPS://games.example.com/", true},
        {"http://127.0.0.1:8787/www/search/", true},
        {"http://127.1.2.3/", true},
        {"http://localhost/", true},
        {"http://[::1]:80/", true},
        {"http://games.example.com/", false},
        {"http://127.0.0.1@evil.example.com/", false},
        {"http://127.0.0.1.evil.example.com/", false},
        {"http://128.0.0.1/", false},
        {"http://[::2]/", false},
        {"ftp://127.0.0.1/", false},
        {"127.0.0.1/", false},
    };
    for (const Case& c : cases) EXPECT_EQ(WebRequest::IsAllowedAddress(c.url), c.allowed) << c.url;
}

TEST_F(NetModuleTest, PlainHttpOffLoopbackIsRefusedBeforeAnythingIsSent) {
    bool called = false;
    auto req = WebRequest::Create(
        "http://192.0.2.1/www/search/login.php", engine::FormFields{},
        [&](const std::string&) { called = true; }, [&](const std::string&) { called = true; });
    req->Start();
    // The refusal happens inside Start, so nothing is running or in flight even before the first
    // pump, and neither callback is called later.
    EXPECT_FALSE(req->IsRunning());
    EXPECT_EQ(engine::HttpClient::Instance().InFlight(), 0u);
    Pump();
    EXPECT_FALSE(called);
    EXPECT_EQ(log.Take("plain http is allowed only on loopback"), 1u);
}

TEST_F(NetModuleTest, AStoppedRequestCallsNothing) {
    server.On("slow.php", [](const httplib::Request&) {
        // The delay keeps the answer from arriving before Stop. Both callbacks set the same flag,
        // so either one firing fails the test.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return std::pair{200, std::string("late")};
    });
    bool called = false;
    auto req = WebRequest::Create(
        server.Base() + "slow.php", engine::FormFields{}, [&](const std::string&) { called = true; },
        [&](const std::string&) { called = true; });
    req->Start();
    req->Stop();
    Pump();
    EXPECT_FALSE(called);
    EXPECT_EQ(req->CurErrorNum(), 0);
}

}  // namespace
}  // namespace ws::test

namespace ws::test {
namespace {

TEST_F(NetModuleTest, ARequestCancelledAtShutdownIsNotSentAgain) {
    server.On("login.php", [](const httplib::Request&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // still in flight when the client stops
        return std::pair{200, std::string(kLoginReply)};
    });
    Net().Login();
    Pump([] { return engine::HttpClient::Instance().InFlight() == 1; });
    // The pump also returns when its ten-second deadline passes, so the condition is asserted
    // again before the cancel is tested.
    ASSERT_EQ(engine::HttpClient::Instance().InFlight(), 1u);
    engine::HttpClient::Instance().CancelAll();
    // A failed request is normally repeated, as the HTTP 500 test shows; a cancelled one must not
    // start that repeat, or a request would outlive the shutdown.
    EXPECT_EQ(engine::HttpClient::Instance().InFlight(), 0u) << "the cancelled login was sent again";
}

}  // namespace
}  // namespace ws::test
