/*
 * Pins down calendar arithmetic, date parsing and time formatting against a frozen clock and a
 * chosen local zone. The fixture sets both before each test and resets them afterwards, since they
 * sit behind static calls and would otherwise carry over into the next test. At, Unix and Iso turn
 * plain numbers into a time, into Unix seconds and back into text, so the tables stay readable.
 * Failure takes a different form from helper to helper: an empty optional, -1, an empty text or
 * list, "N/A" or MaxValue.
 */
#include <gmock/gmock.h>

#include <climits>

#include "util/TimeUtil.h"

using namespace std::chrono;
using testing::ElementsAre;
using ws::DateTime;
using ws::TimeUtil;

namespace {

// value() throws on an impossible date, so a mistyped date in a test fails at once instead of
// giving a wrong time.
DateTime At(int y, int m, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return TimeUtil::MakeDateTime(y, m, d, h, mi, s, ms).value();
}
int64_t Unix(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
    return TimeUtil::GetCurrTime(At(y, m, d, h, mi, s));
}
// Shows milliseconds, so an end such as 23:59:59.999 cannot be mistaken for the full second. It
// goes through Format, so a fault there shows up in many tests.
std::string Iso(DateTime t) {
    return TimeUtil::Format(t, "yyyy-MM-dd HH:mm:ss.fff");
}

// "Now" is Sunday 2024-03-10 23:00:00.250 UTC in every test; the local zone is UTC unless a test says.
class TimeUtilTest : public testing::Test {
protected:
    void SetUp() override {
        // The 250 ms reveal whether a helper drops or keeps the fraction. The late hour means that
        // zones well east of UTC are already on the 11th.
        TimeUtil::SetNowForTesting(At(2024, 3, 10, 23, 0, 0, 250));
        ASSERT_TRUE(TimeUtil::SetTimeZoneForTesting("Etc/UTC"));
    }
    void TearDown() override {
        // nullopt puts the system clock back, so later tests in the same process do not inherit
        // the frozen time.
        TimeUtil::SetNowForTesting(std::nullopt);
        TimeUtil::SetTimeZoneForTesting("");
    }
};

TEST_F(TimeUtilTest, RangeEndsAreTheFirstAndLastMillisecondOfYears1To9999) {
    EXPECT_EQ(Iso(TimeUtil::MinValue()), "0001-01-01 00:00:00.000");
    EXPECT_EQ(Iso(TimeUtil::MaxValue()), "9999-12-31 23:59:59.999");
    // 2021 has no 29 February, years start at 1 and hours end at 23. Such values give an empty
    // optional and are not rolled over into the next day or month.
    EXPECT_FALSE(TimeUtil::MakeDateTime(2021, 2, 29).has_value());
    EXPECT_FALSE(TimeUtil::MakeDateTime(0, 1, 1).has_value());
    EXPECT_FALSE(TimeUtil::MakeDateTime(2021, 1, 1, 24).has_value());
}

TEST_F(TimeUtilTest, UnixTimeOfNowAndOfADate) {
    EXPECT_EQ(TimeUtil::GetCurrTime(), 1710111600);  // the fraction of a second is dropped
    EXPECT_EQ(TimeUtil::GetCurrTime(At(1970, 1, 1, 0, 0, 1)), 1);
    // Times before 1970 count down from zero.
    EXPECT_EQ(TimeUtil::GetCurrTime(At(1969, 12, 31, 23, 59, 59)), -1);
    TimeUtil::SetNowForTesting(std::nullopt);
    EXPECT_GT(TimeUtil::GetCurrTime(), 1700000000);  // back on the system clock
}

TEST_F(TimeUtilTest, GetDateTimeUsesTheZoneOffsetOfThatMoment) {
    // The offset must belong to the converted moment, not to now. On the frozen date New York is
    // already on summer time (UTC-4), yet noon UTC in January has to become 07:00 (UTC-5).
    ASSERT_TRUE(TimeUtil::SetTimeZoneForTesting("America/New_York"));
    EXPECT_EQ(Iso(TimeUtil::GetDateTime(Unix(2024, 1, 15, 12))), "2024-01-15 07:00:00.000");  // EST
    EXPECT_EQ(Iso(TimeUtil::GetDateTime(Unix(2024, 7, 1, 12))), "2024-07-01 08:00:00.000");   // EDT
    ASSERT_TRUE(TimeUtil::SetTimeZoneForTesting("Asia/Shanghai"));
    EXPECT_EQ(Iso(TimeUtil::GetDateTime(0)), "1970-01-01 08:00:00.000");
    // Far outside the calendar: clamped, never overflowing.
    EXPECT_EQ(TimeUtil::GetDateTime(INT64_MAX), TimeUtil::MaxValue());
    EXPECT_EQ(TimeUtil::GetDateTime(INT64_MIN), TimeUtil::MinValue());
    // An unknown zone name is reported with false.
    EXPECT_FALSE(TimeUtil::SetTimeZoneForTesting("Nowhere/Atlantis"));
}

TEST_F(TimeUtilTest, UtcSameDayIsTodayOrLaterInUtcWhateverTheLocalZone) {
    ASSERT_TRUE(TimeUtil::SetTimeZoneForTesting("Asia/Shanghai"));  // already 07:00 on the 11th there
    // The limit is midnight UTC at the start of the 10th, and everything from there on counts,
    // later years included. A limit taken from the Shanghai day would lie at 16:00 UTC and refuse
    // today's first second.
    const int64_t now = TimeUtil::GetCurrTime();
    struct Case {
        int64_t time;
        bool expected;
    } cases[] = {
        {now, true},
        {now + 86400, true},             // tomorrow
        {Unix(2025, 1, 1), true},        // a later year
        {Unix(2024, 3, 10), true},       // today's first second
        {Unix(2024, 3, 10) - 1, false},  // yesterday's last second
        {now - 86400, false},            // yesterday (today in Shanghai)
        {Unix(2024, 2, 28), false},      // an earlier month
        {Unix(2023, 12, 31, 23, 59, 59), false},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeUtil::UtcSameDay(c.time), c.expected) << c.time;
}

TEST_F(TimeUtilTest, IsMoreThanOneDayComparesCalendarDaysOfUtcPlus8) {
    // In UTC+8 this is 23:59:59 on the 10th, and the next value, one second later, is 00:00:00 on
    // the 11th.
    const int32_t before = int32_t(Unix(2024, 3, 10, 15, 59, 59));
    const int32_t at16 = int32_t(Unix(2024, 3, 10, 16));
    // The result is false once the two times fall on different UTC+8 days, even one second apart.
    EXPECT_FALSE(TimeUtil::IsMoreThanOneDay(before, at16));  // midnight in UTC+8 lies between
    // True for two times on the same UTC+8 day, here its first and last second.
    EXPECT_TRUE(TimeUtil::IsMoreThanOneDay(at16, int32_t(Unix(2024, 3, 11, 15, 59, 59))));
    EXPECT_TRUE(TimeUtil::IsMoreThanOneDay(int32_t(Unix(2024, 3, 10, 0)), before));
    // Adding eight hours (28800 s) to INT32_MAX does not fit in 32 bits, so the sum has to be made
    // in a wider type.
    EXPECT_TRUE(TimeUtil::IsMoreThanOneDay(INT32_MAX, INT32_MAX - 1));  // no overflow at the top
}

TEST_F(TimeUtilTest, TextsOfNow) {
    EXPECT_EQ(TimeUtil::GetDate(), "2024-03-10");
    EXPECT_EQ(TimeUtil::GetTime("yyyy/MM/dd HH:mm:ss.fff"), "2024/03/10 23:00:00.250");
    // The offset moves now and keeps the time of day; the 250 ms do not appear in this form.
    EXPECT_EQ(TimeUtil::GetDateTimeOfDay(1), "2024-03-11 23:00:00");
    // 29 February 2024 lies in between, so it takes 366 days to reach the same date a year
    // earlier.
    EXPECT_EQ(TimeUtil::GetDateTimeOfDay(-366), "2023-03-10 23:00:00");
    EXPECT_EQ(TimeUtil::GetDateTimeOfMinutes(90), "2024-03-11 00:30:00");
    // 1380 minutes are 23 hours, which lands exactly on midnight.
    EXPECT_EQ(TimeUtil::GetDateTimeOfMinutes(-1380), "2024-03-10 00:00:00");
    // A shift that leaves years 1 to 9999 gives an empty text and is not clamped, unlike
    // GetDateTime.
    EXPECT_EQ(TimeUtil::GetDateTimeOfDay(INT32_MAX), "");  // past year 9999
    EXPECT_EQ(TimeUtil::GetDateTimeOfDay(INT32_MIN), "");
}

TEST_F(TimeUtilTest, FormatPatterns) {
    // One-digit fields and 45 ms make padding visible: "MM" gives 03 where "M" gives 3.
    const DateTime t = At(2024, 3, 5, 14, 7, 9, 45);
    // Fraction digits are cut, not rounded: 45 ms is 045, then 04, then 0, and seven digits are
    // filled up with zeros. Quoted or backslashed letters are copied as they are, and so are
    // characters that are not pattern letters.
    struct Case {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"yyyy-MM-dd HH:mm:ss", "2024-03-05 14:07:09"},
        {"yy/M/d H:m:s", "24/3/5 14:7:9"},
        {"hh:mm tt", "02:07 PM"},
        {"h t", "2 P"},
        {"fff|ff|f|fffffff", "045|04|0|0450000"},
        {"ddd dddd MMM MMMM", "Tue Tuesday Mar March"},
        {"'yyyy' \"MM\" \\d", "yyyy MM d"},
        {"yyyy年MM月dd日", "2024年03月05日"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeUtil::Format(t, c.pattern), c.expected) << c.pattern;
    EXPECT_EQ(TimeUtil::Format(At(5, 1, 1), "yyyy"), "0005");
    // The twelve-hour clock has no hour 0, so midnight reads 12 AM.
    EXPECT_EQ(TimeUtil::Format(At(2024, 1, 1, 0), "hh tt"), "12 AM");
}

TEST_F(TimeUtilTest, ParseAcceptsTheDocumentedFormsOnly) {
    // Fields may have one digit, but both date separators must be the same, and a time needs at
    // least hours and minutes. Outer spaces are allowed. A fraction is cut to milliseconds, so
    // .1234567 becomes .123 and .5 becomes .500. A zone suffix is refused.
    struct Case {
        const char* text;
        const char* expected;  // null: refused
    } cases[] = {
        {"2024-03-05 14:07:09", "2024-03-05 14:07:09.000"},
        {"2024-03-05", "2024-03-05 00:00:00.000"},
        {"2024/3/5 4:7:9", "2024-03-05 04:07:09.000"},
        {"2024-3-5T14:07", "2024-03-05 14:07:00.000"},
        {"  2024-03-05   14:07:09.1234567 ", "2024-03-05 14:07:09.123"},
        {"2024-03-05 14:07:09.5", "2024-03-05 14:07:09.500"},
        {"1-1-1", "0001-01-01 00:00:00.000"},
        {"2024-02-29", "2024-02-29 00:00:00.000"},
        {"2023-02-29", nullptr},
        {"2024-13-01", nullptr},
        {"2024-00-10", nullptr},
        {"0000-01-01", nullptr},
        {"2024-03-05 24:00:00", nullptr},
        {"2024-03-05 12:60", nullptr},
        {"2024-03/05", nullptr},
        {"2024-03-05 12", nullptr},
        {"2024-03-05 12:00:00Z", nullptr},
        {"20240305", nullptr},
        {"12345-01-01", nullptr},
        {"", nullptr},
        {"junk", nullptr},
    };
    for (const Case& c : cases) {
        auto parsed = TimeUtil::Parse(c.text);
        if (c.expected) {
            // Has to be an ASSERT: it leaves the test before the next line dereferences an empty
            // optional.
            ASSERT_TRUE(parsed.has_value()) << c.text;
            EXPECT_EQ(Iso(*parsed), c.expected) << c.text;
        } else {
            EXPECT_FALSE(parsed.has_value()) << c.text;
        }
    }
}

TEST_F(TimeUtilTest, GetDateOfATextFallsBackToTheReplacement) {
    EXPECT_EQ(TimeUtil::GetDate("2021-3-5 1:02:03", "-"), "2021-03-05");
    EXPECT_EQ(TimeUtil::GetDate("", "-"), "-");
    EXPECT_EQ(TimeUtil::GetDate("not a date", "-"), "-");
    // This text has a valid form and still gives the replacement, so it is treated as "no date".
    EXPECT_EQ(TimeUtil::GetDate("1900-01-01 08:00:00", "none"), "none");
}

TEST_F(TimeUtilTest, FormatDateOfEightDigitNumbers) {
    // Only positive numbers of exactly eight digits are split, 20210305 into 2021, 03 and 05.
    // Anything else comes back as its plain digits, sign included.
    struct Case {
        int32_t date;
        bool chn;
        const char* expected;
    } cases[] = {
        {20210305, false, "2021-03-05"},
        {20210305, true, "2021年03月05日"},
        {2021035, false, "2021035"},
        {0, false, "0"},
        {0, true, "0"},
        {-2021035, false, "-2021035"},
        {-20210305, true, "-20210305"},
        {202103051, false, "202103051"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeUtil::FormatDate(c.date, c.chn), c.expected) << c.date;
    EXPECT_EQ(TimeUtil::FormatDate(19991231), "1999-12-31");
}

TEST_F(TimeUtilTest, GetStandardDateTime) {
    // This one text is handed back unchanged and ignores the pattern; other texts that do not
    // parse give "N/A".
    EXPECT_EQ(TimeUtil::GetStandardDateTime("0000-0-0 0:00:00", "yyyy"), "0000-0-0 0:00:00");
    EXPECT_EQ(TimeUtil::GetStandardDateTime("2021/3/5 1:2:3", "yyyy-MM-dd HH:mm:ss"), "2021-03-05 01:02:03");
    EXPECT_EQ(TimeUtil::GetStandardDateTime("2021-13-01", "yyyy"), "N/A");
    EXPECT_EQ(TimeUtil::GetStandardDateTime("", "yyyy"), "N/A");
}

TEST_F(TimeUtilTest, IsTime) {
    // The whole text has to match: one or two digits per field, hours to 23, minutes and seconds
    // to 59, seconds optional. Unlike Parse, it refuses a leading space, and a final newline is
    // refused as well.
    struct Case {
        const char* text;
        bool expected;
    } cases[] = {
        {"0:0", true},     {"7:05", true},     {"23:59:59", true},  {"09:5:7", true}, {"19:30", true},
        {"24:00", false},  {"12:60", false},   {"12:30:60", false}, {"12", false},    {"12:30:", false},
        {"012:00", false}, {"12:30\n", false}, {" 12:30", false},   {"", false},      {"1:2:3:4", false},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeUtil::IsTime(c.text), c.expected) << c.text;
}

TEST_F(TimeUtilTest, SecondsToString) {
    // Hours appear only from 3600 s on: 3725 is 1 h, 2 min and 5 s. They may grow past two digits,
    // and negative input counts as zero.
    struct Case {
        int32_t seconds;
        const char* expected;
    } cases[] = {
        {0, "00:00"},    {5, "00:05"},       {59, "00:59"},      {60, "01:00"},         {125, "02:05"},
        {3599, "59:59"}, {3600, "01:00:00"}, {3725, "01:02:05"}, {360000, "100:00:00"}, {-5, "00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeUtil::SecondsToString(c.seconds), c.expected) << c.seconds;
}

TEST_F(TimeUtilTest, YearsValidFrom2To9998) {
    // Years 1 and 9999 are refused here although DateTime can hold them. For a refused year
    // YearIsLeap is false, so only the -1 of YearOfTotalDay tells it from a common year.
    struct Case {
        int32_t year;
        bool leap;
        int32_t days;
    } cases[] = {
        {2020, true, 366},  {2000, true, 366}, {1900, false, 365}, {2021, false, 365}, {2, false, 365},
        {9998, false, 365}, {1, false, -1},    {9999, false, -1},  {0, false, -1},     {-4, false, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeUtil::YearIsLeap(c.year), c.leap) << c.year;
        EXPECT_EQ(TimeUtil::YearOfTotalDay(c.year), c.days) << c.year;
    }
    EXPECT_EQ(Iso(TimeUtil::YearOfFirstDay(2021)), "2021-01-01 00:00:00.000");
    // This is the start of the last day, not its end; QuarterOfDate below goes to the last
    // millisecond instead.
    EXPECT_EQ(Iso(TimeUtil::YearOfLastDay(2021)), "2021-12-31 00:00:00.000");
    // An invalid year is signalled by MaxValue, so callers must compare with it before using the
    // date.
    EXPECT_EQ(TimeUtil::YearOfFirstDay(1), TimeUtil::MaxValue());
    EXPECT_EQ(TimeUtil::YearOfLastDay(9999), TimeUtil::MaxValue());
}

TEST_F(TimeUtilTest, Months) {
    struct Case {
        // The valid years are the same as above, so January of year 1 is refused although its
        // month is fine. Days are -1 and both dates MaxValue in that case.
        int32_t year, month, days;
        const char* last;  // null: invalid
    } cases[] = {
        {2020, 2, 29, "2020-02-29"},  {2021, 2, 28, "2021-02-28"}, {2021, 4, 30, "2021-04-30"},
        {2021, 12, 31, "2021-12-31"}, {2021, 0, -1, nullptr},      {2021, 13, -1, nullptr},
        {1, 1, -1, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeUtil::MonthOfTotalDay(c.year, c.month), c.days) << c.year << "-" << c.month;
        DateTime first = TimeUtil::MonthOfFirstDay(c.year, c.month),
                 last = TimeUtil::MonthOfLastDay(c.year, c.month);
        if (c.last) {
            EXPECT_EQ(TimeUtil::Format(first, "yyyy-MM-dd HH:mm"),
                      TimeUtil::Format(first, "yyyy-MM") + "-01 00:00");
            EXPECT_EQ(TimeUtil::Format(last, "yyyy-MM-dd HH:mm"), std::string(c.last) + " 00:00");
        } else {
            EXPECT_EQ(first, TimeUtil::MaxValue());
            EXPECT_EQ(last, TimeUtil::MaxValue());
        }
    }
    // Without arguments the month comes from the frozen now, March 2024.
    EXPECT_EQ(TimeUtil::MonthOfTotalDay(), 31);
    EXPECT_EQ(TimeUtil::MonthOfFirstDay(), At(2024, 3, 1));
    EXPECT_EQ(TimeUtil::MonthOfLastDay(), At(2024, 3, 31));
}

TEST_F(TimeUtilTest, AllDatesInAMonthRunsFromTheEarlierFirstDayUpToTheLater) {
    // Runs from the first of this month up to, but not including, the first of the month one
    // later: 1 to 29 February. The day and time of the input do not matter.
    auto forward = TimeUtil::AllDatesInAMonth(At(2024, 2, 15, 10, 30), 1);
    ASSERT_EQ(forward.size(), 29u);
    EXPECT_EQ(forward.front(), At(2024, 2, 1));
    EXPECT_EQ(forward.back(), At(2024, 2, 29));

    // Two months back from March covers January and February, still in ascending order; March
    // itself is left out.
    auto backward = TimeUtil::AllDatesInAMonth(At(2024, 3, 31), -2);
    ASSERT_EQ(backward.size(), 31u + 29u);
    EXPECT_EQ(backward.front(), At(2024, 1, 1));
    EXPECT_EQ(backward.back(), At(2024, 2, 29));
    for (size_t i = 1; i < backward.size(); ++i) EXPECT_EQ(backward[i] - backward[i - 1], days(1));

    // With a shift of zero both ends are the same first day, so the range is empty.
    EXPECT_TRUE(TimeUtil::AllDatesInAMonth(At(2024, 3, 31), 0).empty());
    EXPECT_TRUE(TimeUtil::AllDatesInAMonth(At(9999, 12, 5), 1).empty());  // would end past year 9999
}

TEST_F(TimeUtilTest, WeekOfTotalWeeks) {
    // 2024-03-04 is a Monday.
    struct Case {
        // The count is the full weeks, plus one if the days left over, counted from the weekday of
        // begin, reach the wanted day. From the 4th to the 11th is one week with nothing left, so
        // Monday gets 1 + 1 = 2 and Tuesday 1. From the 4th to the 25th is three weeks, and Sunday
        // gets 3.
        DateTime begin, end;
        weekday day;
        int32_t expected;
    } cases[] = {
        {At(2024, 3, 4), At(2024, 3, 11), Monday, 2},  // both ends are Mondays
        {At(2024, 3, 4), At(2024, 3, 11), Tuesday, 1},
        {At(2024, 3, 4), At(2024, 3, 7), Wednesday, 1},
        {At(2024, 3, 4), At(2024, 3, 7), Saturday, 0},
        {At(2024, 3, 4), At(2024, 3, 7, 12), Thursday, 1},  // remainder 3.5 still reaches Thursday
        {At(2024, 3, 4, 12), At(2024, 3, 7), Thursday, 0},  // remainder 2.5 stops at Wednesday
        {At(2024, 3, 4), At(2024, 3, 25), Sunday, 3},
        {At(2024, 3, 4), At(2024, 3, 4), Monday, 1},
        {At(2024, 3, 11), At(2024, 3, 4), Monday, 0},  // reversed: -1 week and the start day
        {At(2024, 3, 11), At(2024, 3, 8), Monday, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeUtil::WeekOfTotalWeeks(c.begin, c.end, c.day), c.expected)
            << Iso(c.begin) << " .. " << Iso(c.end) << " day " << c.day.c_encoding();
}

TEST_F(TimeUtilTest, GetWeekDateRunsFromMondayToTheDay) {
    // 6 March 2024 is a Wednesday, so three dates come back, each with the input's time of day.
    EXPECT_THAT(TimeUtil::GetWeekDate(At(2024, 3, 6, 9), "MM-dd HH"),
                ElementsAre("03-04 09", "03-05 09", "03-06 09"));
    EXPECT_THAT(TimeUtil::GetWeekDate(At(2024, 3, 4), "dd"), ElementsAre("04"));
    EXPECT_EQ(TimeUtil::GetWeekDate(At(2024, 3, 10), "dd").size(), 7u);  // Sunday ends the week
    // The first day of year 1 is itself a Monday, so the search for the week's start does not have
    // to go below MinValue.
    EXPECT_THAT(TimeUtil::GetWeekDate(TimeUtil::MinValue(), "yyyy-MM-dd"), ElementsAre("0001-01-01"));
}

TEST_F(TimeUtilTest, GetTournamentDateIsTheWeekendOfAMondayFirstWeek) {
    EXPECT_THAT(TimeUtil::GetTournamentDate(At(2024, 3, 10), "yyyy-MM-dd"),
                ElementsAre("2024-03-08", "2024-03-09", "2024-03-10"));  // a Sunday: its own weekend
    EXPECT_THAT(TimeUtil::GetTournamentDate(At(2024, 3, 4), "yyyy-MM-dd"),
                ElementsAre("2024-03-08", "2024-03-09", "2024-03-10"));  // a Monday: the weekend after
    // A Saturday still starts the list at the Friday before it.
    EXPECT_THAT(TimeUtil::GetTournamentDate(At(2024, 3, 9), "MM-dd"), ElementsAre("03-08", "03-09", "03-10"));
    // The Saturday and Sunday would lie in year 10000, so the whole list is empty, not cut to one
    // entry.
    EXPECT_TRUE(TimeUtil::GetTournamentDate(At(9999, 12, 31), "yyyy").empty());  // a Friday at the very end
}

TEST_F(TimeUtilTest, Quarters) {
    struct Case {
        // Three months make a quarter, so 3 is still quarter 1 and 4 begins quarter 2. Months
        // outside 1 to 12 give -1.
        int32_t month, quarter;
    } months[] = {{1, 1}, {3, 1}, {4, 2}, {6, 2}, {7, 3}, {10, 4}, {12, 4}, {0, -1}, {13, -1}};
    for (const Case& c : months) EXPECT_EQ(TimeUtil::QuarterOfCurrent(c.month), c.quarter) << c.month;
    EXPECT_EQ(TimeUtil::QuarterOfCurrent(), 1);

    // The end is the last millisecond inside the quarter, so it belongs to the range. A bad
    // quarter or a year outside 2 to 9998 gives the full span from MinValue to MaxValue rather
    // than an error.
    struct Bounds {
        int32_t year, quarter;
        const char* begin;
        const char* end;
    } bounds[] = {
        {2021, 1, "2021-01-01 00:00:00.000", "2021-03-31 23:59:59.999"},
        {2024, 2, "2024-04-01 00:00:00.000", "2024-06-30 23:59:59.999"},
        {2021, 4, "2021-10-01 00:00:00.000", "2021-12-31 23:59:59.999"},
        {9998, 4, "9998-10-01 00:00:00.000", "9998-12-31 23:59:59.999"},
        {2021, 0, "0001-01-01 00:00:00.000", "9999-12-31 23:59:59.999"},
        {2021, 5, "0001-01-01 00:00:00.000", "9999-12-31 23:59:59.999"},
        {1, 1, "0001-01-01 00:00:00.000", "9999-12-31 23:59:59.999"},
    };
    for (const Bounds& c : bounds) {
        DateTime begin, end;
        TimeUtil::QuarterOfDate(c.year, c.quarter, begin, end);
        EXPECT_EQ(Iso(begin), c.begin) << c.year << " Q" << c.quarter;
        EXPECT_EQ(Iso(end), c.end) << c.year << " Q" << c.quarter;
    }
    DateTime begin, end;
    // August lies in the third quarter; the day and time of the input have no influence.
    TimeUtil::QuarterOfDate(At(2021, 8, 15, 12), begin, end);
    EXPECT_EQ(Iso(begin), "2021-07-01 00:00:00.000");
    EXPECT_EQ(Iso(end), "2021-09-30 23:59:59.999");
    // This overload reads neither argument: it overwrites both with the quarter of now.
    TimeUtil::QuarterOfDate(begin, end);
    EXPECT_EQ(Iso(begin), "2024-01-01 00:00:00.000");
    EXPECT_EQ(Iso(end), "2024-03-31 23:59:59.999");
}

TEST_F(TimeUtilTest, DateDiff) {
    // The DateTime overload compares dates only, so two minutes across midnight count as one day.
    EXPECT_EQ(TimeUtil::DateDiff(At(2024, 3, 1, 23, 59), At(2024, 3, 2, 0, 1)), 1);  // calendar days
    EXPECT_EQ(TimeUtil::DateDiff(At(2024, 3, 2, 0, 1), At(2024, 3, 1, 23, 59)), -1);
    EXPECT_EQ(TimeUtil::DateDiff(At(2024, 1, 1), At(2025, 1, 1)), 366);

    // The text overload measures elapsed time instead and cuts it to whole days: 23 hours give 0,
    // and -47 hours give -1. Both texts go through parsing, so their separators may differ.
    struct Case {
        const char* start;
        const char* end;
        int32_t expected;
    } cases[] = {
        {"2024-03-01 12:00:00", "2024-03-02 11:00:00", 0},  // 23 hours
        {"2024-03-01 12:00:00", "2024-03-03 12:00:00", 2},
        {"2024-03-03 12:00:00", "2024-03-01 13:00:00", -1},  // -1 day 23 hours, toward zero
        {"2024-03-01", "2024/3/31", 30},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeUtil::DateDiff(c.start, c.end), c.expected) << c.start;
    // One unreadable side is enough for an empty result; 0 would look like two times less than a
    // day apart.
    EXPECT_EQ(TimeUtil::DateDiff("2024-03-01", "later"), std::nullopt);
    EXPECT_EQ(TimeUtil::DateDiff("", "2024-03-01"), std::nullopt);
}

}  // namespace
