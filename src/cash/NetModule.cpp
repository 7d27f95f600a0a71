/*
 * Builds forms from the player's state, posts them to the game server's scripts and applies the
 * answers. The balance report and the cash-out both need a login; when there is none they start
 * one and pass themselves on as its callback, so they run again once it succeeds. The login reply
 * supplies the player record and the session token, which the later forms then carry. Answers come
 * back through callbacks, and the outcome of a cash-out is published as an event for the screens.
 */
#include "cash/NetModule.h"

#include <nlohmann/json.hpp>
#include <random>

#include "analytics/AnalyticsEvents.h"
#include "analytics/AnalyticsManager.h"
#include "cash/WebRequest.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "player/AppSettings.h"
#include "player/DBPlayerData.h"
#include "player/GameDefine.h"
#include "player/PlayerDataModule.h"
#include "player/PrefsUtil.h"
#include "util/Util.h"

namespace ws {
namespace {
constexpr const char* kTag = "NetModule";

void SendLoginResult(bool ok) {
    // Analytics lives on a scene object; a process without an engine (a tool, a test) has none.
    if (AnalyticsManager::CheckInstance())
        AnalyticsManager::Instance().SendEvent(AnalyticsEvents::LoginResult, ok ? "true" : "false");
}

void Post(const char* script, const engine::FormFields& form, WebRequest::Callback ok,
          WebRequest::Callback err) {
    auto req = WebRequest::Create(NetModule::WWWUrl() + script, form, std::move(ok), std::move(err));
    // Set before Start. A second attempt sends the same form, so a cash-out keeps its request id
    // and the server can tell it from a new one.
    req->SetErrorReSendNum(1);
    req->Start();
}

std::string Token() {
    return PrefsUtil::GetString(NetModule::SessionToken);
}

// Lenient read: integers are accepted as numbers or as text, and a string field also takes an
// integer, so an id may arrive as 17 or "17". A missing key, a fraction such as 1.5, or text that
// is no number leaves `out` as it was.
template <class T>
void Read(const nlohmann::json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string())
            out = it->template get<std::string>();
        else if (it->is_number_integer())
            out = std::to_string(it->template get<int64_t>());
    } else {
        if (it->is_number_integer())
            out = T(it->template get<int64_t>());
        else if (it->is_string()) {
            try {
                out = T(std::stoll(it->template get<std::string>()));
            } catch (...) {
            }
        }
    }
}

// Maps the reply onto the record by key name; nullopt when it is not a JSON object.
std::optional<DBPlayerData> ToPlayerData(const nlohmann::json& j) {
    // A reply that failed to parse also ends here, since a discarded value is not an object.
    if (!j.is_object()) return std::nullopt;
    DBPlayerData d;
    // Fields the reply lacks keep the defaults of DBPlayerData.
    Read(j, "role_id", d.role_id);
    Read(j, "uid", d.uid);
    Read(j, "facebook_id", d.facebook_id);
    Read(j, "name", d.name);
    Read(j, "head_url", d.head_url);
    Read(j, "level", d.level);
    Read(j, "score", d.score);
    Read(j, "balance_config", d.balance_config);
    Read(j, "balance_level", d.balance_level);
    Read(j, "balance", d.balance);
    Read(j, "newuser_cash", d.newuser_cash);
    Read(j, "alluser_cash", d.alluser_cash);
    Read(j, "login_time", d.login_time);
    return d;
}
}  // namespace

const char* PayTypeName(PayType type) {
    // Any value other than Amazon is named "PayPal". WithDrawForm sends this text as `pay_type`,
    // so a change here changes what the server receives.
    return type == PayType::Amazon ? "Amazon" : "PayPal";
}

std::string NetModule::WWWUrl() {
    std::string url = AppSettings::Get("server_url", DefaultUrl);
    // Covers a setting that is present but empty, and makes sure back() below has a character to
    // look at.
    if (url.empty()) url = DefaultUrl;
    // Post appends the script name directly: a setting ending in "/api" becomes "/api/", and the
    // request goes to "/api/login.php".
    if (url.back() != '/') url += '/';
    return url;
}

// Carries no token, as the login is what fetches one. The level and balance values are the ones
// held on the device at the time of the call.
engine::FormFields NetModule::LoginForm(const std::string& PID, bool IsNewPlayer) {
    PlayerDataModule& data = PlayerDataModule::Instance();
    engine::FormFields form;
    form.Set("role_id", PID);
    form.Set("isnew_player", IsNewPlayer ? "1" : "0");
    form.Set("level", std::to_string(data.CurrentLevel()));
    form.Set("balance", data.Balance().ToString());
    form.Set("balance_level", std::to_string(data.BalanceLevel()));
    form.Set("balance_config", std::to_string(data.BalanceConfig()));
    form.Set("platform", "android");
    form.Set("version", engine::Platform::Current().AppVersion());
    return form;
}

engine::FormFields NetModule::BalanceForm() {
    PlayerDataModule& data = PlayerDataModule::Instance();
    engine::FormFields form;
    form.Set("uid", std::to_string(data.UID()));
    form.Set("balance", data.Balance().ToString());
    form.Set("balance_level", std::to_string(data.BalanceLevel()));
    // Read from the preferences when the form is built, so a report sent from the login callback
    // already has the new token.
    form.Set(TokenField, Token());
    return form;
}

std::string NetModule::NewRequestId() {
    std::random_device device;
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        uint32_t word = device();
        // Takes each word four bits at a time, lowest first: 0x1234abcd gives "dcba4321". Four
        // words of eight digits make the 32.
        for (int k = 0; k < 8; ++k) id += hex[(word >> (4 * k)) & 15];
    }
    return id;
}

engine::FormFields NetModule::WithDrawForm(const Decimal& Balance, PayType Type, RedeemType Redeem,
                                           const std::string& Email, const std::string& RequestId) {
    PlayerDataModule& data = PlayerDataModule::Instance();
    engine::FormFields form;
    form.Set("uid", std::to_string(data.UID()));
    form.Set("level", std::to_string(data.CurrentLevel()));
    // The amount asked for, not the stored balance that BalanceForm reports.
    form.Set("balance", Balance.ToString());
    form.Set("inter_ad", std::to_string(PrefsUtil::GetInt(GameDefine::ShowInterstitialAdNum)));
    form.Set("video_ad", std::to_string(PrefsUtil::GetInt(GameDefine::ShowVideoAdNum)));
    form.Set("email", Email);
    form.Set("pay_type", PayTypeName(Type));
    form.Set("redeem_type", std::to_string(int32_t(Redeem)));
    form.Set(TokenField, Token());
    // Passed in and not made here, so the caller decides what counts as one cash-out.
    form.Set(RequestIdField, RequestId);
    return form;
}

std::string NetModule::WithoutToken(const std::string& reply) {
    nlohmann::json j = nlohmann::json::parse(reply, nullptr, false);
    // Text that is not JSON, such as a plain error message, can go to the log as it is unless the
    // field name occurs in it. In that case there is no telling where the value ends, so the whole
    // text is withheld.
    if (j.is_discarded()) return reply.find(TokenField) == std::string::npos ? reply : "(unreadable reply)";
    if (j.is_object() && j.contains(TokenField)) j[TokenField] = "***";
    // The text is written anew from the parsed value, so key order and spacing may differ from
    // what the server sent.
    return j.dump();
}

void NetModule::Login(std::function<void()> Callback) {
    // Callback does not run on this path, even when the player is already logged in; callers that
    // need that case test m_IsLogin themselves.
    if (!Util::NetAvailable() || m_IsLogin) return;
    PlayerDataModule& data = PlayerDataModule::Instance();
    // A UID of -1 marks a player the server has not numbered yet. It is read before the request
    // because a successful reply may replace the record.
    const bool IsNewPlayer = data.UID() == -1;
    const std::string pid = data.PID();
    if (!pid.empty()) {
        Login(pid, IsNewPlayer, std::move(Callback));
        return;
    }
    engine::Platform& platform = engine::Platform::Current();
    // The identifier is chosen in order: the stored one, the advertising identifier, then the
    // device's own. The device's is used both when the answer is empty and when the request below
    // cannot be made.
    auto answered = [this, IsNewPlayer, Callback](const std::string& id, bool, const std::string&) {
        Login(id.empty() ? engine::Platform::Current().DeviceUniqueIdentifier() : id, IsNewPlayer, Callback);
    };
    if (!platform.RequestAdvertisingIdentifier(answered))
        Login(platform.DeviceUniqueIdentifier(), IsNewPlayer, Callback);
}

void NetModule::Login(const std::string& PID, bool IsNewPlayer, std::function<void()> Callback) {
    if (PID.empty()) return;
    Post(
        "login.php", LoginForm(PID, IsNewPlayer),
        [this, Callback](const std::string& reply) { OnLoginReply(reply, Callback); },
        [](const std::string& error) {
            engine::Log::Debug(kTag, "NetMoudle-Login : " + WithoutToken(error));
            SendLoginResult(false);
        });
}

void NetModule::OnLoginReply(const std::string& reply, const std::function<void()>& Callback) {
    engine::Log::Debug(kTag, "NetMoudle-Login : " + WithoutToken(reply));
    nlohmann::json j = nlohmann::json::parse(reply, nullptr, false);
    std::optional<DBPlayerData> record = ToPlayerData(j);
    if (!record) {
        engine::Log::Warning(kTag, "login reply is not a JSON object");
        return;
    }
    // Adopting the record comes first: if it is refused, neither the token nor the login state
    // changes.
    if (!PlayerDataModule::Instance().SetPlayerData(&*record)) return;
    std::string token;
    Read(j, TokenField, token);
    // A reply without a token stores an empty string over the one from an earlier login.
    PrefsUtil::SetString(SessionToken, token);
    // Must be set before Callback runs. Callback may be UploadBalance, which would otherwise find
    // no login and start another; it also needs the record and token stored above.
    m_IsLogin = true;
    if (Callback) Callback();
    SendLoginResult(true);
}

void NetModule::UploadBalance() {
    if (!Util::NetAvailable()) return;
    if (!m_IsLogin) {
        Login([this] { UploadBalance(); });
        return;
    }
    // The form is built at this point and not when the login began, so it reports the balance as
    // it stands after the login reply. No handlers are given, so the outcome is not acted on.
    Post("upload_balance.php", BalanceForm(), {}, {});
}

void NetModule::WithDrawBalance(const Decimal& Balance, PayType Type, RedeemType Redeem,
                                const std::string& Email) {
    if (!Util::NetAvailable()) return;
    if (!m_IsLogin) {
        // Copies the arguments, since the references may no longer be valid when the login reply
        // arrives.
        Login([this, Balance, Type, Redeem, Email] { WithDrawBalance(Balance, Type, Redeem, Email); });
        return;
    }
    // Each call that gets this far makes a new request id, so two presses are two cash-outs, while
    // a resend of one request is not.
    Post(
        "balance.php", WithDrawForm(Balance, Type, Redeem, Email, NewRequestId()),
        [this, Balance, Redeem](const std::string& reply) { OnWithDrawReply(reply, Balance, Redeem); },
        [](const std::string& error) {
            engine::Log::Debug(kTag, "NetError-DrawalBalance : " + error);
            // Same shape as in OnWithDrawReply, an int followed by a std::string, so one listener
            // can read both. State 1 tells it that the request failed.
            EventManager::Instance().TriggerEvent(EventName::NET_DRAWALBALANCE_STATE,
                                                  std::vector<std::any>{1, std::string(FailedMessage)});
        });
}

void NetModule::OnWithDrawReply(const std::string& reply, const Decimal& Balance, RedeemType Redeem) {
    engine::Log::Debug(kTag, "NetMoudle-DrawalBalance-" + reply);
    nlohmann::json j = nlohmann::json::parse(reply, nullptr, false);
    if (!j.is_object() || !j.contains("state")) return;
    int32_t state = 0;
    const nlohmann::json& s = j["state"];
    if (s.is_number_integer()) {
        state = s.get<int32_t>();
    } else if (s.is_string()) {
        try {
            size_t used = 0;
            const std::string text = s.get<std::string>();
            state = std::stoi(text, &used);
            // The whole text must be a number. Without this "0 ok" would be read as 0 and lower
            // the balance, as stoi stops at the first character it cannot use.
            if (used != text.size()) return;
        } catch (...) {
            return;
        }
    } else {
        return;
    }
    // State 0 means accepted. The amount deducted is the one captured with the request, and it is
    // taken off before the state event goes out, so listeners already see the lower balance.
    if (state == 0 && Redeem == RedeemType::Permanent) {
        PlayerDataModule::Instance().UpdateBalance(Balance.Negate());
        EventManager::Instance().TriggerEvent(EventName::UI_EVENT_CASH_UPDATE);
    }
    // A reply without a message publishes an empty one.
    std::string msg;
    if (auto it = j.find("msg"); it != j.end() && it->is_string()) msg = it->get<std::string>();
    EventManager::Instance().TriggerEvent(EventName::NET_DRAWALBALANCE_STATE,
                                          std::vector<std::any>{state, msg});
}

}  // namespace ws
