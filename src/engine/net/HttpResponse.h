#pragma once
// The outcome of one HTTP request, as the game sees it.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct HttpResponse {
    // The server's status code; 0 when no response arrived.
    long StatusCode = 0;
    // No usable response: refused connection, DNS failure, time-out, TLS failure, cancelled.
    bool IsNetworkError = false;
    // A response arrived with status 400 or above.
    bool IsHttpError = false;
    // The client shut down with the request in flight (also a network error): sending it again is
    // pointless, nothing will carry it.
    bool IsCancelled = false;
    std::vector<uint8_t> Body;
    // Why it failed (network errors and HTTP errors); empty on success.
    std::string Error;

    bool Succeeded() const { return !IsNetworkError && !IsHttpError; }
    // The body as text (bytes unchanged).
    std::string Text() const { return std::string(Body.begin(), Body.end()); }
};

}  // namespace engine
