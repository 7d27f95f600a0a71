/*
 * Answers the game's HTTP requests from the server's own records. Bind must succeed before Serve;
 * from then on worker threads pass each request through one handler to Handle, which picks a
 * method by HTTP method and path. Login, UploadBalance and CashOut first check the form through
 * Fields, then do their lookups and writes in a single store transaction, so a refusal or failed
 * write leaves the stored records as they were. The threads share the store, the options and the
 * cash table, and the last two stay unchanged while serving.
 */
#include "GameServer.h"

#include <httplib.h>

#include <sys/socket.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "engine/core/Log.h"
#include "util/MailAddress.h"

namespace ws {
namespace {
constexpr const char* kTag = "server";
constexpr int32_t kMaxBalanceLevel = 1000000;
constexpr int kListenBacklog = 1024;

using Reply = std::pair<int, std::string>;

// Malformed requests get HTTP 400 with state -1, while the refusals sent through StateReply travel
// as HTTP 200 with a positive state.
Reply BadRequest(const std::string& why) {
    return {400, nlohmann::json{{"state", -1}, {"msg", why}}.dump()};
}

Reply StateReply(int32_t state, const std::string& msg) {
    return {200, nlohmann::json{{"state", state}, {"msg", msg}}.dump()};
}

int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Eight 32-bit words at eight hex digits each make 64 characters, which is exactly the length
// limit the handlers put on "token". Digits come out lowest first: 0x1234abcd becomes "dcba4321".
// Each thread has its own random device, so no lock is needed.
std::string NewToken() {
    static thread_local std::random_device device;
    static const char* hex = "0123456789abcdef";
    std::string token;
    for (int i = 0; i < 8; ++i) {
        uint32_t word = device();
        for (int k = 0; k < 8; ++k) token += hex[(word >> (4 * k)) & 15];
    }
    return token;
}

// The fields a request must carry, each once; nullopt names the first that is missing or doubled.
class Fields {
public:
    // Keeps a reference, and Text returns pointers into the form, so the form must outlive both
    // this object and those results.
    explicit Fields(const GameServer::Form& form) : m_Form(form) {}
    const std::string* Text(const char* name, size_t maxLength = 256) {
        if (m_Form.count(name) != 1) return Fail(name);
        const std::string& value = m_Form.find(name)->second;
        if (value.size() > maxLength) return Fail(name);
        return &value;
    }
    std::optional<int64_t> Int(const char* name, int64_t min, int64_t max) {
        // Twenty characters hold the longest int64_t, "-9223372036854775808".
        const std::string* text = Text(name, 20);
        if (!text || text->empty()) return Fail(name), std::nullopt;
        // Only a leading minus may precede the digits, and a lone "-" is refused. The check comes
        // before std::stoll because that would also take leading spaces, a plus sign or trailing
        // text.
        size_t i = (*text)[0] == '-' ? 1 : 0;
        if (i == text->size() || text->find_first_not_of("0123456789", i) != std::string::npos)
            return Fail(name), std::nullopt;
        int64_t v = 0;
        // Twenty digits can still overflow: 99999999999999999999 makes std::stoll throw, and that
        // counts as a bad field.
        try {
            v = std::stoll(*text);
        } catch (...) {
            return Fail(name), std::nullopt;
        }
        if (v < min || v > max) return Fail(name), std::nullopt;
        return v;
    }
    std::optional<Decimal> Amount(const char* name) {
        const std::string* text = Text(name, 40);
        std::optional<Decimal> d = text ? Decimal::Parse(*text) : std::nullopt;
        if (!d || *d < Decimal()) return Fail(name), std::nullopt;
        return d;
    }
    const std::string& Problem() const { return m_Problem; }

private:
    const std::string* Fail(const char* name) {
        // Only the first problem is kept. A handler can therefore read its fields in a row and
        // test Problem() once; when it is empty, every result read so far is set and may be
        // dereferenced.
        if (m_Problem.empty()) m_Problem = std::string("bad or missing field \"") + name + "\"";
        return nullptr;
    }
    const GameServer::Form& m_Form;
    std::string m_Problem;
};

bool IsRequestId(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'))
            return false;
    return true;
}
}  // namespace

GameServer::GameServer(ServerOptions options, std::unique_ptr<GameStore> store, CashTable table)
    : m_Options(std::move(options)), m_Store(std::move(store)), m_Table(std::move(table)) {}

// Defined here because the header only forward-declares httplib::Server, and destroying the
// unique_ptr needs the complete type.
GameServer::~GameServer() = default;

// The table sets a ceiling, not an exact figure. With a stored balance of 10 at level 3, and 2 and
// 4 paid for levels 3 and 4, a report for level 5 may claim up to 16: 15 is taken, 17 is refused.
// A lower level is refused because Earned returns nullopt. On refusal the player is left
// untouched, which Login relies on.
bool GameServer::ApplyReport(PlayerRecord& player, const Decimal& balance, int32_t balanceLevel) const {
    // An unchanged report passes without the table, so it is accepted even when the player's
    // balance_config names no line.
    if (balanceLevel == player.balance_level && balance == player.balance) return true;
    std::optional<Decimal> earned = m_Table.Earned(player.balance_config, player.balance_level, balanceLevel);
    if (!earned) return false;
    std::optional<Decimal> allowed = Decimal::Add(player.balance, *earned);
    if (!allowed || balance > *allowed) return false;
    player.balance = balance;
    player.balance_level = balanceLevel;
    return true;
}

std::pair<int, std::string> GameServer::Login(const Form& form) {
    Fields f(form);
    const std::string* role = f.Text("role_id", 128);
    auto isNew = f.Int("isnew_player", 0, 1);
    auto level = f.Int("level", 0, kMaxBalanceLevel);
    auto balance = f.Amount("balance");
    auto balanceLevel = f.Int("balance_level", 1, kMaxBalanceLevel);
    auto config = f.Int("balance_config", -1, 1 << 20);
    // The order matters: role is dereferenced only once Problem() is known to be empty. An empty
    // role_id passes Text, so its message has to be supplied here.
    if (!f.Problem().empty() || role->empty() || !f.Text("platform", 32) || !f.Text("version", 64))
        return BadRequest(f.Problem().empty() ? "bad or missing field \"role_id\"" : f.Problem());
    (void)isNew;  // checked for form only: whether the role id is known decides

    // Lives outside the transaction because the reply is built from it after the commit.
    PlayerRecord player;
    bool ok = m_Store->Transaction(
        [&] {
            std::optional<PlayerRecord> found = m_Store->FindPlayerByRole(*role);
            if (found) {
                player = *found;
            } else {
                // A new player starts from the defaults of PlayerRecord, at balance level 1, and
                // the reported figures must fit the table from there. The request's balance_config
                // counts only now; a known player keeps the stored one, and the stored token too.
                player.role_id = *role;
                player.token = NewToken();
                player.balance_config = m_Table.ValidConfig(int32_t(*config));
            }
            // A report that does not fit the table is not an error at login: the server's figures stand.
            ApplyReport(player, *balance, int32_t(*balanceLevel));
            player.level = int32_t(*level);
            player.login_time = Now();
            if (found) return m_Store->UpdatePlayer(player);
            std::optional<int64_t> uid = m_Store->InsertPlayer(player);
            if (uid) player.uid = *uid;
            return uid.has_value();
        },
        Commit::Written);  // what a login writes, the next login writes again
    // The literal 6 has the value of StoreFailed, so the two must change together.
    if (!ok) return {503, R"({"state":6,"msg":"The server is busy. Please try again later."})"};
    // These are the server's figures after ApplyReport, which can differ from what the client
    // sent.
    nlohmann::json reply = {
        {"role_id", player.role_id},
        {"uid", player.uid},
        {"facebook_id", ""},
        {"name", ""},
        {"head_url", ""},
        {"level", std::to_string(player.level)},
        {"score", 0},
        {"balance_config", player.balance_config},
        {"balance_level", player.balance_level},
        {"balance", player.balance.ToString()},
        {"newuser_cash", 0},
        {"alluser_cash", 0},
        {"login_time", std::to_string(player.login_time)},
        {"token", player.token},
    };
    return {200, reply.dump()};
}

std::pair<int, std::string> GameServer::UploadBalance(const Form& form) {
    Fields f(form);
    auto uid = f.Int("uid", -1, INT64_MAX);
    auto balance = f.Amount("balance");
    auto balanceLevel = f.Int("balance_level", 1, kMaxBalanceLevel);
    const std::string* token = f.Text("token", 64);
    if (!f.Problem().empty()) return BadRequest(f.Problem());
    // Set inside the transaction to tell why it returned false. If it is still Accepted while ok
    // is false, the store itself failed.
    int32_t state = Accepted;
    bool ok = m_Store->Transaction([&] {
        std::optional<PlayerRecord> player = m_Store->FindPlayer(*uid);
        // An unknown uid and a wrong token get the same answer, so the reply does not tell which
        // uids exist.
        if (!player || player->token != *token) {
            state = BadSession;
            return false;
        }
        if (!ApplyReport(*player, *balance, int32_t(*balanceLevel))) {
            state = ReportRefused;
            return false;
        }
        return m_Store->UpdatePlayer(*player);
    });
    if (state == BadSession) return StateReply(state, "Your session has expired. Please restart the game.");
    if (state == ReportRefused) return StateReply(state, "This balance does not match our records.");
    if (!ok) return StateReply(StoreFailed, "The server is busy. Please try again later.");
    return StateReply(Accepted, "OK");
}

std::pair<int, std::string> GameServer::CashOut(const Form& form) {
    Fields f(form);
    auto uid = f.Int("uid", -1, INT64_MAX);
    auto level = f.Int("level", 0, kMaxBalanceLevel);
    auto amount = f.Amount("balance");
    auto interAd = f.Int("inter_ad", 0, INT32_MAX);
    auto videoAd = f.Int("video_ad", 0, INT32_MAX);
    const std::string* email = f.Text("email", 320);
    const std::string* payType = f.Text("pay_type", 16);
    auto redeem = f.Int("redeem_type", 0, INT32_MAX);
    const std::string* token = f.Text("token", 64);
    if (!f.Problem().empty()) return BadRequest(f.Problem());
    std::string requestId;
    // The key is optional, but once sent it must be well formed and appear once. Without it a
    // repeated request cannot be recognised and counts as a new cash-out.
    if (form.count("request_id")) {
        const std::string* id = f.Text("request_id", 64);
        if (!id || !IsRequestId(*id)) return BadRequest("bad field \"request_id\"");
        requestId = *id;
    }
    (void)level, (void)interAd, (void)videoAd;

    PayoutRecord payout;
    int32_t state = Accepted;
    std::string msg;
    bool ok = m_Store->Transaction([&] {
        // The player is read before the payout lookup. The PostgreSQL store locks that row, so a
        // second copy of the same request waits here and then finds the payout the first one
        // stored.
        std::optional<PlayerRecord> player = m_Store->FindPlayer(*uid);
        if (!player || player->token != *token) {
            state = BadSession;
            msg = "Your session has expired. Please restart the game.";
            return false;
        }
        // This must come before the other checks. With a threshold of 100, a balance of 120 drops
        // to 20 after the first payout, and a retry would otherwise be told it is below the
        // threshold. Refusals are not stored, so a key that was refused can be sent again once the
        // cause is gone.
        if (!requestId.empty()) {
            if (std::optional<PayoutRecord> earlier = m_Store->FindPayout(*uid, requestId)) {
                state = earlier->state;  // a retry: the first answer again, nothing paid twice
                msg = earlier->msg;
                return true;
            }
        }
        const Decimal threshold = Decimal::FromInt(m_Options.threshold);
        // The amount must equal the threshold exactly, neither less nor more, and the pay type is
        // compared with its case.
        if (*amount != threshold || *redeem != 0 || (*payType != "PayPal" && *payType != "Amazon")) {
            state = NotOffered;
            msg = "This cash-out is not available.";
            return false;
        }
        if (!MailAddress::IsValidAddrSpec(*email)) {
            state = BadAddress;
            msg = "Please enter a valid e-mail address.";
            return false;
        }
        // A balance equal to the threshold is enough and leaves zero.
        if (player->balance < threshold) {
            state = BelowThreshold;
            msg = "You need at least $" + std::to_string(m_Options.threshold) + " to cash out.";
            return false;
        }
        std::optional<Decimal> left = Decimal::Subtract(player->balance, threshold);
        // State is still Accepted here, so this ends as StoreFailed below.
        if (!left || *left < Decimal()) return false;
        player->balance = *left;
        payout.uid = *uid;
        // A generated key has 71 characters, more than the 64 a client key may have, so the two
        // kinds cannot collide.
        payout.request_id = requestId.empty() ? "server-" + NewToken() : requestId;
        payout.amount = threshold;
        payout.email = *email;
        payout.pay_type = *payType;
        payout.state = Accepted;
        // The text is stored with the payout, so a retry repeats it word for word even if the
        // threshold option has changed since.
        payout.msg = "Request received! Your $" + std::to_string(m_Options.threshold) +
                     " will arrive within 7 business days.";
        payout.time = Now();
        state = Accepted;
        msg = payout.msg;
        // Debit and payout commit together: if the insert fails, the lower balance is rolled back
        // with it.
        return m_Store->UpdatePlayer(*player) && m_Store->InsertPayout(payout);
    });
    if (state == Accepted && !ok)
        return StateReply(StoreFailed, "The server is busy. Please try again later.");
    return StateReply(state, msg);
}

// The file is read again for each request, so an edit takes effect without a restart. Its content
// is sent as it is, without a check that it is JSON.
std::pair<int, std::string> GameServer::Consent() const {
    if (m_Options.consentFile.empty()) return {200, R"({"is_request_in_eea_or_unknown":false})"};
    std::ifstream in(m_Options.consentFile);
    if (!in) return {500, R"({"msg":"consent answer unavailable"})"};
    std::stringstream text;
    text << in.rdbuf();
    return {200, text.str()};
}

std::pair<int, std::string> GameServer::Handle(const std::string& method, const std::string& path,
                                               const Form& form) {
    if (method == "GET" && path == "/") return {200, R"({"status":"ok"})"};
    if (method == "GET" && path == "/getconfig/pubvendors") return Consent();
    if (method == "POST" && path == "/www/search/login.php") return Login(form);
    if (method == "POST" && path == "/www/search/upload_balance.php") return UploadBalance(form);
    if (method == "POST" && path == "/www/search/balance.php") return CashOut(form);
    return {404, R"({"msg":"not found"})"};
}

bool GameServer::Bind() {
    if (IsHttps()) {
        auto https =
            std::make_unique<httplib::SSLServer>(m_Options.certFile.c_str(), m_Options.keyFile.c_str());
        if (!https->is_valid()) {
            engine::Log::Error(
                kTag, "cannot use the certificate " + m_Options.certFile + " and key " + m_Options.keyFile);
            return false;
        }
        m_Http = std::move(https);
    } else {
        m_Http = std::make_unique<httplib::Server>();
    }
    // Copied into the lambda by value because the library calls it later, when serving starts and
    // Bind has returned. The library takes ownership of the pool it returns.
    const int threads = m_Options.threads;
    m_Http->new_task_queue = [threads] { return new httplib::ThreadPool(size_t(threads)); };
    // Bodies up to this are read and then refused with a 400 by the pre-routing check; larger ones are
    // cut off by the library with a 413 before they are read.
    m_Http->set_payload_max_length(8 * kMaxBody);
    m_Http->set_read_timeout(10, 0);
    m_Http->set_write_timeout(10, 0);
    // An idle kept-alive connection holds a worker; give it back soon.
    m_Http->set_keep_alive_timeout(5);
    m_Http->set_tcp_nodelay(true);  // small replies go out at once, not after a delayed ack
    // Captures this, so the GameServer must stay alive until Serve has returned.
    auto serve = [this](const httplib::Request& req, httplib::Response& res) {
        Form form;
        if (req.body.size() > kMaxBody) {
            auto [status, body] = BadRequest("request too large");
            res.status = status;
            res.set_content(body, "application/json");
            return;
        }
        if (req.method == "POST") {
            // Tests only the prefix, so a trailing "; charset=UTF-8" is accepted.
            if (req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) != 0) {
                auto [status, body] = BadRequest("expected a URL-encoded form");
                res.status = status;
                res.set_content(body, "application/json");
                return;
            }
            // Only POST bodies fill the form; a GET reaches Handle with an empty one. The multimap
            // can hold a name twice, which is what lets Fields refuse doubled fields.
            httplib::detail::parse_query_text(req.body, form);
        }
        auto [status, body] = Handle(req.method, req.path, form);
        res.status = status;
        res.set_content(body, "application/json");
    };
    // Both patterns match every path, so an unknown one gets its 404 from Handle.
    m_Http->Get(".*", serve);
    m_Http->Post(".*", serve);
    // The library cuts off large form bodies itself with a bare 413; they get the same 400 as the rest.
    m_Http->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.status == 413) {
            auto [status, body] = BadRequest("request too large");
            res.status = status;
            res.set_content(body, "application/json");
        }
    });
    // The library listens with a backlog of 5, which drops connections under a burst of clients; the
    // listening socket is caught here and given a deep queue once bound.
    int listening = -1;
    // The callback writes to a local variable, which works because it runs during the bind calls
    // below. It replaces the library's own socket options, so SO_REUSEADDR is set here to let a
    // restarted server bind while old connections still linger.
    m_Http->set_socket_options([&listening](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        listening = sock;
    });
    if (m_Options.port == 0) {
        m_Port = m_Http->bind_to_any_port(m_Options.host.c_str());
    } else {
        // Both branches leave a port of 0 or less on failure, so one check covers them; with port
        // 0 the number the system chose is stored.
        m_Port = m_Http->bind_to_port(m_Options.host.c_str(), m_Options.port) ? m_Options.port : -1;
    }
    if (m_Port <= 0) {
        engine::Log::Error(kTag, "cannot listen on " + m_Options.host + ":" + std::to_string(m_Options.port));
        return false;
    }
    if (listening >= 0) ::listen(listening, kListenBacklog);
    return true;
}

void GameServer::Serve() {
    // Blocks until Stop, and does nothing if Bind has not created a server.
    if (m_Http) m_Http->listen_after_bind();
}

void GameServer::Stop() {
    if (m_Http) m_Http->stop();
}

}  // namespace ws
