#pragma once
// An HTTP request to build and send:
//
//   engine::HttpRequest req = engine::HttpRequest::PostForm(url, fields);
//   req.SetTimeout(10);
//   engine::HttpResponse r = co_await req.Send();   // inside a routine
//   if (r.IsNetworkError) ... else if (r.IsHttpError) ... else use r.Text();
//
// HTTPS peers are always verified against the system certificate store; only http and https are
// allowed, for the address and for redirects, and an https request is never redirected to plain http.
// A header name or value holding CR, LF or NUL (or a name holding ":") is refused: the request then
// fails without being sent. The log shows a request's scheme, host and path only, never its query,
// body or headers, which may carry secrets.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "engine/net/HttpOperation.h"

namespace engine {

using FormFields = OrderedMap<std::string, std::string>;

class HttpRequest {
public:
    static HttpRequest Get(std::string url);
    // An application/x-www-form-urlencoded POST of `fields`, in their order.
    static HttpRequest PostForm(std::string url, const FormFields& fields);

    // Adds a request header (a later one with the same name is sent as well).
    void SetHeader(const std::string& name, const std::string& value);
    // Limits every request has unless it sets its own: a stalled server must never hold a request open
    // for ever.
    static constexpr double kDefaultConnectTimeout = 10;
    static constexpr double kDefaultTimeout = 30;

    // Seconds allowed to connect, and for the whole request; 0 or less goes back to the default.
    void SetConnectTimeout(double seconds) {
        m_ConnectTimeout = seconds > 0 ? seconds : kDefaultConnectTimeout;
    }
    void SetTimeout(double seconds) { m_Timeout = seconds > 0 ? seconds : kDefaultTimeout; }
    // Verifies HTTPS peers against the certificates in this PEM file instead of the system store (a
    // studio's own server); empty goes back to the system store.
    void SetCaFile(std::string path) { m_CaFile = std::move(path); }

    // Hands the request to the HttpClient; the request object may go away afterwards. Sending the same
    // request again starts another transfer.
    HttpOperation Send() const;

    const std::string& Method() const { return m_Method; }
    const std::string& Url() const { return m_Url; }
    const std::string& Body() const { return m_Body; }
    const std::vector<std::pair<std::string, std::string>>& Headers() const { return m_Headers; }
    double ConnectTimeout() const { return m_ConnectTimeout; }
    double Timeout() const { return m_Timeout; }
    const std::string& CaFile() const { return m_CaFile; }

    // "a=1&b=x+y": names and values escaped as HTML forms do.
    static std::string EncodeForm(const FormFields& fields);
    // Keeps ASCII letters, digits and "*-._", turns space into "+", writes every other byte as %XX.
    static std::string EscapeFormComponent(const std::string& text);

private:
    HttpRequest(std::string method, std::string url) : m_Method(std::move(method)), m_Url(std::move(url)) {}
    std::string m_Method;
    std::string m_Url;
    std::string m_Body;
    std::vector<std::pair<std::string, std::string>> m_Headers;
    double m_ConnectTimeout = kDefaultConnectTimeout;
    double m_Timeout = kDefaultTimeout;
    std::string m_CaFile;
};

}  // namespace engine
