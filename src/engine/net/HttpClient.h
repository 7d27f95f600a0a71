#pragma once
// Runs every HTTP transfer on one libcurl multi handle, without threads: Poll, called once a frame on
// the main thread, moves the transfers on and completes the finished ones there.
//
// Thread safety: main thread only.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/net/HttpOperation.h"

namespace engine {

class Engine;
class HttpRequest;

class HttpClient {
public:
    static HttpClient& Instance();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a transfer (HttpRequest::Send calls this).
    HttpOperation Start(const HttpRequest& request);
    // Moves every transfer on without blocking and completes the finished ones. Main thread.
    void Poll();
    // Completes every transfer in flight as a cancelled network error.
    void CancelAll();
    // Transfers started and not yet completed.
    size_t InFlight() const;

    // Makes `engine` poll the client in its net stage, and cancels the transfers when the app quits
    // through Platform::Quit.
    static void InstallFrameHook(Engine& engine);
    // Cancels everything and frees libcurl; the app calls it on the way out. A later Start re-opens.
    static void Shutdown();

    // `url` as it may appear in the log: scheme, host, port and path, without user, password, query or
    // fragment. "(unparsable address)" when it is not an address at all.
    static std::string LoggableUrl(const std::string& url);
    // The protocols a redirect of a request to `url` may go to: https only from https.
    static const char* RedirectProtocols(const std::string& url);

private:
    friend class HttpOperation;
    HttpClient();
    struct Impl;
    void Abort(const void* state);
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace engine
