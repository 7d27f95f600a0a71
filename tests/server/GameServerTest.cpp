// The server's rules, called directly and over loopback HTTP: sessions, the cash table bound on
// reports, payouts only of the threshold from its own balance, once per request key, and malformed
// requests that change nothing.
#include <atomic>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "server/ServerFixture.h"

namespace ws::test {
namespace {

// Checks the server's rules by sending it forms and comparing the state in the reply with what the
// store holds afterwards. Most tests call Handle directly, which needs no socket; those about
// concurrency, body size and load go through real HTTP connections. A test usually logs in for a
// Session, reports a balance the cash table allows and then tries to cash out. SetUp starts the
// server for every test, so each begins by creating its own players.
class GameServerTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        // Without this return a test skipped by the base class would still start a server.
        if (IsSkipped() || HasFatalFailure()) return;
        StartServer();
    }
    // The uid and token of one login. Requests must carry both from the same login, which the
    // forgery test breaks on purpose.
    struct Session {
        int64_t uid = 0;
        std::string token;
    };
    Session Login(const std::string& role) {
        auto [status, body] = m_Server->Handle("POST", "/www/search/login.php", LoginForm(role));
        EXPECT_EQ(status, 200) << body;
        // Parsing throws on a body that is not JSON, so a broken login fails the test here rather
        // than yielding an empty session.
        auto j = nlohmann::json::parse(body);
        return {j["uid"].get<int64_t>(), j["token"].get<std::string>()};
    }
    // state and msg of a reply.
    std::pair<int, std::string> Call(const char* script, const Form& form) {
        auto [status, body] = m_Server->Handle("POST", std::string("/www/search/") + script, form);
        // A refusal by the rules is still status 200, with the reason in state; malformed requests
        // get 400 and are therefore tested without this helper.
        EXPECT_EQ(status, 200) << body;
        auto j = nlohmann::json::parse(body, nullptr, false);
        // -100 marks a reply without a readable state, and the raw body takes the place of the
        // message.
        if (!j.is_object()) return {-100, body};
        return {j.value("state", -100), j.value("msg", "")};
    }
    // level is the next level to play, so a report at level 2 claims only the pay of level 1. The
    // balance is passed as text to keep cents exact.
    int Report(const Session& s, const std::string& balance, int level) {
        return Call("upload_balance.php", {{"uid", std::to_string(s.uid)},
                                           {"balance", balance},
                                           {"balance_level", std::to_string(level)},
                                           {"token", s.token}})
            .first;
    }
    // The defaults make a cash-out that is valid once the player has 100, so a test changes just
    // the field it is about.
    Form CashOutForm(const Session& s, const std::string& requestId = "", const std::string& amount = "100",
                     const std::string& email = "player@example.com") {
        Form f = {{"uid", std::to_string(s.uid)},
                  {"level", "5"},
                  {"balance", amount},
                  {"inter_ad", "1"},
                  {"video_ad", "2"},
                  {"email", email},
                  {"pay_type", "PayPal"},
                  {"redeem_type", "0"},
                  {"token", s.token}};
        // An empty key leaves the field out altogether instead of sending it empty.
        if (!requestId.empty()) f.emplace("request_id", requestId);
        return f;
    }
    // Logs in again under the role and reads the balance from the reply, so it shows the server's
    // figure. An unknown role would be created by this, so it suits only players that already
    // exist.
    std::string ServerBalance(const std::string& role) {
        auto [status, body] = m_Server->Handle("POST", "/www/search/login.php", LoginForm(role));
        return nlohmann::json::parse(body)["balance"].get<std::string>();
    }
};

TEST_P(GameServerTest, ReportsAreTakenOnlyAsFarAsTheCashTableAllows) {
    Session s = Login("device-a");
    // One cent over the limit is refused and the exact sum below is accepted. At level 3 the limit
    // is 100 + 30.25, so 130.26 fails and 130.25 passes.
    EXPECT_EQ(Report(s, "100.01", 2), GameServer::ReportRefused);  // level 1 pays 100
    EXPECT_EQ(Report(s, "100", 2), GameServer::Accepted);
    EXPECT_EQ(Report(s, "130.26", 3), GameServer::ReportRefused);
    EXPECT_EQ(Report(s, "130.25", 3), GameServer::Accepted);
    EXPECT_EQ(Report(s, "130.25", 2), GameServer::ReportRefused);    // the level never goes back
    EXPECT_EQ(Report(s, "200", 900000), GameServer::ReportRefused);  // nothing pays past level 2
    EXPECT_EQ(ServerBalance("device-a"), "130.25");
    // A login reporting figures beyond the table keeps the server's.
    auto [status, body] = m_Server->Handle("POST", "/www/search/login.php", LoginForm("device-a", "5000", 9));
    EXPECT_EQ(nlohmann::json::parse(body)["balance"], "130.25");
}

TEST_P(GameServerTest, ForgedUidOrTokenIsRefused) {
    Session a = Login("device-a");
    Session b = Login("device-b");
    ASSERT_NE(a.uid, b.uid);
    // Gives the first player something to pay out, so that the refusals below cannot be put down
    // to an empty balance.
    ASSERT_EQ(Report(a, "100", 2), GameServer::Accepted);
    // Both halves are genuine but come from different logins, so a server that checked only
    // whether the token exists would let it through.
    Session forged{a.uid, b.token};
    // The same figures were accepted just above; only the session differs.
    EXPECT_EQ(Report(forged, "100", 2), GameServer::BadSession);
    EXPECT_EQ(Call("balance.php", CashOutForm(forged)).first, GameServer::BadSession);
    EXPECT_EQ(Call("balance.php", CashOutForm(Session{a.uid + 100, a.token})).first, GameServer::BadSession);
    EXPECT_EQ(Call("balance.php", CashOutForm(Session{a.uid, ""})).first, GameServer::BadSession);
    EXPECT_EQ(ServerBalance("device-a"), "100");
    EXPECT_EQ(m_Store->PayoutCount(), 0);
}

TEST_P(GameServerTest, PaysOnlyTheThresholdToAValidAddressOncePerRequest) {
    Session s = Login("device-a");
    ASSERT_EQ(Report(s, "130.25", 3), GameServer::Accepted);
    // The whole balance is refused although it is covered, since only the threshold of 100 is
    // offered. The three refused calls all use key r1, and r1 still pays afterwards: a refusal
    // must not use up its key.
    EXPECT_EQ(Call("balance.php", CashOutForm(s, "r1", "130.25")).first, GameServer::NotOffered);
    EXPECT_EQ(Call("balance.php", CashOutForm(s, "r1", "100", "not an address")).first,
              GameServer::BadAddress);
    Form amazon = CashOutForm(s, "r1");
    // Changed in place, because emplace would add a second pay_type and turn this into a malformed
    // request.
    amazon.find("pay_type")->second = "Bitcoin";
    EXPECT_EQ(Call("balance.php", amazon).first, GameServer::NotOffered);

    auto first = Call("balance.php", CashOutForm(s, "r1"));
    EXPECT_EQ(first.first, GameServer::Accepted);
    EXPECT_FALSE(first.second.empty());
    // Both state and message must match the first reply. By now only 30.25 is left, so the server
    // has to recognise the key before it looks at the balance, or the retry would be refused.
    EXPECT_EQ(Call("balance.php", CashOutForm(s, "r1")), first) << "a retry pays again";
    EXPECT_EQ(ServerBalance("device-a"), "30.25");
    // The session is still the first one, although ServerBalance has logged the role in again: a
    // new login must leave the earlier token working.
    EXPECT_EQ(Call("balance.php", CashOutForm(s, "r2")).first, GameServer::BelowThreshold);
    EXPECT_EQ(m_Store->PayoutCount(), 1);
}

TEST_P(GameServerTest, ConcurrentCashOutsOfOneBalancePayOnce) {
    Session s = Login("device-a");
    ASSERT_EQ(Report(s, "130.25", 3), GameServer::Accepted);
    std::atomic<int> accepted{0}, refused{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            httplib::Client c("127.0.0.1", m_Server->Port());
            httplib::Params p;
            // Every thread has its own key, req-0 to req-7, so the replay of a known key cannot
            // hide a second payment. Only the balance check can stop the other seven.
            for (auto& [k, v] : CashOutForm(s, "req-" + std::to_string(i))) p.emplace(k, v);
            auto r = c.Post("/www/search/balance.php", p);
            // A request without a reply gives -1 and counts as refused. The payout count and
            // balance are therefore checked as well, to catch a payment whose reply was lost.
            int state = r ? nlohmann::json::parse(r->body).value("state", -1) : -1;
            (state == 0 ? accepted : refused)++;
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(accepted.load(), 1);
    EXPECT_EQ(refused.load(), 7);
    EXPECT_EQ(m_Store->PayoutCount(), 1);
    EXPECT_EQ(ServerBalance("device-a"), "30.25");
}

TEST_P(GameServerTest, MalformedOrOversizedRequestsGetA400AndChangeNothing) {
    Session s = Login("device-a");
    ASSERT_EQ(Report(s, "130.25", 3), GameServer::Accepted);
    httplib::Client c("127.0.0.1", m_Server->Port());
    auto encode = [](const Form& f) {
        httplib::Params p(f.begin(), f.end());
        return httplib::detail::params_to_query_str(p);
    };
    // Each form starts out valid, has its own key and gets a single defect, so a 400 can only come
    // from that defect. The balance would cover every one of them.
    Form missing = CashOutForm(s, "m1");
    missing.erase("email");
    Form doubled = CashOutForm(s, "m2");
    // Form keeps repeated keys, so this sends balance twice, as 100 and as 1000, and the server
    // must not pick one.
    doubled.emplace("balance", "1000");
    Form badNumber = CashOutForm(s, "m3");
    // A lenient parser would read this as 1000 or stop after the 1; a uid has to be plain digits.
    badNumber.find("uid")->second = "1e3";
    Form badKey = CashOutForm(s, "bad key!");
    const std::string form = "application/x-www-form-urlencoded";
    struct Case {
        const char* what;
        std::string body, type;
    } cases[] = {
        {"missing field", encode(missing), form},
        {"doubled field", encode(doubled), form},
        {"bad number", encode(badNumber), form},
        {"bad request key", encode(badKey), form},
        {"not a form", R"({"uid":1})", "application/json"},
        {"oversized", encode(CashOutForm(s, "m4")) + "&pad=" + std::string(GameServer::kMaxBody, 'x'), form},
        {"far oversized",
         encode(CashOutForm(s, "m5")) + "&pad=" + std::string(20 * GameServer::kMaxBody, 'x'), form},
    };
    for (const Case& k : cases) {
        auto r = c.Post("/www/search/balance.php", k.body, k.type.c_str());
        // Even the body twenty times over the limit must get an answer rather than a dropped
        // connection.
        ASSERT_TRUE(r) << k.what;
        EXPECT_EQ(r->status, 400) << k.what;
        auto j = nlohmann::json::parse(r->body, nullptr, false);
        EXPECT_TRUE(j.is_object() && !j.value("msg", "").empty()) << k.what << ": " << r->body;
    }
    auto r = c.Post("/www/search/login.php", "role_id=new-device", form.c_str());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 400);
    EXPECT_EQ(m_Store->PayoutCount(), 0);
    EXPECT_EQ(ServerBalance("device-a"), "130.25");
    // Starts as true so that the check fails if the lookup never runs. The store is asked directly
    // because logging in would create the very player that must not exist.
    bool created = true;
    m_Store->Transaction([&] {
        created = m_Store->FindPlayerByRole("new-device").has_value();
        return false;
    });
    EXPECT_FALSE(created);
    // After all the bad requests the server must still answer a normal one.
    EXPECT_EQ(c.Get("/")->status, 200);
}

TEST_P(GameServerTest, LoadOfFiftyConcurrentClients) {
    constexpr int kClients = 50;
    std::atomic<int> paid{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kClients; ++i)
        threads.emplace_back([&, i] {
            httplib::Client c("127.0.0.1", m_Server->Port());
            c.set_read_timeout(10, 0);
            auto post = [&](const char* script, const Form& f) -> nlohmann::json {
                auto r = c.Post(std::string("/www/search/") + script, httplib::Params(f.begin(), f.end()));
                // A non-fatal failure, since a fatal assertion cannot return from a lambda that
                // yields a value. The empty object returned next makes the login check below end
                // this client.
                if (!r) ADD_FAILURE() << script << ": " << httplib::to_string(r.error());
                return r ? nlohmann::json::parse(r->body, nullptr, false) : nlohmann::json::object();
            };
            nlohmann::json login = post("login.php", LoginForm("load-" + std::to_string(i)));
            if (!login.contains("uid") || !login.contains("token")) return;
            Session s{login["uid"].get<int64_t>(), login["token"].get<std::string>()};
            nlohmann::json report = post("upload_balance.php", {{"uid", std::to_string(s.uid)},
                                                                {"balance", "100"},
                                                                {"balance_level", "2"},
                                                                {"token", s.token}});
            // All fifty players send the same key "load" and all must be paid, so a request key
            // counts per player and not for the whole server.
            nlohmann::json out = post("balance.php", CashOutForm(s, "load"));
            if (report.value("state", -1) == 0 && out.value("state", -1) == 0) paid++;
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(paid.load(), kClients);
    // Exact equality, unlike in the killed server test: nothing is interrupted here, so stored
    // payouts and acceptances must agree.
    EXPECT_EQ(m_Store->PayoutCount(), kClients);
}

TEST_P(GameServerTest, ConsentAnswerAndHealthCheck) {
    EXPECT_EQ(m_Server->Handle("GET", "/", {}).first, 200);
    auto [status, body] = m_Server->Handle("GET", "/getconfig/pubvendors", {});
    EXPECT_EQ(status, 200);
    // Looks for the field name alone, so either answer passes.
    EXPECT_NE(body.find("\"is_request_in_eea_or_unknown\":"), std::string::npos);
    EXPECT_EQ(m_Server->Handle("POST", "/www/search/other.php", {}).first, 404);
}

WS_ON_BOTH_STORES(GameServerTest);

TEST(CashTable, EarnedBetweenLevels) {
    CashTable t;
    // Each line lists pairs of level and amount. Spaces at the start and a trailing # must not
    // upset the parser.
    ASSERT_TRUE(t.Parse(" 1|0.5|3|0.35|6|0.2 #\n1|100"));
    EXPECT_EQ(t.Earned(0, 1, 2)->ToString(), "0.5");
    // The end level is not included: from 1 to 4 covers levels 1, 2 and 3, and 0.5 + 0.35 = 0.85.
    // Level 2 has no entry and adds nothing, which the next line checks alone.
    EXPECT_EQ(t.Earned(0, 1, 4)->ToString(), "0.85");
    EXPECT_EQ(t.Earned(0, 2, 3)->ToString(), "0");
    EXPECT_EQ(t.Earned(0, 7, 20000)->ToString(), "0");
    EXPECT_FALSE(t.Earned(0, 3, 2));
    EXPECT_FALSE(t.Earned(2, 1, 2));
    // A line number beyond the table is mapped to one that exists instead of being rejected.
    EXPECT_EQ(t.ValidConfig(5), 1);
    // In order: a level without an amount, an amount that is no number, a level that is no number,
    // a negative amount and an empty table. Each gets a new CashTable, so nothing parsed earlier
    // can affect the result.
    for (const char* bad : {"1|0.5|3", "1|x", "a|1", "1|-2", ""}) EXPECT_FALSE(CashTable().Parse(bad)) << bad;
}

}  // namespace
}  // namespace ws::test
