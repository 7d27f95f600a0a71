/*
 * Sends one HTTP request and resends it after failures until its count runs out. Start checks the
 * address, takes a new generation number and makes the object own itself; Finished receives the
 * completion and either calls Start again or hands the body to a callback. Stop moves the
 * generation on, so a late completion no longer matches. A body reaches a callback only when it is
 * non-empty valid UTF-8, so a request can also end with no callback at all.
 */
#include "cash/WebRequest.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "player/AppSettings.h"

namespace ws {
namespace {
constexpr const char* kTag = "WebRequest";

std::string Lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for the negative values
    // that bytes above 0x7F give where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Valid UTF-8 (no overlongs, no surrogates); a body that is not is treated as no text.
bool IsUtf8(const std::string& s) {
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length, and 0 marks a byte that cannot start
        // one. For C3 A9 the length is 2, the lead leaves 0x03, and the loop below yields (0x03 <<
        // 6) | 0x29 = 0xE9.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > n) return false;
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (size_t k = 1; k < len; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d >> 6) != 2) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) ||
            (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}
}  // namespace

std::shared_ptr<WebRequest> WebRequest::Create(std::string Url, std::optional<engine::FormFields> WwwForm,
                                               Callback SucCallBack, Callback ErrCallBack) {
    std::shared_ptr<WebRequest> r(new WebRequest());
    r->m_Url = std::move(Url);
    r->m_WwwForm = std::move(WwwForm);
    r->m_SucCallBack = std::move(SucCallBack);
    r->m_ErrCallBack = std::move(ErrCallBack);
    return r;
}

bool WebRequest::IsAllowedAddress(const std::string& url) {
    const size_t sep = url.find("://");
    if (sep == std::string::npos) return false;
    const std::string scheme = Lower(url.substr(0, sep));
    if (scheme == "https") return true;
    if (scheme != "http") return false;
    std::string authority = url.substr(sep + 3, url.find_first_of("/?#", sep + 3) - (sep + 3));
    // Text before the last '@' is user info, not the host, so a loopback name placed there does
    // not count.
    if (size_t at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    std::string host;
    if (!authority.empty() && authority[0] == '[') {
        size_t close = authority.find(']');
        if (close == std::string::npos) return false;
        host = authority.substr(1, close - 1);
        return host == "::1";
    }
    host = Lower(authority.substr(0, authority.find(':')));
    if (host == "localhost") return true;
    // 127.0.0.0/8 written as four decimal parts.
    int parts = 0, value = -1;
    for (char c : host + ".") {
        if (c == '.') {
            if (value < 0 || value > 255) return false;
            if (parts == 0 && value != 127) return false;
            ++parts;
            value = -1;
        } else if (c >= '0' && c <= '9') {
            value = (value < 0 ? 0 : value * 10) + (c - '0');
            if (value > 255) return false;
        } else {
            return false;
        }
    }
    return parts == 4;
}

void WebRequest::Start() {
    Stop();
    if (!IsAllowedAddress(m_Url)) {
        engine::Log::Warning(kTag, "refused " + engine::HttpClient::LoggableUrl(m_Url) +
                                       ": plain http is allowed only on loopback");
        return;
    }
    engine::HttpRequest req =
        m_WwwForm ? engine::HttpRequest::PostForm(m_Url, *m_WwwForm) : engine::HttpRequest::Get(m_Url);
    req.SetCaFile(AppSettings::Get("server_ca_file"));
    const unsigned generation = ++m_Generation;
    // Set before the handler is attached, since Finished drops a completion that finds m_Running
    // false. The handler captures a bare this, which m_Self keeps valid.
    m_Running = true;
    m_Self = shared_from_this();
    webRequest = req.Send();
    webRequest.OnCompleted([this, generation](const engine::HttpResponse& r) { Finished(r, generation); });
}

void WebRequest::Stop() {
    if (!m_Running) return;
    m_Running = false;
    ++m_Generation;  // the aborted send's completion is ignored
    engine::HttpOperation op = webRequest;
    op.Abort();
    // This may release the last reference and destroy the object, so no member may be touched
    // after it.
    m_Self.reset();
}

void WebRequest::Finished(const engine::HttpResponse& response, unsigned generation) {
    if (generation != m_Generation || !m_Running) return;
    // Keeps this object alive to the end of the call, whatever the callbacks do.
    std::shared_ptr<WebRequest> self = std::move(m_Self);
    m_Running = false;
    if (!response.Succeeded()) {
        ++m_CurErrorNum;
        // At shutdown the client cancels what is in flight; a resend would never finish and would keep
        // this request alive past the client.
        if (m_CurErrorNum <= m_MaxErrorNum && !response.IsCancelled) {
            // With m_MaxErrorNum at 1, the first failure makes the count 1 and resends; the second
            // makes it 2 and goes on to the error callback.
            Start();
            return;
        }
        std::string text = response.Text();
        if (m_ErrCallBack && !text.empty() && IsUtf8(text)) m_ErrCallBack(text);
        return;
    }
    if (!m_SucCallBack) return;
    std::string text = response.Text();
    if (!text.empty() && IsUtf8(text)) m_SucCallBack(text);
}

}  // namespace ws
