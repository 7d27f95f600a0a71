#pragma once
// The player's daily-puzzle statistics: days played and finished, finished without props, the
// current and best streak, and the state of each recent day for the calendar. Kept as one text under
// one preference key, so a change is stored whole or not at all:
//   "1|played|finished|noProps|streak|best|streakDay|lastSeenDay|day:flags,day:flags,..."
//
// The rules, with `today` the UTC day of the player's clock:
// - a streak grows only by finishing today's puzzle on the day after the streak's last day; a later
//   finish starts it again at 1; a second finish of a day counts nothing;
// - a missed day may be played from the calendar (the last 14 days); it counts as played and finished
//   but never repairs the streak;
// - the clock set back (a day before the latest day seen) neither grants nor breaks anything: finishes
//   count, the streak stays as it was, and it shows unbroken until the clock comes forward again;
// - the reward of a day's puzzle is paid once.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace ws {

class DailyStats {
public:
    enum Flag : uint8_t {
        Played = 1,
        Finished = 2,
        OnTime = 4,   // finished on its own day
        NoProps = 8,  // finished without a prop
        Paid = 16,    // its reward was paid
    };
    static constexpr int kCalendarDays = 14;
    // Days kept in the record: the calendar's and some slack for a clock that goes back.
    static constexpr int kKeptDays = 60;

    struct FinishResult {
        bool counted = false;  // the first finish of that day
        bool pay = false;      // its reward is due now (never twice for one day)
        bool streakGrew = false;
    };

    DailyStats() = default;
    // Reads a stored record; an empty or damaged text gives empty statistics (a damaged one logged).
    explicit DailyStats(std::string_view stored);
    std::string ToString() const;

    // The player began the puzzle of `day` on `today`. True when the record changed.
    bool MarkPlayed(int64_t day, int64_t today);
    FinishResult MarkFinished(int64_t day, int64_t today, bool usedProps);

    // Whether the calendar offers the puzzle of `day` (today or one of the 13 days before).
    static bool InCalendar(int64_t day, int64_t today);
    uint8_t FlagsOf(int64_t day) const;
    // The streak as it stands on `today`: 0 once a day was missed after it.
    int32_t CurrentStreak(int64_t today) const;

    int32_t PlayedCount() const { return m_Played; }
    int32_t FinishedCount() const { return m_Finished; }
    int32_t NoPropsCount() const { return m_NoProps; }
    int32_t BestStreak() const { return m_Best; }

private:
    void See(int64_t today);
    void Prune();

    int32_t m_Played = 0;
    int32_t m_Finished = 0;
    int32_t m_NoProps = 0;
    int32_t m_Streak = 0;
    int32_t m_Best = 0;
    int64_t m_StreakDay = -1;  // the last day that grew the streak
    int64_t m_LastSeen = -1;   // the latest day the clock has shown
    std::map<int64_t, uint8_t> m_Days;
};

}  // namespace ws
