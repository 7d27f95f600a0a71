#pragma once
// Where the daily puzzle keeps its state in the preference store, apart from every level key: the
// statistics ("DailyStats", see DailyStats) and the progress record of the daily in play
// ("DailyPuzzleHistory": "<day>;<level record>"), each one text written whole. A write the store does
// not take stays in memory and is written again with the next one (PrefsUtil), so a full disk loses
// nothing for the session.
//
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>

#include "daily/DailyStats.h"

namespace ws {

class DailyProgress {
public:
    static constexpr const char* kStatsKey = "DailyStats";
    static constexpr const char* kRecordKey = "DailyPuzzleHistory";
    // Coins for the first finish of a day's puzzle.
    static constexpr int32_t kRewardCoins = 40;

    // Today's UTC day on the player data's clock (tests set a manual one).
    static int64_t Today();
    static DailyStats LoadStats();
    // Returns true on success or false on failure (kept in memory until the store takes it; logged).
    static bool SaveStats(const DailyStats& stats);

    // The day whose puzzle the level screen plays when it next loads: set before it opens (the home
    // card, the calendar) and taken by it; none means it plays the current level.
    static void SetPlayingDay(std::optional<int64_t> day);
    static std::optional<int64_t> TakePlayingDay();
    // The first parameter of the statistics dialog that makes it the result card of a finished daily:
    // {kResultMode, int64_t day, bool paid}.
    static constexpr const char* kResultMode = "result";

    // The stored progress record of the puzzle of `day`; "" when the stored one is of another day.
    static std::string LoadRecord(int64_t day);
    static bool SaveRecord(int64_t day, const std::string& record);
    static bool ClearRecord();
    // The day of the stored record, if any (the home card offers to continue it).
    static std::optional<int64_t> RecordDay();

    // Begins the puzzle of `day`: counted as played once.
    static void Begin(int64_t day);
    // The puzzle of `day` was finished: statistics updated and stored, the record cleared, and the
    // reward credited when it is due (before the statistics are read back, never twice for a day).
    static DailyStats::FinishResult Finish(int64_t day, bool usedProps);

    // "Thu, Dec 24" for a day; "DEC 24" short.
    static std::string DayLabel(int64_t day);
    static std::string ShortDayLabel(int64_t day);
    static int32_t DayOfMonth(int64_t day);

private:
    static inline std::optional<int64_t> s_PlayingDay;
};

}  // namespace ws
