#pragma once
// The server's own copy of the packaged cash table ("level|amount|..." lines separated by "#"): what a
// player may have earned between two balance levels, whatever the client reports.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "player/Decimal.h"

namespace ws {

class CashTable {
public:
    using Line = std::vector<std::pair<int32_t, Decimal>>;

    // Reads the packaged text; false (nothing kept) when a line is malformed.
    bool Parse(const std::string& text);
    bool LoadFile(const std::string& path);
    size_t LineCount() const { return m_Lines.size(); }
    // `config` when it names a line, else the last line (what a new install chooses).
    int32_t ValidConfig(int32_t config) const;
    // The sum paid for completing balance levels from..to-1 on line `config`; nullopt when the
    // line does not exist or to < from.
    std::optional<Decimal> Earned(int32_t config, int32_t from, int32_t to) const;

private:
    std::vector<Line> m_Lines;
};

}  // namespace ws
