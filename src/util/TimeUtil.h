#pragma once
// Date and time helpers: Unix time, formatted dates, day, week, month and quarter arithmetic, and a
// clock-style duration text. "Now" is always UTC; a DateTime is a calendar date and time of day with
// no zone attached (milliseconds from 1970-01-01 00:00) unless a function says otherwise.
//
// Accepted date texts (leading and trailing blanks ignored):
//   yyyy-M-d or yyyy/M/d (year 1-9999 written with 1 to 4 digits, month and day with 1 or 2),
//   optionally followed by a space or "T" and H:m, H:m:s or H:m:s.f (1 to 7 fraction digits,
//   kept to the millisecond). Impossible dates and times ("2021-02-30", "24:00") are refused.
// Format patterns: yyyy yy y, MM M (MMM MMMM: English month names), dd d (ddd dddd: English day
//   names), HH H (0-23), hh h (1-12), mm m, ss s, f to fffffff (fraction), tt t (AM/PM);
//   'quoted' or "quoted" text and \x are copied as they are, any other character too.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ws {

using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

class TimeUtil {
public:
    // ---- Range, construction, parsing and formatting ------------------------------------------
    // 0001-01-01 00:00:00.000, the smallest representable date.
    static DateTime MinValue();
    // 9999-12-31 23:59:59.999, the greatest representable date.
    static DateTime MaxValue();
    // The given date and time; nullopt (logged) for an impossible one or one outside the range.
    static std::optional<DateTime> MakeDateTime(int32_t year, int32_t month, int32_t day, int32_t hour = 0,
                                                int32_t minute = 0, int32_t second = 0,
                                                int32_t millisecond = 0);
    // A text in one of the accepted forms above; nullopt for anything else (not logged).
    static std::optional<DateTime> Parse(std::string_view text);
    // `time` written with `format` (see above).
    static std::string Format(DateTime time, std::string_view format);

    // ---- Now and test hooks -------------------------------------------------------------------
    // The current UTC date and time (or the fixed moment set for tests).
    static DateTime Now();
    // Fixes "now" for tests; nullopt goes back to the system clock.
    static void SetNowForTesting(std::optional<DateTime> now);
    // Uses this IANA zone ("Asia/Shanghai") as the local zone; "" goes back to the system zone.
    // False (logged) for an unknown zone, which leaves the current one in place.
    static bool SetTimeZoneForTesting(const std::string& zoneId);

    // ---- Unix time ----------------------------------------------------------------------------
    // Whole seconds from 1970-01-01 00:00 UTC to now.
    static int64_t GetCurrTime();
    // Whole seconds from 1970-01-01 00:00 to `time`, without any zone conversion.
    static int64_t GetCurrTime(DateTime time);
    // The Unix time `timestampSec` as local clock time (with the zone offset in force at that moment);
    // clamped (logged) to the representable range.
    static DateTime GetDateTime(int64_t timestampSec);
    // Whether the UTC date of the Unix time `time` is today's UTC date or later.
    static bool UtcSameDay(int64_t time);
    // Whether both Unix times fall on the same calendar day of UTC+8.
    static bool IsMoreThanOneDay(int32_t time_seconds1, int32_t time_seconds2);

    // ---- Date-time stamps (100-nanosecond ticks since 0001-01-01 UTC, bit 62 marking UTC) ------
    // The stamp of the Unix time `unixMilliseconds`, as stored under "AppFirstOpen".
    static int64_t UtcTicksStamp(int64_t unixMilliseconds);
    // Whole minutes (truncated) from the stamp written as decimal text to `unixMilliseconds`; false
    // when the text is not a 64-bit integer.
    static bool MinutesSinceStamp(const std::string& stamp, int64_t unixMilliseconds, int64_t& minutes);

    // ---- Formatted dates and times (from now, UTC) ----------------------------------------------
    // Today as "yyyy-MM-dd".
    static std::string GetDate();
    // Now written with `format`.
    static std::string GetTime(std::string_view format);
    // Now plus `relativeday` days as "yyyy-MM-dd HH:mm:ss"; "" (logged) past the representable range.
    static std::string GetDateTimeOfDay(int32_t relativeday);
    // Now plus `relativeday` minutes as "yyyy-MM-dd HH:mm:ss"; "" (logged) past the range.
    static std::string GetDateTimeOfMinutes(int32_t relativeday);
    // The date of `datetimestr` as "yyyy-MM-dd"; `replacestr` when the text is empty, not a date, or
    // the date is 1900-01-01.
    static std::string GetDate(std::string_view datetimestr, std::string_view replacestr);
    // An eight-digit yyyyMMdd number as "yyyy-MM-dd" (or with chnType "yyyy年MM月dd日"); any other
    // value as its plain decimal text.
    static std::string FormatDate(int32_t date);
    static std::string FormatDate(int32_t date, bool chnType);
    // `text` parsed and written with `format`; "0000-0-0 0:00:00" unchanged; "N/A" when unreadable.
    static std::string GetStandardDateTime(std::string_view text, std::string_view format);
    // Whether `text` is H:M or H:M:S with hours 0-23 (one or two digits each).
    static bool IsTime(std::string_view text);
    // A duration as "hh:mm:ss" from one hour on, else "mm:ss"; negative durations count as 0 ("00:00").
    static std::string SecondsToString(int32_t Seconds);

    // ---- Years and months (valid years 2-9998, months 1-12) ---------------------------------------
    static bool YearIsLeap(int32_t year);
    // 365 or 366; -1 for an invalid year.
    static int32_t YearOfTotalDay(int32_t year);
    // year-01-01 00:00; MaxValue for an invalid year.
    static DateTime YearOfFirstDay(int32_t year);
    // year-12-31 00:00; MaxValue for an invalid year.
    static DateTime YearOfLastDay(int32_t year);
    // Days of the current month.
    static int32_t MonthOfTotalDay();
    // Days of that month; -1 for an invalid year or month.
    static int32_t MonthOfTotalDay(int32_t year, int32_t month);
    // First day of the current month / of that month at 00:00; MaxValue when invalid.
    static DateTime MonthOfFirstDay();
    static DateTime MonthOfFirstDay(int32_t year, int32_t month);
    // Last day of the current month / of that month at 00:00; MaxValue when invalid.
    static DateTime MonthOfLastDay();
    static DateTime MonthOfLastDay(int32_t year, int32_t month);
    // Every day at 00:00, ascending, from the earlier to the later of: the first day of `time`'s month
    // and that day moved by `Month` months (earlier included, later excluded). Empty (logged) when
    // the move leaves the representable range.
    static std::vector<DateTime> AllDatesInAMonth(DateTime time, int32_t Month);

    // ---- Weeks and quarters (weeks start on Monday) -----------------------------------------------
    // How many times `weekday` occurs in the whole weeks from beginDate to endDate plus the days left.
    static int32_t WeekOfTotalWeeks(DateTime beginDate, DateTime endDate, std::chrono::weekday weekday);
    // The days from the Monday of dateStart's week up to dateStart, each written with `format`.
    static std::vector<std::string> GetWeekDate(DateTime dateStart, std::string_view format);
    // Friday, Saturday and Sunday of dateStart's week, each written with `format`; empty (logged)
    // when one of them lies past the representable range.
    static std::vector<std::string> GetTournamentDate(DateTime dateStart, std::string_view format);
    // Quarter (1-4) of the current month.
    static int32_t QuarterOfCurrent();
    // (month - 1) / 3 + 1; -1 for an invalid month.
    static int32_t QuarterOfCurrent(int32_t month);
    // Bounds of the current quarter / of fromDate's quarter / of that quarter: begin is its first day
    // at 00:00, end the last millisecond before the next quarter. MinValue and MaxValue when invalid.
    static void QuarterOfDate(DateTime& begin, DateTime& end);
    static void QuarterOfDate(DateTime fromDate, DateTime& begin, DateTime& end);
    static void QuarterOfDate(int32_t year, int32_t quarter, DateTime& begin, DateTime& end);

    // ---- Day differences ----------------------------------------------------------------------
    // Calendar days from dateStart's date to dateEnd's date (times of day ignored).
    static int32_t DateDiff(DateTime dateStart, DateTime dateEnd);
    // Whole days from dateStart to dateEnd, fraction dropped toward zero; nullopt (logged) when a
    // text is unreadable.
    static std::optional<int32_t> DateDiff(std::string_view dateStart, std::string_view dateEnd);
};

}  // namespace ws
