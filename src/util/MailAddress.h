#pragma once
// Checks an e-mail address by the RFC 2822 address grammar: local part "@" domain, where the local part is a
// dot-atom or a quoted string and the domain a dot-atom or a domain literal. Comments, folding white
// space and the obsolete forms are not accepted (nobody types them into a payout form), and the SMTP
// length limits hold: 64 bytes before the "@", 254 in all.
#include <string_view>

namespace ws {

class MailAddress {
public:
    static constexpr size_t kMaxLocalPart = 64;
    static constexpr size_t kMaxLength = 254;
    static bool IsValidAddrSpec(std::string_view address);
};

}  // namespace ws
