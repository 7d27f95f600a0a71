#include "util/MailAddress.h"

#include <cstring>

namespace ws {
namespace {

bool IsAtext(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return c != '\0' && std::strchr("!#$%&'*+-/=?^_`{|}~", c) != nullptr;
}

// Printable US-ASCII, 33 to 126.
bool IsPrintable(char c) {
    return c >= 33 && c <= 126;
}

// One or more atext runs separated by single dots.
bool IsDotAtom(std::string_view s) {
    if (s.empty() || s.front() == '.' || s.back() == '.') return false;
    char prev = '.';
    for (char c : s) {
        if (c == '.') {
            if (prev == '.') return false;
        } else if (!IsAtext(c)) {
            return false;
        }
        prev = c;
    }
    return true;
}

// The whole of `s` is one quoted string: qtext and quoted pairs between double quotes.
bool IsQuotedString(std::string_view s) {
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return false;
    for (size_t i = 1; i + 1 < s.size(); ++i) {
        char c = s[i];
        if (c == '\\') {
            if (i + 2 >= s.size()) return false;  // the escape would take the closing quote
            char next = s[++i];
            if (!IsPrintable(next) && next != ' ' && next != '\t') return false;
        } else if (c == '"' || (!IsPrintable(c) && c != ' ')) {
            return false;
        }
    }
    return true;
}

bool IsDomainLiteral(std::string_view s) {
    if (s.size() < 2 || s.front() != '[' || s.back() != ']') return false;
    for (size_t i = 1; i + 1 < s.size(); ++i)
        if (!IsPrintable(s[i]) || s[i] == '[' || s[i] == ']' || s[i] == '\\') return false;
    return true;
}

// The "@" that ends the local part: the first one outside a leading quoted string.
size_t FindAt(std::string_view s) {
    if (s.empty() || s.front() != '"') return s.find('@');
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i] == '\\') {
            ++i;
        } else if (s[i] == '"') {
            return i + 1 < s.size() && s[i + 1] == '@' ? i + 1 : std::string_view::npos;
        }
    }
    return std::string_view::npos;
}

}  // namespace

bool MailAddress::IsValidAddrSpec(std::string_view address) {
    if (address.size() > kMaxLength) return false;
    const size_t at = FindAt(address);
    if (at == std::string_view::npos || at == 0 || at > kMaxLocalPart) return false;
    std::string_view local = address.substr(0, at);
    std::string_view domain = address.substr(at + 1);
    if (!(IsDotAtom(local) || IsQuotedString(local))) return false;
    return IsDotAtom(domain) || IsDomainLiteral(domain);
}

}  // namespace ws
