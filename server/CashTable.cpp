/*
 * Turns the cash table text into lines of level and amount pairs, and answers how much a player
 * could have earned between two levels. LoadFile reads a file and hands its text to Parse, which
 * replaces the stored lines only when the whole text is well formed. ValidConfig then picks a line
 * and Earned sums over it.
 */
#include "CashTable.h"

#include <fstream>
#include <sstream>
#include <string_view>

namespace ws {
namespace {

std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Running one step past the end emits the last piece, so an empty input gives one empty part.
    for (size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == sep) {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\r' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\r' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

bool CashTable::Parse(const std::string& text) {
    std::vector<Line> lines;
    for (std::string_view raw : Split(text, '#')) {
        Line line;
        auto tokens = Split(Trim(raw), '|');
        // A blank line has one empty token and fails here, so a trailing "#" refuses the whole
        // text.
        if (tokens.size() % 2 != 0) return false;
        for (size_t i = 0; i < tokens.size(); i += 2) {
            std::string level(Trim(tokens[i]));
            std::optional<Decimal> amount = Decimal::Parse(Trim(tokens[i + 1]));
            // Nine digits at most keep std::stoi within int32_t.
            if (level.empty() || level.find_first_not_of("0123456789") != std::string::npos ||
                level.size() > 9 || !amount || *amount < Decimal())
                return false;
            line.emplace_back(std::stoi(level), *amount);
        }
        lines.push_back(std::move(line));
    }
    m_Lines = std::move(lines);
    return true;
}

bool CashTable::LoadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

int32_t CashTable::ValidConfig(int32_t config) const {
    if (config >= 0 && size_t(config) < m_Lines.size()) return config;
    // An empty table gives -1, which Earned refuses.
    return int32_t(m_Lines.size()) - 1;
}

std::optional<Decimal> CashTable::Earned(int32_t config, int32_t from, int32_t to) const {
    if (config < 0 || size_t(config) >= m_Lines.size() || to < from) return std::nullopt;
    Decimal sum;
    // From 3 to 5 adds levels 3 and 4; equal levels give zero.
    for (const auto& [level, amount] : m_Lines[size_t(config)])
        if (level >= from && level < to) {
            std::optional<Decimal> next = Decimal::Add(sum, amount);
            if (!next) return std::nullopt;
            sum = *next;
        }
    return sum;
}

}  // namespace ws
