#pragma once
// A request in flight. It completes inside HttpClient::Poll on the main thread, so a routine can
// `co_await` it (co_await returns the HttpResponse) or poll IsDone(). Copies share one state.
#include <functional>
#include <memory>
#include <vector>

#include "engine/net/HttpResponse.h"

namespace engine {

namespace detail {
// Shared by the operation's copies and the client's transfer.
struct HttpState {
    bool done = false;
    HttpResponse response;
    std::vector<std::function<void(const HttpResponse&)>> callbacks;
};
}  // namespace detail

class HttpOperation {
public:
    using State = detail::HttpState;
    HttpOperation() : m_State(std::make_shared<State>()) {}

    bool IsDone() const { return m_State->done; }
    // The response; empty until done.
    const HttpResponse& Result() const { return m_State->response; }
    // Runs `callback` on the main thread when the request completes (at once if it already has).
    void OnCompleted(std::function<void(const HttpResponse&)> callback);
    // Cancels the request; it completes at once as a network error. Nothing happens once done.
    void Abort();

private:
    friend class HttpClient;
    explicit HttpOperation(std::shared_ptr<State> s) : m_State(std::move(s)) {}
    std::shared_ptr<State> m_State;
};

}  // namespace engine
