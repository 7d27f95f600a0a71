// The game's client against the reference server on 127.0.0.1: the whole cash flow over HTTP, the
// same over HTTPS with a certificate made for the test, and payouts that survive a killed server.
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "cash/NetModule.h"
#include "cash/NetPump.h"
#include "engine/platform/Platform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "player/AppSettings.h"
#include "server/ServerFixture.h"

namespace ws::test {
namespace {

// Drives the game's NetModule through login, balance report and cash-out against a live server,
// then checks the client's state and the server's store. The address and CA file travel in
// environment variables, so they are set before AppSettings is reloaded and before the module logs
// in. Replies arrive while PumpNet runs, and cash-out results reach the tests as events collected
// in m_States. The last test runs the server as a separate process instead, kills it under load
// and counts the payouts in the reopened store.
class ClientServerTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        engine::MainThreadDispatcher::Instance().SetMainThread();
        engine::Platform::SetCurrent(nullptr);
        Data();
        EventManager::Instance().RegisterEvent(
            EventName::NET_DRAWALBALANCE_STATE,
            EventDelegateCallback::Bind(
                this,
                [this](const EventInfo& info) {
                    // An event without values becomes an empty list, so at(0) throws rather than
                    // recording a made-up state. any_cast also throws unless the types are exactly
                    // int and std::string.
                    auto v = info.ValueList.value_or(std::vector<std::any>{});
                    m_States.emplace_back(std::any_cast<int>(v.at(0)), std::any_cast<std::string>(v.at(1)));
                },
                77));
    }
    // Runs after a skipped or failed SetUp too, hence the check that the module exists. Requests
    // are cancelled before the module is destroyed. The variables belong to the whole process and
    // would otherwise reach the next test.
    void TearDown() override {
        engine::HttpClient::Instance().CancelAll();
        if (NetModule::CheckInstance()) NetModule::Instance().Destroy();
        unsetenv("WS_SERVER_URL");
        unsetenv("WS_SERVER_CA_FILE");
        AppSettings::Reload();
        ServerTest::TearDown();
    }
    void PointClientAtServer(const std::string& caFile = "") {
        setenv("WS_SERVER_URL", Base().c_str(), 1);
        // An empty path removes the variable instead of setting it to an empty string, so no CA
        // file from an earlier call or from the shell stays in force.
        if (caFile.empty())
            unsetenv("WS_SERVER_CA_FILE");
        else
            setenv("WS_SERVER_CA_FILE", caFile.c_str(), 1);
        AppSettings::Reload();
    }
    // A self-signed certificate for 127.0.0.1; false when openssl is not there.
    bool MakeCertificate(const std::string& name) {
        std::string cmd =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
            "-addext subjectAltName=IP:127.0.0.1 -keyout " +
            m_Dir + "/" + name + ".key -out " + m_Dir + "/" + name + ".pem >/dev/null 2>&1";
        // A missing openssl makes the shell exit with 127, so the status is non-zero and the
        // result is false, just as for a failed command.
        return std::system(cmd.c_str()) == 0;
    }
    NetModule& Net() { return NetModule::Instance(); }

    // State and message of each cash-out event in order of arrival. Tests wait on the size, so
    // every cash-out must add one entry.
    std::vector<std::pair<int, std::string>> m_States;
};

TEST_P(ClientServerTest, LoginReportAndCashOutAgainstTheServer) {
    StartServer();
    PointClientAtServer();
    Net().Login();
    PumpNet([&] { return Net().IsLogin(); });
    ASSERT_TRUE(Net().IsLogin());
    EXPECT_EQ(Data().PID(), engine::Platform::Current().DeviceUniqueIdentifier());
    EXPECT_GT(Data().UID(), 0);

    // Two levels paid 100 and 30.25 on the server's table line 0.
    Data().SetBalance(*Decimal::Parse("130.25"));
    // Level 3 is the next level to play: levels 1 and 2 are paid, and 100 + 30.25 = 130.25 is
    // exactly what the server accepts there.
    Data().SetBalanceLevel(3);
    Net().UploadBalance();
    PumpNet();

    Net().WithDrawBalance(*Decimal::Parse("100"), PayType::PayPal, RedeemType::Permanent,
                          "player@example.com");
    PumpNet([&] { return m_States.size() == 1; });
    ASSERT_EQ(m_States.size(), 1u);
    EXPECT_EQ(m_States[0].first, 0) << m_States[0].second;
    EXPECT_EQ(Data().Balance().ToString(), "30.25");

    // The same call again is a new cash-out, not a retry: a retry would get the first acceptance
    // back, while this one is measured against the remaining 30.25 and refused.
    Net().WithDrawBalance(*Decimal::Parse("100"), PayType::PayPal, RedeemType::Permanent,
                          "player@example.com");
    PumpNet([&] { return m_States.size() == 2; });
    ASSERT_EQ(m_States.size(), 2u);
    EXPECT_EQ(m_States[1].first, GameServer::BelowThreshold);
    EXPECT_EQ(Data().Balance().ToString(), "30.25");
    EXPECT_EQ(m_Store->PayoutCount(), 1);

    // The next launch logs in with the stored role id and gets the same player.
    const int32_t uid = Data().UID();
    // Destroying the module stands in for closing the game. The player data stays, and with it the
    // role id for the second login.
    Net().Destroy();
    Net().Login();
    PumpNet([&] { return Net().IsLogin(); });
    EXPECT_EQ(Data().UID(), uid);
}

// The certificate checks do not depend on the store; they run on the default one.
class ClientServerHttpsTest : public ClientServerTest {};

TEST_P(ClientServerHttpsTest, WithTheStudioCertificateOnlyWhenTrusted) {
    ASSERT_TRUE(MakeCertificate("server") && MakeCertificate("other"))
        << "openssl could not make certificates";
    ServerOptions options;
    options.certFile = m_Dir + "/server.pem";
    options.keyFile = m_Dir + "/server.key";
    StartServer(options);
    // Capturing starts before the first login so that all the refusals are counted.
    engine::LogCapture log;

    // Neither the system store nor another certificate trusts it: the login never completes.
    for (std::string ca : {std::string(), m_Dir + "/other.pem"}) {
        PointClientAtServer(ca);
        Net().Login();
        // There is no condition to wait for, because success would be the failure here.
        PumpNet();
        EXPECT_FALSE(Net().IsLogin()) << "trusted with CA file '" << ca << "'";
    }
    // Two CA settings times two sends make 4. These refusals are expected, and they are accounted
    // for here before Problems() must come back empty.
    EXPECT_EQ(log.Take("https://127.0.0.1"), 4u);  // each login sent twice, each refused

    // A self-signed certificate is its own issuer, so naming it as the CA file is enough to trust
    // it. The same module logs in again, so the earlier refusals must not block it.
    PointClientAtServer(m_Dir + "/server.pem");
    Net().Login();
    PumpNet([&] { return Net().IsLogin(); });
    EXPECT_TRUE(Net().IsLogin());
    EXPECT_EQ(log.Problems(), std::vector<std::string>{});
}

// Runs the server program; its port is read from the line it prints once it listens.
struct ServerProcess {
    // Above 0 only while there is a child to kill and reap; a failed fork leaves -1 here.
    pid_t pid = -1;
    int port = 0;
    bool Start(const std::string& dataDir, const std::string& cashTable, std::vector<std::string> more) {
        // Port 0 lets the system pick a free port, so the test cannot collide with another
        // listener.
        std::vector<std::string> args = {std::string(WS_BINARY_DIR) + "/bin/wordseek-server",
                                         "--port",
                                         "0",
                                         "--data-dir",
                                         dataDir,
                                         "--cash-table",
                                         cashTable};
        args.insert(args.end(), more.begin(), more.end());
        std::vector<char*> argv;
        // The pointers refer to the strings in args, so args must not change after this loop. The
        // list is built before the fork, leaving only simple system calls for the child.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0) return false;
        pid = fork();
        if (pid == 0) {
            dup2(out[1], 1);
            close(out[0]);
            execv(argv[0], argv.data());
            // Reached only when execv fails. _exit ends the child without running the test
            // program's exit handlers a second time.
            _exit(127);
        }
        // The parent's copy of the write end must go, or the read below would wait forever if the
        // child died before printing a full line.
        close(out[1]);
        std::string line;
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        size_t colon = line.rfind(':');
        if (colon == std::string::npos) return false;
        port = std::atoi(line.c_str() + colon + 1);
        return port > 0;
    }
    void Kill() {
        // The guard matters: kill with pid -1 would signal every process the user may signal.
        // SIGKILL gives the server no chance to flush or close anything, and waitpid returns once
        // it is gone. Resetting pid makes a second call do nothing.
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }
    ~ServerProcess() { Kill(); }
};

TEST_P(ClientServerTest, AKilledServerLosesNoAcknowledgedPayout) {
    const std::string table = m_Dir + "/base";
    // The temporary stream closes at the end of this statement, so the table is complete on disk
    // before the server reads it.
    std::ofstream(table) << kTestCashTable;
    const std::string dataDir = m_Dir + "/server-data";
    std::vector<std::string> storeArgs;
    if (GetParam() == StoreKind::Postgres) {
        NewStore();
        storeArgs = {"--postgres", m_Postgres};
    }
    ServerProcess process;
    ASSERT_TRUE(process.Start(dataDir, table, storeArgs));

    std::atomic<int> acknowledged{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> clients;
    for (int t = 0; t < 4; ++t)
        clients.emplace_back([&, t] {
            httplib::Client c("127.0.0.1", process.port);
            c.set_connection_timeout(1, 0);
            for (int i = 0; !stop; ++i) {
                // Each round logs in as a new role, such as "kill-2-7", because a balance of 100
                // covers one payout. The request key "k" can repeat since each player uses it
                // once.
                Form form = LoginForm("kill-" + std::to_string(t) + "-" + std::to_string(i));
                auto login = c.Post("/www/search/login.php", httplib::Params(form.begin(), form.end()));
                // A request without a reply means the server is gone, which is how the clients
                // normally end.
                if (!login) return;
                auto j = nlohmann::json::parse(login->body, nullptr, false);
                if (!j.is_object()) return;
                const std::string uid = std::to_string(j["uid"].get<int64_t>()), token = j["token"];
                if (!c.Post("/www/search/upload_balance.php",
                            httplib::Params{
                                {"uid", uid}, {"balance", "100"}, {"balance_level", "2"}, {"token", token}}))
                    return;
                auto out = c.Post("/www/search/balance.php", httplib::Params{{"uid", uid},
                                                                             {"level", "3"},
                                                                             {"balance", "100"},
                                                                             {"inter_ad", "0"},
                                                                             {"video_ad", "0"},
                                                                             {"email", "p@example.com"},
                                                                             {"pay_type", "Amazon"},
                                                                             {"redeem_type", "0"},
                                                                             {"token", token},
                                                                             {"request_id", "k"}});
                if (!out) return;
                // Counted only after the client has read the acceptance, so each count is a payout
                // the server has promised.
                if (nlohmann::json::parse(out->body, nullptr, false).value("state", -1) == 0) acknowledged++;
            }
        });
    while (acknowledged < 40) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The kill comes before stop so that it hits clients in the middle of their requests. The
    // other way round they could finish first and nothing would be interrupted.
    process.Kill();
    stop = true;
    for (auto& t : clients) t.join();

    engine::Paths::SetDataDir(dataDir);
    std::unique_ptr<GameStore> store = GetParam() == StoreKind::Sqlite
                                           ? std::unique_ptr<GameStore>(std::make_unique<SqliteGameStore>())
                                           : NewStore(true);
    ASSERT_TRUE(store->Open());
    // More payouts than acknowledgements are allowed: one may be stored while its reply is lost.
    // With one request in flight per client that is at most four extra, so 40 acknowledged may
    // show as 40 to 44 stored.
    EXPECT_GE(store->PayoutCount(), acknowledged.load());
}

WS_ON_BOTH_STORES(ClientServerTest);
INSTANTIATE_TEST_SUITE_P(Stores, ClientServerHttpsTest, ::testing::Values(StoreKind::Sqlite), StoreKindName);

}  // namespace
}  // namespace ws::test
