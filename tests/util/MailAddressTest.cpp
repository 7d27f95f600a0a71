/*
 * Runs a table of addresses through MailAddress::IsValidAddrSpec and compares each verdict with
 * the expected one. The rows cover dotted and quoted local parts, bracketed domains, misplaced
 * dots and @ signs, whitespace, comments, non-ASCII bytes and the length limits.
 */
#include "util/MailAddress.h"

#include <gtest/gtest.h>

#include <string>

namespace ws {
namespace {

TEST(MailAddress, AddrSpecTable) {
    // The longest local part accepted: one more letter is refused. The last two rows test the
    // total length, where "a@" plus 252 letters makes 254 characters and passes, and 255 fails.
    const std::string longLocal(64, 'a');
    struct Case {
        // Holds a std::string because some rows are built by concatenation.
        std::string address;
        bool valid;
    } cases[] = {
        {"player@example.com", true},
        {"first.last+tag@sub.example.co.uk", true},
        {"a@b", true},
        {"!#$%&'*+-/=?^_`{|}~@example.com", true},
        {"\"john doe\"@example.com", true},
        {"\"a@b\\\"c\"@example.com", true},
        {"user@[192.0.2.1]", true},
        {longLocal + "@example.com", true},
        {"", false},
        {"@example.com", false},
        {"player@", false},
        {"player", false},
        {"player@@example.com", false},
        {"a@b@c", false},
        {".player@example.com", false},
        {"player.@example.com", false},
        {"pl..ayer@example.com", false},
        {"player@example..com", false},
        {"player@.example.com", false},
        {"pla yer@example.com", false},
        {"player@exa mple.com", false},
        {"player@example.com ", false},
        {"(comment)player@example.com", false},
        {"\"unclosed@example.com", false},
        {"\"a\"b@example.com", false},
        {"\"a\\\"@example.com", false},
        {"user@[1.2.[3]", false},
        {"player@exam,ple.com", false},
        {"pl\xC3\xA4yer@example.com", false},
        {"a\n@example.com", false},
        {longLocal + "a@example.com", false},
        {"a@" + std::string(252, 'b'), true},
        {"a@" + std::string(253, 'b'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(MailAddress::IsValidAddrSpec(c.address), c.valid) << c.address;
}

}  // namespace
}  // namespace ws
