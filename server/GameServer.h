#pragma once
// The reference game server: login, balance reports and cash-outs under "/www/search/", the consent
// configuration under "/getconfig/pubvendors", and "GET /" for scripts that wait for it. It keeps each
// player's balance level and balance itself and trusts none of the client's figures: a report is
// taken only as far as its own cash table allows, and a payout is only the threshold, only from its
// own balance, only to a valid address, once per request key.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "CashTable.h"
#include "GameStore.h"

namespace httplib {
class Server;
}

namespace ws {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8787;  // 0: any free port
    std::string dataDir;
    std::string cashTableFile;
    std::string certFile;  // both set: HTTPS
    std::string keyFile;
    std::string consentFile;  // the answer of /getconfig/pubvendors
    int64_t threshold = 100;
    int threads = 8;
};

class GameServer {
public:
    // Refusal states of the replies ("state" 0 is accepted).
    enum State : int32_t {
        Accepted = 0,
        BadSession = 1,
        BelowThreshold = 2,
        BadAddress = 3,
        NotOffered = 4,
        ReportRefused = 5,
        StoreFailed = 6,
    };
    static constexpr size_t kMaxBody = 4096;

    GameServer(ServerOptions options, std::unique_ptr<GameStore> store, CashTable table);
    ~GameServer();

    // Answers one request: status and JSON body. `form` holds the decoded fields; a field sent twice
    // is refused.
    using Form = std::multimap<std::string, std::string>;
    std::pair<int, std::string> Handle(const std::string& method, const std::string& path, const Form& form);

    // Binds; false (logged) when the address or the certificate is unusable. Then Port() is known.
    bool Bind();
    int Port() const { return m_Port; }
    bool IsHttps() const { return !m_Options.certFile.empty(); }
    // Serves until Stop (from another thread or a signal handler's thread).
    void Serve();
    void Stop();

private:
    std::pair<int, std::string> Login(const Form& form);
    std::pair<int, std::string> UploadBalance(const Form& form);
    std::pair<int, std::string> CashOut(const Form& form);
    std::pair<int, std::string> Consent() const;
    // Takes a reported balance and balance level into `player` when its cash table allows them.
    bool ApplyReport(PlayerRecord& player, const Decimal& balance, int32_t balanceLevel) const;

    ServerOptions m_Options;
    std::unique_ptr<GameStore> m_Store;
    CashTable m_Table;
    std::unique_ptr<httplib::Server> m_Http;
    int m_Port = 0;
};

}  // namespace ws
