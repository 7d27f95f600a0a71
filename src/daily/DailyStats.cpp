/*
 * Keeps the daily puzzle's counters, streak and per-day flags, and converts them to and from one
 * line of text. MarkPlayed and MarkFinished share a pattern: note today's date, change the flags
 * of the day, then prune old days. The flags make repeated calls harmless for a day still kept,
 * since a counter moves only when its flag is first set. The latest date seen only rises, and both
 * pruning and payment are measured from it.
 */
#include "daily/DailyStats.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "engine/core/Log.h"

namespace ws {
namespace {
constexpr char kVersion[] = "1";

template <class T>
bool Number(std::string_view text, T& out) {
    // The whole text must be one number that fits the type, so "12x" and an overflowing value both
    // fail.
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Empty pieces are kept, so the result has one more entry than there are separators. The
// constructor relies on this: with no days stored the text ends in "|", and the ninth field is
// still there, empty.
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(sep, start);
        out.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return out;
        start = end + 1;
    }
}
}  // namespace

DailyStats::DailyStats(std::string_view stored) {
    if (stored.empty()) return;
    const std::vector<std::string_view> f = Split(stored, '|');
    bool ok = f.size() == 9 && f[0] == kVersion && Number(f[1], m_Played) && Number(f[2], m_Finished) &&
              Number(f[3], m_NoProps) && Number(f[4], m_Streak) && Number(f[5], m_Best) &&
              Number(f[6], m_StreakDay) && Number(f[7], m_LastSeen);
    if (ok && !f[8].empty()) {
        for (std::string_view entry : Split(f[8], ',')) {
            const size_t colon = entry.find(':');
            int64_t day = 0;
            unsigned flags = 0;
            // The range test comes before the cast to uint8_t below, which would otherwise
            // silently cut off higher bits.
            if (colon == std::string_view::npos || !Number(entry.substr(0, colon), day) ||
                !Number(entry.substr(colon + 1), flags) || flags > 0xFF) {
                ok = false;
                break;
            }
            m_Days[day] = uint8_t(flags);
        }
    }
    // Earlier fields may already have been written when a later one fails, so the whole object is
    // reset instead of keeping a mixture.
    if (!ok) {
        engine::Log::Warning("DailyStats", "stored daily statistics are damaged; starting afresh");
        *this = DailyStats();
    }
}

std::string DailyStats::ToString() const {
    std::string s = std::string(kVersion) + "|" + std::to_string(m_Played) + "|" +
                    std::to_string(m_Finished) + "|" + std::to_string(m_NoProps) + "|" +
                    std::to_string(m_Streak) + "|" + std::to_string(m_Best) + "|" +
                    std::to_string(m_StreakDay) + "|" + std::to_string(m_LastSeen) + "|";
    bool first = true;
    for (const auto& [day, flags] : m_Days) {
        if (!first) s += ',';
        first = false;
        s += std::to_string(day) + ":" + std::to_string(int(flags));
    }
    return s;
}

void DailyStats::See(int64_t today) {
    m_LastSeen = std::max(m_LastSeen, today);
}

void DailyStats::Prune() {
    // Measured from the latest day seen, so a clock set back never drops what it will need again.
    while (!m_Days.empty() && m_Days.begin()->first <= m_LastSeen - kKeptDays) m_Days.erase(m_Days.begin());
}

bool DailyStats::InCalendar(int64_t day, int64_t today) {
    // Covers exactly kCalendarDays days, with today as the last; future days are outside.
    return day <= today && day > today - kCalendarDays;
}

uint8_t DailyStats::FlagsOf(int64_t day) const {
    const auto it = m_Days.find(day);
    return it == m_Days.end() ? 0 : it->second;
}

bool DailyStats::MarkPlayed(int64_t day, int64_t today) {
    const int64_t seen = m_LastSeen;
    See(today);
    uint8_t& flags = m_Days[day];
    // Taken now because Prune may erase this entry, after which the flags reference is no longer
    // valid.
    const bool fresh = !(flags & Played);
    if (fresh) {
        flags |= Played;
        ++m_Played;
    }
    Prune();
    // A later date counts as a change even if the day was already played, so the caller stores the
    // new m_LastSeen.
    return fresh || seen != m_LastSeen;
}

DailyStats::FinishResult DailyStats::MarkFinished(int64_t day, int64_t today, bool usedProps) {
    FinishResult result;
    // Only a clock at or past every day it has shown may move the streak.
    const bool clockSound = today >= m_LastSeen;
    See(today);
    uint8_t& flags = m_Days[day];
    if (!(flags & Played)) {
        flags |= Played;
        ++m_Played;
    }
    if (!(flags & Finished)) {
        result.counted = true;
        flags |= Finished;
        ++m_Finished;
        // Only the first finish decides this: a later one without props does not earn the mark.
        if (!usedProps) {
            flags |= NoProps;
            ++m_NoProps;
        }
        // The streak grows only for today's own puzzle, and at most once per date.
        if (day == today && clockSound && today > m_StreakDay) {
            flags |= OnTime;
            // With a streak of 4 last extended on day 100, finishing on day 101 makes it 5, while
            // finishing on day 102 starts again at 1.
            m_Streak = m_StreakDay == today - 1 ? m_Streak + 1 : 1;
            m_StreakDay = today;
            m_Best = std::max(m_Best, m_Streak);
            result.streakGrew = true;
        }
    }
    // A day the record may have forgotten (older than it keeps) is never paid again.
    if (!(flags & Paid) && day > m_LastSeen - kKeptDays) {
        flags |= Paid;
        result.pay = true;
    }
    Prune();
    return result;
}

// A streak of 4 last extended on day 100 still shows 4 on day 101, whose puzzle can yet be
// finished, and 0 from day 102. The stored value stays unchanged until the next finish that counts
// for the streak.
int32_t DailyStats::CurrentStreak(int64_t today) const {
    // Before the streak's last day (a clock set back) it stands as it was.
    return today <= m_StreakDay + 1 ? m_Streak : 0;
}

}  // namespace ws
