// The streak and statistics rules on a hand-moved clock: days in a row, a missed day, a missed day
// caught up later, the clock set back, two finishes on one day, and the reward paid once a day.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "daily/DailyStats.h"
#include "engine/core/Log.h"

namespace ws {
namespace {

constexpr int64_t D = 20000;  // some day; the rules only see differences

struct Finish {
    int64_t day;    // whose puzzle
    int64_t today;  // the clock's day when it was finished
    bool props = false;
};

struct Case {
    const char* name;
    std::vector<Finish> finishes;
    int64_t askedOn;  // the day the streak is read on
    int32_t streak, best, finished, noProps;
    int paid;  // finishes that paid
};

TEST(DailyStatsTest, StreakRulesOnAManualClock) {
    const Case cases[] = {
        {"three days in a row", {{D, D}, {D + 1, D + 1}, {D + 2, D + 2}}, D + 2, 3, 3, 3, 3, 3},
        {"the streak still stands the next day", {{D, D}, {D + 1, D + 1}}, D + 2, 2, 2, 2, 2, 2},
        {"a missed day breaks it", {{D, D}, {D + 1, D + 1}}, D + 3, 0, 2, 2, 2, 2},
        {"after a missed day it starts again at one",
         {{D, D}, {D + 1, D + 1}, {D + 3, D + 3}},
         D + 3,
         1,
         2,
         3,
         3,
         3},
        {"a missed day caught up later does not mend it",
         {{D, D}, {D + 2, D + 2}, {D + 1, D + 2}},
         D + 2,
         1,
         1,
         3,
         3,
         3},
        {"catching up does not grow today's streak either", {{D, D}, {D - 1, D}}, D, 1, 1, 2, 2, 2},
        {"two finishes on one day count once",
         {{D, D}, {D, D}, {D + 1, D + 1}, {D + 1, D + 1}},
         D + 1,
         2,
         2,
         2,
         2,
         2},
        {"the clock set back grants nothing",
         {{D, D}, {D + 1, D + 1}, {D - 1, D - 1}, {D, D}},
         D - 1,
         2,
         2,
         3,
         3,
         3},
        {"the clock set back breaks nothing", {{D, D}, {D + 1, D + 1}}, D - 5, 2, 2, 2, 2, 2},
        {"back on the right day the streak goes on",
         {{D, D}, {D + 1, D + 1}, {D - 3, D - 3}, {D + 2, D + 2}},
         D + 2,
         3,
         3,
         4,
         4,
         4},
        {"a prop used counts as finished but not without props",
         {{D, D, true}, {D + 1, D + 1}},
         D + 1,
         2,
         2,
         2,
         1,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DailyStats stats;
        int paid = 0;
        for (const Finish& f : c.finishes) {
            stats.MarkPlayed(f.day, f.today);
            paid += stats.MarkFinished(f.day, f.today, f.props).pay;
        }
        // What is stored is what is read back.
        const DailyStats reread(stats.ToString());
        const DailyStats* both[] = {&stats, &reread};
        for (const DailyStats* s : both) {
            EXPECT_EQ(s->CurrentStreak(c.askedOn), c.streak);
            EXPECT_EQ(s->BestStreak(), c.best);
            EXPECT_EQ(s->FinishedCount(), c.finished);
            EXPECT_EQ(s->NoPropsCount(), c.noProps);
        }
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(reread.ToString(), stats.ToString());
    }
}

TEST(DailyStatsTest, DaysKeepTheirOwnStateForTheCalendar) {
    DailyStats stats;
    stats.MarkPlayed(D, D);
    stats.MarkFinished(D, D, false);
    stats.MarkPlayed(D + 1, D + 3);                // begun late, not finished
    stats.MarkFinished(D + 2, D + 3, true);        // caught up with a prop
    EXPECT_FALSE(stats.MarkPlayed(D + 1, D + 3));  // played once is counted once
    EXPECT_EQ(stats.FlagsOf(D), DailyStats::Played | DailyStats::Finished | DailyStats::OnTime |
                                    DailyStats::NoProps | DailyStats::Paid);
    EXPECT_EQ(stats.FlagsOf(D + 1), DailyStats::Played);
    EXPECT_EQ(stats.FlagsOf(D + 2), DailyStats::Played | DailyStats::Finished | DailyStats::Paid);
    EXPECT_EQ(stats.FlagsOf(D + 3), 0);
    EXPECT_EQ(stats.PlayedCount(), 3);

    // The calendar is today and the 13 days before it.
    EXPECT_TRUE(DailyStats::InCalendar(D, D));
    EXPECT_TRUE(DailyStats::InCalendar(D - 13, D));
    EXPECT_FALSE(DailyStats::InCalendar(D - 14, D));
    EXPECT_FALSE(DailyStats::InCalendar(D + 1, D));
}

TEST(DailyStatsTest, ADayFinishedLongAgoIsNeverPaidAgainEvenWithTheClockSetBack) {
    DailyStats stats;
    EXPECT_TRUE(stats.MarkFinished(D, D, false).pay);
    // Months later the record no longer holds that day; the clock is then set back to it.
    stats.MarkFinished(D + 200, D + 200, false);
    EXPECT_EQ(stats.FlagsOf(D), 0);
    const DailyStats::FinishResult again = stats.MarkFinished(D, D, false);
    EXPECT_FALSE(again.pay);
    EXPECT_FALSE(again.streakGrew);
    EXPECT_EQ(stats.CurrentStreak(D + 200), 1);
}

TEST(DailyStatsTest, ADamagedRecordReadsAsEmptyAndSaysSo) {
    const char* damaged[] = {"1|2|3", "2|1|1|1|1|1|5|5|", "1|x|1|1|1|1|5|5|", "1|1|1|1|1|1|5|5|5:x",
                             "1|1|1|1|1|1|5|5|5:999"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        engine::LogCapture log;
        const DailyStats stats{std::string_view(text)};
        EXPECT_EQ(stats.PlayedCount(), 0);
        EXPECT_EQ(stats.BestStreak(), 0);
        EXPECT_TRUE(log.Has("damaged"));
    }
    EXPECT_EQ(DailyStats("").ToString(), DailyStats().ToString());
}

}  // namespace
}  // namespace ws
