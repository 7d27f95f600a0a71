// The browser build's transfers go through the browser's fetch (Emscripten's fetch API). Its
// callbacks only mark a transfer finished; Poll completes it on the next frame, as on the desktop.
// The browser decides certificates, redirects and compression itself; the page's origin rules apply.
#include <emscripten/fetch.h>

#include <cctype>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/internal/HttpCommon.h"
#include "engine/platform/AppLifecycle.h"

namespace engine {
namespace {
using http::Finish;
using http::HeaderProblem;
using http::kMaxBody;
using http::NetworkError;

}  // namespace

// Owns what the running fetch points into: the body, the header strings and, as user data, this
// object itself. Being held by unique_ptr, it keeps its address when the list of transfers
// changes. `url` is the shortened form for the log, not the address fetched.
struct WebTransfer {
    std::shared_ptr<detail::HttpState> state;
    emscripten_fetch_t* fetch = nullptr;
    std::string method, url, body;
    std::vector<std::string> headerStore;
    std::vector<const char*> headers;
    bool finished = false;  // set by the browser's callback, read by Poll
};

// `failedEarly` holds requests that never started, each with its reason, until Poll, Abort or
// CancelAll completes them.
struct HttpClient::Impl {
    std::vector<std::unique_ptr<WebTransfer>> transfers;
    std::vector<std::pair<std::shared_ptr<detail::HttpState>, std::string>> failedEarly;
    bool polling = false;
};

namespace {
// Serves success and failure alike; ResponseOf tells them apart later by the fetch's status.
void OnFetchDone(emscripten_fetch_t* fetch) {
    static_cast<WebTransfer*>(fetch->userData)->finished = true;
}

// Must run before Close, because the body is copied out of memory the fetch owns. Status 0 becomes
// a network error; a body over kMaxBody does too, but keeps the server's status code; 400 or above
// is an HTTP error that keeps its body.
HttpResponse ResponseOf(WebTransfer& t) {
    emscripten_fetch_t* f = t.fetch;
    HttpResponse r;
    r.StatusCode = f->status;
    if (f->status == 0) {
        r.IsNetworkError = true;
        r.Error = f->statusText[0] ? f->statusText : "no response";
        Log::Warning("http", t.method + " " + t.url + " failed: " + r.Error);
        return r;
    }
    if (f->numBytes > kMaxBody) {
        r.IsNetworkError = true;
        r.Error = "response larger than " + std::to_string(kMaxBody) + " bytes";
        return r;
    }
    r.Body.assign(reinterpret_cast<const uint8_t*>(f->data),
                  reinterpret_cast<const uint8_t*>(f->data) + f->numBytes);
    if (r.StatusCode >= 400) {
        r.IsHttpError = true;
        r.Error = "HTTP " + std::to_string(r.StatusCode);
        Log::Warning("http", t.method + " " + t.url + " answered " + r.Error);
    }
    return r;
}

void Close(WebTransfer& t) {
    if (t.fetch) emscripten_fetch_close(t.fetch);  // also cancels one still running
    t.fetch = nullptr;
}
}  // namespace

HttpClient::HttpClient() : m_Impl(std::make_unique<Impl>()) {}

// Releases the fetches without completing their operations; CancelAll is what completes them.
HttpClient::~HttpClient() {
    for (auto& t : m_Impl->transfers) Close(*t);
}

// A request that cannot start still yields an operation: it is queued with its reason and
// completed later, so the caller handles it like any other failure.
HttpOperation HttpClient::Start(const HttpRequest& request) {
    auto state = std::make_shared<detail::HttpState>();
    HttpOperation op(state);
    auto failEarly = [&](std::string why) {
        Log::Warning("http", request.Method() + " " + LoggableUrl(request.Url()) + " not sent: " + why);
        m_Impl->failedEarly.emplace_back(state, std::move(why));
        return op;
    };
    if (request.Url().empty()) return failEarly("empty address");
    for (const auto& [name, value] : request.Headers()) {
        std::string problem = HeaderProblem(name, value);
        if (!problem.empty()) return failEarly("refused " + problem);
    }
    auto t = std::make_unique<WebTransfer>();
    t->state = state;
    // Any method other than POST goes out as GET, without a body.
    t->method = request.Method() == "POST" ? "POST" : "GET";
    t->url = LoggableUrl(request.Url());
    t->body = request.Body();
    for (const auto& [name, value] : request.Headers()) {
        t->headerStore.push_back(name);
        t->headerStore.push_back(value);
    }
    // Pointers are taken only once headerStore is complete, since a later push_back could move the
    // strings. Names and values alternate and a null ends the array, so one header gives three
    // entries.
    for (const std::string& s : t->headerStore) t->headers.push_back(s.c_str());
    t->headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, t->method.c_str(), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = (unsigned long)(request.Timeout() * 1000);
    attr.requestHeaders = t->headers.data();
    if (t->method == "POST") {
        attr.requestData = t->body.data();
        attr.requestDataSize = t->body.size();
    }
    // The callback writes through this raw pointer, so a transfer has to be closed before it is
    // destroyed.
    attr.userData = t.get();
    attr.onsuccess = OnFetchDone;
    attr.onerror = OnFetchDone;
    t->fetch = emscripten_fetch(&attr, request.Url().c_str());
    if (!t->fetch) return failEarly("the browser refused the request");
    m_Impl->transfers.push_back(std::move(t));
    return op;
}

void HttpClient::Poll() {
    // A callback run below may call Poll again, and that inner call ends here. Finish catches what
    // callbacks throw, so the flag is still cleared at the end.
    if (m_Impl->polling) return;
    m_Impl->polling = true;
    // Taken out first: a callback may start another request that fails early, which then waits in
    // the emptied list for the next Poll.
    auto early = std::move(m_Impl->failedEarly);
    m_Impl->failedEarly.clear();
    for (auto& [state, why] : early) Finish(state, NetworkError(why));
    // Collect first, complete after: callbacks may start or abort requests.
    std::vector<std::pair<std::shared_ptr<detail::HttpState>, HttpResponse>> done;
    auto& list = m_Impl->transfers;
    for (auto it = list.begin(); it != list.end();) {
        if (!(*it)->finished) {
            ++it;
            continue;
        }
        done.emplace_back((*it)->state, ResponseOf(**it));
        Close(**it);
        it = list.erase(it);
    }
    for (auto& [state, r] : done) Finish(state, std::move(r));
    m_Impl->polling = false;
}

void HttpClient::Abort(const void* state) {
    auto& list = m_Impl->transfers;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->state.get() != state) continue;
        // Keeps the state alive past the erase. The search ends with this match, because the
        // iterator is no longer valid and callbacks may change the list.
        auto s = (*it)->state;
        Close(**it);
        list.erase(it);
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

// Both lists are emptied before the first callback runs, so callbacks may start or abort requests
// without disturbing a loop over them. IsCancelled sets these results apart from those of Abort.
void HttpClient::CancelAll() {
    std::vector<std::shared_ptr<detail::HttpState>> cancelled;
    for (auto& t : m_Impl->transfers) {
        cancelled.push_back(t->state);
        Close(*t);
    }
    m_Impl->transfers.clear();
    for (auto& [state, why] : m_Impl->failedEarly) cancelled.push_back(state);
    m_Impl->failedEarly.clear();
    HttpResponse why = NetworkError("cancelled");
    why.IsCancelled = true;
    for (auto& s : cancelled) Finish(s, why);
}

size_t HttpClient::InFlight() const {
    return m_Impl->transfers.size() + m_Impl->failedEarly.size();
}

void HttpClient::InstallFrameHook(Engine& engine) {
    engine.Services().net = [] { HttpClient::Instance().Poll(); };
    // Kept between calls, so installing again replaces the earlier listener. Listener ids start at
    // 1, so the first removal, of 0, matches nothing.
    static int quitListener = 0;
    AppLifecycle::RemoveListener(quitListener);
    quitListener = AppLifecycle::AddQuitListener([] { HttpClient::Instance().CancelAll(); });
}

void HttpClient::Shutdown() {
    Instance().CancelAll();
}

std::string HttpClient::LoggableUrl(const std::string& url) {
    size_t scheme = url.find("://");
    if (scheme == std::string::npos || scheme == 0) return "(unparsable address)";
    size_t start = scheme + 3;
    size_t end = url.find_first_of("?#", start);
    std::string rest = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    size_t slash = rest.find('/');
    std::string authority = rest.substr(0, slash);
    size_t at = authority.rfind('@');
    if (at != std::string::npos) authority = authority.substr(at + 1);
    std::string path = slash == std::string::npos ? "/" : rest.substr(slash);
    std::string s = url.substr(0, scheme);
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s + "://" + authority + path;
}

// Looks only at the characters that set the two schemes apart: "https:" has "s" and ":" at indexes
// 4 and 5, while "http:" has its colon at 4. The length test comes first so those indexes exist.
const char* HttpClient::RedirectProtocols(const std::string& url) {
    return url.size() >= 6 && std::tolower(static_cast<unsigned char>(url[0])) == 'h' &&
                   std::tolower(static_cast<unsigned char>(url[4])) == 's' && url[5] == ':'
               ? "https"
               : "http,https";
}

}  // namespace engine
