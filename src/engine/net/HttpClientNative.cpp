/*
 * Carries out HTTP requests as libcurl easy handles on one multi handle and reports each result
 * through Finish on the shared HttpState. Start configures and registers a transfer, or queues an
 * early failure; Poll drives the network, gathers the results and hands them out once its
 * bookkeeping is done. Abort and CancelAll take requests out of the same two containers and finish
 * them with a network error. libcurl is opened by the first request that needs it and can be
 * opened again after Shutdown.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/internal/HttpCommon.h"
#include "engine/platform/AppLifecycle.h"

namespace engine {
namespace {
using http::Finish;
using http::HeaderProblem;
using http::kMaxBody;
using http::NetworkError;

constexpr const char* kCaBundle = "/etc/ssl/certs/ca-certificates.crt";
constexpr long kMaxRedirects = 10;

bool g_CurlReady = false;

// A failed start leaves the flag unset, so the next request tries again.
bool EnsureCurl() {
    if (g_CurlReady) return true;
    CURLcode rc = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (rc != CURLE_OK) {
        Log::Error("http", std::string("libcurl did not start: ") + curl_easy_strerror(rc));
        return false;
    }
    g_CurlReady = true;
    return true;
}

// Rounds to the nearest millisecond: 1.5 gives 1500 and 0.0004 gives 0. libcurl takes 0 as no
// limit for the whole transfer, but as its own default limit for connecting.
long Millis(double seconds) {
    return seconds > 0 ? long(seconds * 1000.0 + 0.5) : 0L;
}

// Only `s` is lowered, so `prefix` must be given in lower case. The cast is needed because tolower
// is undefined for negative char values.
bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

// Owns the easy handle and the header list, but has no destructor for them: FreeTransfer must run
// before a Transfer is dropped, or both leak.
struct Transfer {
    std::shared_ptr<detail::HttpState> state;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::vector<uint8_t> body;
    // Lets Poll name the size limit instead of libcurl's general write error.
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
    std::string method;
    std::string url;  // as it may be logged
};

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    // Keyed by easy handle because that is what libcurl's completion messages carry. The
    // unique_ptr keeps each Transfer at a fixed address when the map rehashes, which matters
    // because libcurl holds pointers into it.
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;
    // Failed before starting; completed on the next Poll so callers always see an asynchronous result.
    std::vector<std::pair<std::shared_ptr<detail::HttpState>, std::string>> failedEarly;
    bool polling = false;
};

namespace {
// libcurl calls this from curl_multi_perform, possibly many times per response. The check comes
// before the append, so the body never grows past kMaxBody, while exactly kMaxBody bytes still
// pass.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->body.size() + n > kMaxBody) {
        t->tooLarge = true;
        return 0;  // makes libcurl stop with a write error
    }
    t->body.insert(t->body.end(), data, data + n);
    return n;
}

// The easy handle leaves the multi handle before its cleanup, as libcurl requires, and the header
// list goes last because the easy handle refers to it. Nulling both pointers makes a second call
// harmless.
void FreeTransfer(CURLM* multi, Transfer& t) {
    if (t.easy) {
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }
    curl_slist_free_all(t.headers);
    t.headers = nullptr;
}
}  // namespace

HttpClient::HttpClient() : m_Impl(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() {
    // At process exit the callbacks' owners may be gone already: free the transfers without them.
    for (auto& [easy, t] : m_Impl->transfers) FreeTransfer(m_Impl->multi, *t);
    m_Impl->transfers.clear();
    if (m_Impl->multi) curl_multi_cleanup(m_Impl->multi);
}

HttpOperation HttpClient::Start(const HttpRequest& request) {
    auto state = std::make_shared<detail::HttpState>();
    HttpOperation op(state);
    auto failEarly = [&](std::string why) {
        Log::Warning("http", request.Method() + " " + LoggableUrl(request.Url()) + " not sent: " + why);
        m_Impl->failedEarly.emplace_back(state, std::move(why));
        return op;
    };
    if (request.Url().empty()) return failEarly("empty address");
    // Headers are checked before any handle exists, so a refused one leaves nothing to free.
    for (const auto& [name, value] : request.Headers()) {
        std::string problem = HeaderProblem(name, value);
        if (!problem.empty()) return failEarly("refused " + problem);
    }
    if (!EnsureCurl()) return failEarly("libcurl unavailable");
    // Created on first use, and again after Shutdown; all later requests share it.
    if (!m_Impl->multi && !(m_Impl->multi = curl_multi_init())) return failEarly("no libcurl multi handle");

    auto t = std::make_unique<Transfer>();
    t->state = state;
    t->method = request.Method();
    t->url = LoggableUrl(request.Url());
    t->easy = curl_easy_init();
    if (!t->easy) return failEarly("no libcurl handle");
    CURL* e = t->easy;
    // libcurl copies string options, so the request need not outlive this call.
    curl_easy_setopt(e, CURLOPT_URL, request.Url().c_str());
    // Keeps out the other schemes libcurl may support, such as file.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, RedirectProtocols(request.Url()));
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.CaFile().empty()) {
        // Only the named certificates: the system folder must not widen the trust.
        curl_easy_setopt(e, CURLOPT_CAINFO, request.CaFile().c_str());
        curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
    } else if (::access(kCaBundle, R_OK) == 0)
        curl_easy_setopt(e, CURLOPT_CAINFO, kCaBundle);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM from name look-ups in a game process
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Wordseek");
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Millis(request.ConnectTimeout()));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Millis(request.Timeout()));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    // The pointer stays good after `t` moves into the map, since only ownership moves and not the
    // Transfer itself.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (request.Method() == "POST") {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The size must be set before the body: COPYPOSTFIELDS then copies that many bytes, where
        // it would otherwise stop at the first zero byte.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.Body().size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.Body().c_str());
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    for (const auto& [name, value] : request.Headers())
        t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
    // A form body goes out at once rather than after a "100 continue" round trip.
    t->headers = curl_slist_append(t->headers, "Expect:");
    // libcurl does not copy this list, so it stays in the Transfer until the easy handle is gone.
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

    CURLMcode mc = curl_multi_add_handle(m_Impl->multi, e);
    if (mc != CURLM_OK) {
        // The transfer is not in the map yet, so its handle and headers have to be released here.
        FreeTransfer(m_Impl->multi, *t);
        return failEarly(curl_multi_strerror(mc));
    }
    m_Impl->transfers.emplace(e, std::move(t));
    return op;
}

void HttpClient::Poll() {
    if (m_Impl->polling) return;  // a completion callback polling again would re-enter libcurl
    m_Impl->polling = true;
    // Moved to a local because a callback may start another bad request, which appends to
    // failedEarly; that one waits for the next Poll.
    auto early = std::move(m_Impl->failedEarly);
    m_Impl->failedEarly.clear();
    for (auto& [state, why] : early) Finish(state, NetworkError(why));

    if (m_Impl->multi && !m_Impl->transfers.empty()) {
        int running = 0;
        curl_multi_perform(m_Impl->multi, &running);
        int left = 0;
        // Collect first, complete after: callbacks may start or abort requests.
        std::vector<std::pair<std::shared_ptr<detail::HttpState>, HttpResponse>> done;
        while (CURLMsg* msg = curl_multi_info_read(m_Impl->multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = m_Impl->transfers.find(msg->easy_handle);
            if (it == m_Impl->transfers.end()) continue;
            Transfer& t = *it->second;
            // Read now, because `msg` is no longer valid once its easy handle is removed from the
            // multi handle.
            CURLcode rc = msg->data.result;
            HttpResponse r;
            // Asked for on failures too; the code stays 0 when no response arrived.
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.StatusCode);
            if (rc != CURLE_OK) {
                r.IsNetworkError = true;
                // The most specific text wins: the size limit, then libcurl's detailed message,
                // then the general text for the code.
                r.Error = t.tooLarge ? "response larger than " + std::to_string(kMaxBody) + " bytes"
                                     : (t.error[0] ? t.error : curl_easy_strerror(rc));
                Log::Warning("http", t.method + " " + t.url + " failed: " + r.Error);
            } else {
                // The body is kept for error statuses as well: a 404 sets IsHttpError and "HTTP
                // 404", and its page still reaches the caller.
                r.Body = std::move(t.body);
                if (r.StatusCode >= 400) {
                    r.IsHttpError = true;
                    r.Error = "HTTP " + std::to_string(r.StatusCode);
                    Log::Warning("http", t.method + " " + t.url + " answered " + r.Error);
                }
            }
            // The state is copied and the response moved out first, since `t` and `it` are dead
            // after the erase.
            done.emplace_back(t.state, std::move(r));
            FreeTransfer(m_Impl->multi, t);
            m_Impl->transfers.erase(it);
        }
        for (auto& [state, r] : done) Finish(state, std::move(r));
    }
    m_Impl->polling = false;
}

// Looks for the request by the address of its state, first among the running transfers, then among
// the early failures. A request that has completed, or that Poll has already collected, matches
// nothing and is left alone.
void HttpClient::Abort(const void* state) {
    for (auto it = m_Impl->transfers.begin(); it != m_Impl->transfers.end(); ++it) {
        if (it->second->state.get() != state) continue;
        // This copy keeps the state alive past the erase. The entry is gone before Finish runs, so
        // a callback finds the containers consistent.
        auto s = it->second->state;
        FreeTransfer(m_Impl->multi, *it->second);
        m_Impl->transfers.erase(it);
        Finish(s, NetworkError("aborted"));
        return;
    }
    for (auto it = m_Impl->failedEarly.begin(); it != m_Impl->failedEarly.end(); ++it) {
        if (it->first.get() != state) continue;
        auto s = it->first;
        m_Impl->failedEarly.erase(it);
        Finish(s, NetworkError("aborted"));
        return;
    }
}

// Both containers are emptied before the first Finish, so a request started by a callback is not
// swept up with the cancelled ones.
void HttpClient::CancelAll() {
    std::vector<std::shared_ptr<detail::HttpState>> cancelled;
    for (auto& [easy, t] : m_Impl->transfers) {
        cancelled.push_back(t->state);
        FreeTransfer(m_Impl->multi, *t);
    }
    m_Impl->transfers.clear();
    for (auto& [state, why] : m_Impl->failedEarly) cancelled.push_back(state);
    m_Impl->failedEarly.clear();
    if (!cancelled.empty())
        Log::Info("http", "cancelled " + std::to_string(cancelled.size()) + " request(s)");
    HttpResponse why = NetworkError("cancelled");
    why.IsCancelled = true;
    for (auto& s : cancelled) Finish(s, why);
}

// Early failures count too, since their completion is still owed.
size_t HttpClient::InFlight() const {
    return m_Impl->transfers.size() + m_Impl->failedEarly.size();
}

void HttpClient::InstallFrameHook(Engine& engine) {
    engine.Services().net = [] { HttpClient::Instance().Poll(); };
    // Static so that a repeated call replaces the earlier quit listener instead of adding a second
    // one.
    static int quitListener = 0;
    AppLifecycle::RemoveListener(quitListener);
    quitListener = AppLifecycle::AddQuitListener([] { HttpClient::Instance().CancelAll(); });
}

// The order matters: transfers first, then the multi handle they belong to, then libcurl's global
// state. Nulling `multi` and clearing the flag let a later Start open everything again.
void HttpClient::Shutdown() {
    HttpClient& c = Instance();
    c.CancelAll();
    if (c.m_Impl->multi) {
        curl_multi_cleanup(c.m_Impl->multi);
        c.m_Impl->multi = nullptr;
    }
    if (g_CurlReady) {
        curl_global_cleanup();
        g_CurlReady = false;
    }
}

// Builds the text from parsed parts instead of cutting the string, so a part that is not asked for
// cannot slip in. With port 8080, path /a and query b=1, the result ends in ":8080/a".
std::string HttpClient::LoggableUrl(const std::string& url) {
    const std::string unparsable = "(unparsable address)";
    CURLU* u = curl_url();
    if (!u) return unparsable;
    std::string out;
    // The flag lets schemes libcurl cannot transfer parse as well, so a request refused for its
    // scheme can still be logged by address.
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
        auto part = [&](CURLUPart which) {
            char* text = nullptr;
            std::string value;
            // A part the address lacks returns an error and stays empty, which is how a missing
            // port is told apart below.
            if (curl_url_get(u, which, &text, 0) == CURLUE_OK && text) value = text;
            curl_free(text);
            return value;
        };
        std::string scheme = part(CURLUPART_SCHEME), host = part(CURLUPART_HOST), port = part(CURLUPART_PORT);
        out = scheme + "://" + host + (port.empty() ? "" : ":" + port) + part(CURLUPART_PATH);
    } else {
        out = unparsable;
    }
    curl_url_cleanup(u);
    return out;
}

// The scheme is compared without regard to case, so "HTTPS:" also keeps redirects on https; any
// other address may be redirected to either protocol.
const char* HttpClient::RedirectProtocols(const std::string& url) {
    return StartsWithNoCase(url, "https:") ? "https" : "http,https";
}

}  // namespace engine
