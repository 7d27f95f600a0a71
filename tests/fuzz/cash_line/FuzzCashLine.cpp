// Feeds arbitrary text to the cash-table reader and to the decimal parser: nothing may crash, a parsed
// amount's text must read back to the same value and text, and sums must undo exactly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "player/Decimal.h"
#include "player/PlayerDataModule.h"

using ws::Decimal;

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

void RoundTrip(const Decimal& d) {
    std::string text = d.ToString();
    auto again = Decimal::Parse(text);
    Check(again.has_value());
    Check(*again == d);
    Check(again->ToString() == text);
    Check(again->Scale() == d.Scale());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::Log::SetQuiet(true), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);

    auto& player = ws::PlayerDataModule::Instance();
    player.InitCash(text);
    for (const auto& [level, amount] : player.cashData) RoundTrip(amount);
    if (!player.cashData.empty()) {
        auto [level, amount] = player.NextCash(player.cashData.front().first);
        Check(level == player.cashData.front().first && amount == player.cashData.front().second);
    }

    std::vector<Decimal> parsed;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('|', start);
        if (end == std::string_view::npos) end = text.size();
        if (auto d = Decimal::Parse(text.substr(start, end - start))) {
            RoundTrip(*d);
            parsed.push_back(*d);
        }
        start = end + 1;
    }
    for (size_t i = 0; i + 1 < parsed.size(); ++i) {
        const Decimal &a = parsed[i], &b = parsed[i + 1];
        Check((a < b) + (a == b) + (a > b) == 1);
        if (auto sum = Decimal::Add(a, b)) {
            RoundTrip(*sum);
            auto back = Decimal::Subtract(*sum, b);
            // Undoing the sum keeps the value; the scale may have grown to b's. At that scale `a` itself
            // may not fit in 96 bits (10 at 28 fraction digits), and then refusing is the right answer.
            Check(!back.has_value() || *back == a);
        }
    }
    return 0;
}
