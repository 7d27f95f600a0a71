#pragma once
// One request to the game server: a form POST (or a GET without a form) that is sent again after a
// failure until its retries are used up, then reports the last failed body to the error callback.
//
//   auto req = WebRequest::Create(url, form, onReply, onError);
//   req->SetErrorReSendNum(1);
//   req->Start();
//
// A started request keeps itself alive until it ends, so the caller may drop its pointer. Plain
// http:// is refused for anything but loopback addresses: e-mail addresses and payouts travel only
// over HTTPS, verified against the system store or the PEM file of the "server_ca_file" setting.
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/HttpOperation.h"
#include "engine/net/HttpRequest.h"

namespace ws {

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    using Callback = std::function<void(const std::string&)>;

    // A POST of `WwwForm`, or a GET when it is empty (std::nullopt).
    static std::shared_ptr<WebRequest> Create(std::string Url, std::optional<engine::FormFields> WwwForm,
                                              Callback SucCallBack, Callback ErrCallBack);

    void SetErrorReSendNum(int Num) { m_MaxErrorNum = Num; }
    // Starts the request, aborting the one in flight first; a restart keeps the failure count.
    void Start();
    // Aborts the request in flight; no callback runs for it.
    void Stop();

    int CurErrorNum() const { return m_CurErrorNum; }
    bool IsRunning() const { return m_Running; }

    // True for https:// addresses and for http:// ones whose host is a loopback address.
    static bool IsAllowedAddress(const std::string& url);

private:
    WebRequest() = default;
    void Finished(const engine::HttpResponse& response, unsigned generation);

    int m_MaxErrorNum = 1;
    int m_CurErrorNum = 0;
    std::string m_Url;
    std::optional<engine::FormFields> m_WwwForm;
    Callback m_SucCallBack;
    Callback m_ErrCallBack;
    engine::HttpOperation webRequest;
    // Tells a stale completion (of an aborted send) from the live one.
    unsigned m_Generation = 0;
    bool m_Running = false;
    // Held while a send is in flight, so the request outlives its creator's pointer.
    std::shared_ptr<WebRequest> m_Self;
};

}  // namespace ws
