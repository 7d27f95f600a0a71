#pragma once
// The game-server client: logs the player in (a server identity and a session token), reports the
// cash balance after it grows and sends cash-out requests. Every operation is silent without a
// network. The session token from the login reply goes with the balance report and the cash-out as
// an extra last field, so knowing a player's number is not enough to ask for their payout; it is kept
// in the preference store (owner-only data folder) and never written to the log. Main thread only.
#include <functional>
#include <string>

#include "engine/net/HttpRequest.h"
#include "framework/Singleton.h"
#include "player/Decimal.h"

namespace ws {

enum class PayType : int32_t { PayPal = 0, Amazon = 1 };
enum class RedeemType : int32_t { Permanent = 0 };
const char* PayTypeName(PayType type);

class NetModule : public Singleton<NetModule> {
public:
    // Preference key of the session token.
    static constexpr const char* SessionToken = "SessionToken";
    // The extra form field and login-reply key that carry it.
    static constexpr const char* TokenField = "token";
    // The extra last cash-out field that makes a retried request pay once.
    static constexpr const char* RequestIdField = "request_id";
    static constexpr const char* FailedMessage = "Connect to server failed";
    // Used when the "server_url" setting is empty: the reference server on this machine.
    static constexpr const char* DefaultUrl = "http://127.0.0.1:8787/www/search/";

    // Logs in when the network is there and the player is not logged in yet; `Callback` (may be
    // empty) runs after a successful login.
    void Login(std::function<void()> Callback = {});
    // Sends the login for role identifier `PID`.
    void Login(const std::string& PID, bool IsNewPlayer, std::function<void()> Callback);
    // Reports the balance, logging in first when needed.
    void UploadBalance();
    // Asks for a payout of `Balance`, logging in first when needed. The reply is published as
    // "NET_DRAWALBALANCE_STATE"; an accepted permanent redeem lowers the balance first.
    void WithDrawBalance(const Decimal& Balance, PayType Type, RedeemType Redeem, const std::string& Email);
    bool IsLogin() const { return m_IsLogin; }

    // The server's base address ("server_url" setting), ending in "/".
    static std::string WWWUrl();
    // The forms as sent, in field order (tests compare them with what the server got).
    static engine::FormFields LoginForm(const std::string& PID, bool IsNewPlayer);
    static engine::FormFields BalanceForm();
    // `RequestId` names this one cash-out, the same in the request's retries, so the server pays once.
    static engine::FormFields WithDrawForm(const Decimal& Balance, PayType Type, RedeemType Redeem,
                                           const std::string& Email, const std::string& RequestId);
    // 32 random hexadecimal digits.
    static std::string NewRequestId();
    // `reply` with the value of every "token" key replaced, so it can go to the log.
    static std::string WithoutToken(const std::string& reply);

private:
    void OnLoginReply(const std::string& reply, const std::function<void()>& Callback);
    void OnWithDrawReply(const std::string& reply, const Decimal& Balance, RedeemType Redeem);

    bool m_IsLogin = false;
};

}  // namespace ws
