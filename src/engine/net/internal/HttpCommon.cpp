/*
 * Checks headers before a transfer starts and completes operations when it ends. Finish moves an
 * operation's shared state to done exactly once, and OnCompleted either queues a callback for that
 * moment or runs it at once if it has passed. Abort goes through the single client instance, which
 * finds the transfer by the address of that state.
 */
#include "engine/net/internal/HttpCommon.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"

namespace engine {
namespace http {
namespace {
// The explicit length 3 keeps the NUL in the search set; without it the text would end before it.
bool HasLineBreakOrNul(const std::string& s) {
    return s.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}
}  // namespace

std::string HeaderProblem(const std::string& name, const std::string& value) {
    if (name.empty()) return "a header without a name";
    if (HasLineBreakOrNul(name) || name.find(':') != std::string::npos)
        return "a header name holding CR, LF, NUL or \":\"";
    if (HasLineBreakOrNul(value)) return "header " + name + " holding CR, LF or NUL";
    return {};
}

HttpResponse NetworkError(std::string why) {
    HttpResponse r;
    r.IsNetworkError = true;
    r.Error = std::move(why);
    return r;
}

void Finish(const std::shared_ptr<detail::HttpState>& state, HttpResponse response) {
    if (state->done) return;
    state->response = std::move(response);
    // Set before the callbacks run, so one that calls OnCompleted is answered at once instead of
    // joining a list already taken, and one that calls Abort does nothing.
    state->done = true;
    auto callbacks = std::move(state->callbacks);
    state->callbacks.clear();
    for (auto& cb : callbacks) {
        try {
            cb(state->response);
        } catch (const std::exception& e) {
            Log::Error("http", std::string("a completion callback threw: ") + e.what());
        } catch (...) {
            Log::Error("http", "a completion callback threw");
        }
    }
}
}  // namespace http

void HttpOperation::OnCompleted(std::function<void(const HttpResponse&)> callback) {
    if (!callback) return;
    if (m_State->done) {
        callback(m_State->response);
        return;
    }
    m_State->callbacks.push_back(std::move(callback));
}

void HttpOperation::Abort() {
    if (!m_State->done) HttpClient::Instance().Abort(m_State.get());
}

HttpClient& HttpClient::Instance() {
    static HttpClient client;
    return client;
}
}  // namespace engine
