/*
 * Builds GET and form POST requests and hands them to the shared HttpClient. A form is encoded
 * into the body when the request is made, while headers are stored unchecked and examined only
 * when the client starts the transfer.
 */
#include "engine/net/HttpRequest.h"

#include "engine/net/HttpClient.h"

namespace engine {

HttpRequest HttpRequest::Get(std::string url) {
    return HttpRequest("GET", std::move(url));
}

HttpRequest HttpRequest::PostForm(std::string url, const FormFields& fields) {
    HttpRequest r("POST", std::move(url));
    r.m_Body = EncodeForm(fields);
    r.SetHeader("Content-Type", "application/x-www-form-urlencoded");
    return r;
}

void HttpRequest::SetHeader(const std::string& name, const std::string& value) {
    m_Headers.emplace_back(name, value);
}

HttpOperation HttpRequest::Send() const {
    return HttpClient::Instance().Start(*this);
}

std::string HttpRequest::EscapeFormComponent(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, so bytes above 127 give valid indexes into the digit table. "/" is 0x2F and
    // becomes "%2F".
    for (unsigned char c : text) {
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*' ||
                    c == '-' || c == '.' || c == '_';
        if (keep) {
            out += char(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string HttpRequest::EncodeForm(const FormFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Each field adds at least "=", so the text is empty only before the first one, even when
        // names and values are empty.
        if (!out.empty()) out += '&';
        out += EscapeFormComponent(name);
        out += '=';
        out += EscapeFormComponent(value);
    }
    return out;
}

}  // namespace engine
