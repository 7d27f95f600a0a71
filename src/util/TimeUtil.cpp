/*
 * Turns date texts, Unix seconds and tick stamps into calendar values, does the arithmetic on them
 * with std::chrono and writes them back as text. Parse and Format are the two ends of that path,
 * and the text helpers chain them. Functions that take no moment of their own start from Now,
 * which prefers the fixed test moment to the system clock. That moment and the test zone share one
 * mutex-guarded State, and GetDateTime alone reads the zone. Bad input is answered with a marker
 * such as nullopt, -1, MaxValue or a replacement text, so callers have to check for it.
 */
#include "util/TimeUtil.h"

#include <charconv>

#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
#include <regex>

#include "engine/core/Log.h"
#include "util/internal/ZoneOffsets.h"

namespace ws {
namespace {

using namespace std::chrono;

constexpr const char* kTag = "TimeUtil";
constexpr const char* kDateTimePattern = "yyyy-MM-dd HH:mm:ss";
constexpr int64_t kMsPerDay = 86'400'000;

constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
// Sunday comes first because Format indexes this table with c_encoding(), where Sunday is 0;
// IsoWeekday counts differently and must not be used as an index here.
constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};

// The test hooks and the local zone; TimeUtil may be called off the main thread.
struct State {
    // Guards both fields below. It is not recursive, so code that holds it must not call Now() or
    // a function that does.
    std::mutex mutex;
    std::optional<DateTime> fixedNow;
    std::unique_ptr<ZoneOffsets> zone;  // null: the system zone
};
State& GetState() {
    // Built on first use, which the language makes thread-safe, so it does not depend on the
    // initialization order of other globals.
    static State state;
    return state;
}

// Does no checking: the result may be an impossible date, so callers test the parts or ok() before
// converting it to sys_days.
year_month_day Ymd(int32_t y, int32_t m, int32_t d) {
    return year_month_day{std::chrono::year{y}, std::chrono::month{unsigned(m)},
                          std::chrono::day{unsigned(d)}};
}

// One year narrower than the representable range at each end, so steps into a neighbouring month
// or quarter stay inside it: the fourth quarter of 9998 is computed from 9999-01-01.
bool ValidYear(int32_t year) {
    return year >= 2 && year <= 9998;
}
bool ValidMonth(int32_t month) {
    return month >= 1 && month <= 12;
}

bool InRange(DateTime t) {
    return t >= TimeUtil::MinValue() && t <= TimeUtil::MaxValue();
}

// First day of the given month at 00:00 (the caller checked year and month).
DateTime FirstOfMonth(int32_t year, int32_t month) {
    return DateTime(sys_days(Ymd(year, month, 1)));
}

// floor, not a truncating cast, keeps dates before 1970 right: 1969-12-31 12:00 is half a day
// below zero and floors to day -1, where truncation would give day 0, 1970-01-01.
year_month_day DateOf(DateTime t) {
    return year_month_day(floor<days>(t));
}

// Monday 1 ... Sunday 7.
int32_t IsoWeekday(DateTime t) {
    return int32_t(weekday(floor<days>(t)).iso_encoding());
}

// Reads 1 to maxDigits decimal digits at `pos`.
bool ReadNumber(std::string_view s, size_t& pos, size_t maxDigits, int32_t& out) {
    size_t start = pos;
    int32_t value = 0;
    while (pos < s.size() && pos - start < maxDigits && s[pos] >= '0' && s[pos] <= '9') {
        value = value * 10 + (s[pos] - '0');
        ++pos;
    }
    out = value;
    return pos > start;
}

// `width` is a minimum and does not count the minus sign: Pad(7, 2) is "07", Pad(-5, 2) is "-05"
// and Pad(123, 2) stays "123".
std::string Pad(int64_t value, size_t width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

// The range is checked after the caller's addition. That is early enough, since even 2,147,483,647
// days are about 1.9e17 milliseconds, far below the 64-bit limit.
std::string FormatOrEmpty(DateTime t, const char* what) {
    if (!InRange(t)) {
        engine::Log::Warning(kTag, std::string(what) + ": the date lies outside years 1-9999");
        return "";
    }
    return TimeUtil::Format(t, kDateTimePattern);
}

}  // namespace

// ---- Range, construction, parsing and formatting ---------------------------------------------------

DateTime TimeUtil::MinValue() {
    return DateTime(sys_days(std::chrono::year(1) / January / 1));
}

DateTime TimeUtil::MaxValue() {
    return DateTime(sys_days(std::chrono::year(9999) / December / 31)) + hours(24) - milliseconds(1);
}

std::optional<DateTime> TimeUtil::MakeDateTime(int32_t year, int32_t month, int32_t day_, int32_t hour,
                                               int32_t minute, int32_t second, int32_t millisecond) {
    const year_month_day ymd = Ymd(year, month, day_);
    // ok() catches days the month does not have, such as 30 February. The year needs its own test
    // because std::chrono accepts years well outside 1-9999.
    if (year < 1 || year > 9999 || month < 1 || day_ < 1 || !ymd.ok() || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999) {
        engine::Log::Warning(kTag, "MakeDateTime: no such date " + std::to_string(year) + "-" +
                                       std::to_string(month) + "-" + std::to_string(day_) + " " +
                                       std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                                       std::to_string(second) + "." + std::to_string(millisecond));
        return std::nullopt;
    }
    return DateTime(sys_days(ymd)) + hours(hour) + minutes(minute) + seconds(second) +
           milliseconds(millisecond);
}

std::optional<DateTime> TimeUtil::Parse(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);

    size_t pos = 0;
    int32_t y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    if (!ReadNumber(text, pos, 4, y) || pos >= text.size()) return std::nullopt;
    // The first separator is remembered and must come back after the month, so "2021-03/04" is
    // refused.
    char sep = text[pos];
    if (sep != '-' && sep != '/') return std::nullopt;
    ++pos;
    if (!ReadNumber(text, pos, 2, mo) || pos >= text.size() || text[pos] != sep) return std::nullopt;
    ++pos;
    if (!ReadNumber(text, pos, 2, d)) return std::nullopt;
    // A date alone is complete: the time fields keep their zeros and the result is midnight.
    if (pos < text.size()) {
        // Exactly one "T" or any number of spaces may stand before the time, but once either is
        // there, at least H:m must follow.
        if (text[pos] == 'T') {
            ++pos;
        } else if (text[pos] == ' ') {
            while (pos < text.size() && text[pos] == ' ') ++pos;
        } else {
            return std::nullopt;
        }
        if (!ReadNumber(text, pos, 2, h) || pos >= text.size() || text[pos] != ':') return std::nullopt;
        ++pos;
        if (!ReadNumber(text, pos, 2, mi)) return std::nullopt;
        if (pos < text.size()) {
            if (text[pos] != ':') return std::nullopt;
            ++pos;
            if (!ReadNumber(text, pos, 2, s)) return std::nullopt;
            if (pos < text.size()) {
                if (text[pos] != '.') return std::nullopt;
                ++pos;
                // The digits are counted by position because the value loses leading zeros: ".05"
                // reads as 5 from two digits and must become 50 ms, not 500.
                size_t start = pos;
                int32_t fraction = 0;
                if (!ReadNumber(text, pos, 7, fraction)) return std::nullopt;
                // Keep milliseconds: scale the digits read to exactly three.
                size_t digits = pos - start;
                // At most one of the two loops runs. ".5" grows from 5 to 500, while ".1234567" is
                // cut from 1234567 to 123, without rounding.
                for (size_t i = digits; i < 3; ++i) fraction *= 10;
                for (size_t i = 3; i < digits; ++i) fraction /= 10;
                ms = fraction;
            }
        }
        // Text after a complete time, such as a trailing "Z", makes the whole input unreadable, so
        // no zone mark is silently dropped.
        if (pos != text.size()) return std::nullopt;
    }
    const year_month_day ymd = Ymd(y, mo, d);
    // Two-digit fields cannot be negative, so only upper limits are tested for the time; ok()
    // refuses month 0, day 0 and days past the month's end.
    if (y < 1 || !ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return DateTime(sys_days(ymd)) + hours(h) + minutes(mi) + seconds(s) + milliseconds(ms);
}

std::string TimeUtil::Format(DateTime time, std::string_view format) {
    // Flooring to the day leaves a time of day that is never negative. One millisecond before 1970
    // becomes 1969-12-31 with 23:59:59.999.
    const sys_days date = floor<days>(time);
    const year_month_day ymd(date);
    const hh_mm_ss<milliseconds> tod(time - date);
    const int32_t year = int32_t(ymd.year());
    const int32_t month = int32_t(unsigned(ymd.month()));
    const int32_t dayOfMonth = int32_t(unsigned(ymd.day()));
    const int32_t hour = int32_t(tod.hours().count());
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int32_t hour12 = hour % 12 == 0 ? 12 : hour % 12;
    const int64_t millis = tod.subseconds().count();

    std::string out;
    for (size_t i = 0; i < format.size();) {
        char c = format[i];
        // The text runs to the next quote of the same kind, so the other kind can stand inside it.
        // Without a closing quote the rest of the pattern is taken literally, and `i` moves past
        // the end, which stops the loop.
        if (c == '\'' || c == '"') {
            size_t close = format.find(c, i + 1);
            if (close == std::string_view::npos) close = format.size();
            out.append(format.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        // A backslash that ends the pattern has nothing to escape; it falls through to the default
        // case and is written itself.
        if (c == '\\' && i + 1 < format.size()) {
            out.push_back(format[i + 1]);
            i += 2;
            continue;
        }
        // The length of a run of equal letters selects the form, and letters are case-sensitive:
        // "MM" is the month, "mm" the minutes.
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == c) ++run;
        switch (c) {
            case 'y':
                // One or two letters give the year within its century, so 2005 is "5" with "y" and
                // "05" with "yy". Longer runs pad the full year: year 5 with "yyyy" is "0005".
                out += run <= 2 ? Pad(year % 100, run) : Pad(year, run);
                break;
            case 'M':
                if (run <= 2)
                    out += Pad(month, run);
                else
                    out += run == 3 ? std::string(kMonthNames[month - 1], 3) : kMonthNames[month - 1];
                break;
            case 'd':
                if (run <= 2) {
                    out += Pad(dayOfMonth, run);
                } else {
                    const char* name = kDayNames[weekday(date).c_encoding()];
                    out += run == 3 ? std::string(name, 3) : name;
                }
                break;
            case 'H':
                // Runs longer than two are capped, so "HHH" writes the same as "HH"; the other
                // clock fields do likewise.
                out += Pad(hour, std::min<size_t>(run, 2));
                break;
            case 'h':
                out += Pad(hour12, std::min<size_t>(run, 2));
                break;
            case 'm':
                out += Pad(tod.minutes().count(), std::min<size_t>(run, 2));
                break;
            case 's':
                out += Pad(tod.seconds().count(), std::min<size_t>(run, 2));
                break;
            case 'f': {
                // Builds seven fraction digits and cuts them to the run length without rounding:
                // 45 ms becomes "0450000", so "ff" writes "04" and "fff" writes "045".
                std::string digits = Pad(millis, 3) + "0000";
                out += digits.substr(0, std::min<size_t>(run, 7));
                break;
            }
            case 't':
                out += run == 1 ? (hour < 12 ? "A" : "P") : (hour < 12 ? "AM" : "PM");
                break;
            default:
                out.append(run, c);
                break;
        }
        i += run;
    }
    return out;
}

// ---- Now and test hooks ---------------------------------------------------------------------

DateTime TimeUtil::Now() {
    {
        // The inner block releases the lock before the system clock is read; the fixed moment is
        // copied out while the lock is still held.
        State& st = GetState();
        std::lock_guard lock(st.mutex);
        if (st.fixedNow) return *st.fixedNow;
    }
    return floor<milliseconds>(system_clock::now());
}

void TimeUtil::SetNowForTesting(std::optional<DateTime> now) {
    State& st = GetState();
    std::lock_guard lock(st.mutex);
    st.fixedNow = now;
}

bool TimeUtil::SetTimeZoneForTesting(const std::string& zoneId) {
    State& st = GetState();
    std::lock_guard lock(st.mutex);
    if (zoneId.empty()) {
        st.zone.reset();
        return true;
    }
    // The lookup goes into a local first, so an unknown name returns without having touched the
    // zone in use.
    std::unique_ptr<ZoneOffsets> zone = ZoneOffsets::Named(zoneId);
    if (!zone) {
        engine::Log::Warning(kTag, "unknown time zone " + zoneId);
        return false;
    }
    st.zone = std::move(zone);
    return true;
}

// ---- Unix time ------------------------------------------------------------------------------

int64_t TimeUtil::GetCurrTime() {
    return GetCurrTime(Now());
}

int64_t TimeUtil::GetCurrTime(DateTime time) {
    // The cast truncates toward zero, so half a second before 1970 gives 0, not -1.
    return duration_cast<seconds>(time.time_since_epoch()).count();
}

DateTime TimeUtil::GetDateTime(int64_t timestampSec) {
    // Checked in seconds first so that the millisecond arithmetic below cannot overflow.
    const int64_t minSec = GetCurrTime(MinValue()) + 86'400, maxSec = GetCurrTime(MaxValue()) - 86'400;
    // The limits lie one day inside the range, so adding a zone offset of less than a day cannot
    // leave it. The price is that times within that outer day are clamped too.
    if (timestampSec < minSec || timestampSec > maxSec) {
        engine::Log::Warning(kTag,
                             "GetDateTime: " + std::to_string(timestampSec) + " lies outside years 1-9999");
        return timestampSec < minSec ? MinValue() : MaxValue();
    }
    const DateTime utc{seconds(timestampSec)};
    int64_t offset = 0;
    {
        State& st = GetState();
        std::lock_guard lock(st.mutex);
        // Owns the system zone for the length of this call; `zone` only points into it or into
        // State. The lock stays held while `zone` is used, because SetTimeZoneForTesting may
        // replace the object.
        std::unique_ptr<ZoneOffsets> system;
        const ZoneOffsets* zone = st.zone.get();
        if (!zone) {
            system = ZoneOffsets::System();
            zone = system.get();
        }
        if (!zone || !zone->OffsetAt(int64_t(utc.time_since_epoch().count()), offset)) {
            engine::Log::Warning(kTag, "GetDateTime: no local zone offset, using UTC");
            // Discards whatever a failed lookup may have left in `offset`, so the result is plain
            // UTC.
            offset = 0;
        }
    }
    return utc + milliseconds(offset);
}

bool TimeUtil::UtcSameDay(int64_t time) {
    // Both sides in UTC: a local date against today's UTC date would call a time yesterday "today"
    // for part of every day east of Greenwich.
    return floor<days>(sys_seconds(seconds(time))) >= floor<days>(Now());
}

// Adding 28,800 seconds (8 hours) moves the day boundary to 16:00 UTC. Times 57,599 and 57,600
// become 86,399 and 86,400, which are days 0 and 1, so the answer is false although they are one
// second apart.
bool TimeUtil::IsMoreThanOneDay(int32_t time_seconds1, int32_t time_seconds2) {
    // 64-bit sums: times near the end of the 32-bit range must not overflow.
    return (int64_t(time_seconds1) + 28'800) / 86'400 == (int64_t(time_seconds2) + 28'800) / 86'400;
}

// ---- Formatted dates and times ----------------------------------------------------------------

std::string TimeUtil::GetDate() {
    return Format(Now(), "yyyy-MM-dd");
}

std::string TimeUtil::GetTime(std::string_view format) {
    return Format(Now(), format);
}

std::string TimeUtil::GetDateTimeOfDay(int32_t relativeday) {
    return FormatOrEmpty(Now() + days(relativeday), "GetDateTimeOfDay");
}

std::string TimeUtil::GetDateTimeOfMinutes(int32_t relativeday) {
    return FormatOrEmpty(Now() + minutes(relativeday), "GetDateTimeOfMinutes");
}

std::string TimeUtil::GetDate(std::string_view datetimestr, std::string_view replacestr) {
    std::optional<DateTime> parsed = Parse(datetimestr);
    if (!parsed) return std::string(replacestr);
    std::string date = Format(*parsed, "yyyy-MM-dd");
    // The comparison uses the formatted date, so 1900-01-01 counts as "no date" whatever its time
    // of day.
    return date == "1900-01-01" ? std::string(replacestr) : date;
}

std::string TimeUtil::FormatDate(int32_t date) {
    return FormatDate(date, false);
}

std::string TimeUtil::FormatDate(int32_t date, bool chnType) {
    std::string text = std::to_string(date);
    // Only the sign and the digit count are tested, not the calendar: 20211399 comes out as
    // "2021-13-99".
    if (date <= 0 || text.size() != 8) return text;
    std::string y = text.substr(0, 4), m = text.substr(4, 2), d = text.substr(6, 2);
    return chnType ? y + "年" + m + "月" + d + "日" : y + "-" + m + "-" + d;
}

std::string TimeUtil::GetStandardDateTime(std::string_view text, std::string_view format) {
    // Has to come before Parse, which refuses year 0 and would turn this text into "N/A".
    if (text == "0000-0-0 0:00:00") return std::string(text);
    std::optional<DateTime> parsed = Parse(text);
    return parsed ? Format(*parsed, format) : "N/A";
}

bool TimeUtil::IsTime(std::string_view text) {
    // Compiled once and kept, since building a regex is costly. Blanks are not trimmed as Parse
    // does, and single digits pass: "7:5" is a time, " 7:05" is not.
    static const std::regex kTime("^((([0-1]?[0-9])|(2[0-3])):([0-5]?[0-9])(:[0-5]?[0-9])?)$");
    return std::regex_match(text.begin(), text.end(), kTime);
}

std::string TimeUtil::SecondsToString(int32_t Seconds) {
    if (Seconds < 0) Seconds = 0;
    // 3,725 seconds split into 1 hour and a rest of 125, which is 2 minutes and 5 seconds:
    // "01:02:05". Hours are not wrapped at a day, so 360,000 seconds give "100:00:00".
    const int32_t h = Seconds / 3600, rest = Seconds % 3600, m = rest / 60, s = rest % 60;
    if (Seconds >= 3600) return Pad(h, 2) + ":" + Pad(m, 2) + ":" + Pad(s, 2);
    if (rest < 60) return s == 0 ? "00:00" : "00:" + Pad(s, 2);
    return Pad(m, 2) + ":" + Pad(s, 2);
}

// ---- Years and months -------------------------------------------------------------------------

bool TimeUtil::YearIsLeap(int32_t year) {
    return ValidYear(year) && std::chrono::year(year).is_leap();
}

int32_t TimeUtil::YearOfTotalDay(int32_t year) {
    if (!ValidYear(year)) return -1;
    return YearIsLeap(year) ? 366 : 365;
}

DateTime TimeUtil::YearOfFirstDay(int32_t year) {
    return ValidYear(year) ? FirstOfMonth(year, 1) : MaxValue();
}

DateTime TimeUtil::YearOfLastDay(int32_t year) {
    // December has 31 days in every year, so adding 30 to its first day needs no lookup.
    return ValidYear(year) ? FirstOfMonth(year, 12) + days(30) : MaxValue();
}

int32_t TimeUtil::MonthOfTotalDay() {
    // Now is read once, so year and month belong to the same moment even when a month ends during
    // the call.
    year_month_day today = DateOf(Now());
    return MonthOfTotalDay(int32_t(today.year()), int32_t(unsigned(today.month())));
}

int32_t TimeUtil::MonthOfTotalDay(int32_t year, int32_t month) {
    if (!ValidYear(year) || !ValidMonth(month)) return -1;
    return int32_t(unsigned(
        year_month_day_last(std::chrono::year(year), month_day_last(std::chrono::month(unsigned(month))))
            .day()));
}

DateTime TimeUtil::MonthOfFirstDay() {
    year_month_day today = DateOf(Now());
    return MonthOfFirstDay(int32_t(today.year()), int32_t(unsigned(today.month())));
}

DateTime TimeUtil::MonthOfFirstDay(int32_t year, int32_t month) {
    if (!ValidYear(year) || !ValidMonth(month)) return MaxValue();
    return FirstOfMonth(year, month);
}

DateTime TimeUtil::MonthOfLastDay() {
    year_month_day today = DateOf(Now());
    return MonthOfLastDay(int32_t(today.year()), int32_t(unsigned(today.month())));
}

DateTime TimeUtil::MonthOfLastDay(int32_t year, int32_t month) {
    if (!ValidYear(year) || !ValidMonth(month)) return MaxValue();
    // The checks above guarantee a real day count here, not the -1 that MonthOfTotalDay gives for
    // bad input.
    return FirstOfMonth(year, month) + days(MonthOfTotalDay(year, month) - 1);
}

std::vector<DateTime> TimeUtil::AllDatesInAMonth(DateTime time, int32_t Month) {
    year_month_day date = DateOf(time);
    // Moving from day 1 always lands on a real date; moving from the 31st could reach a day such
    // as 31 February.
    const year_month_day first(date.year(), date.month(), day(1));
    const year_month_day moved = first + months(Month);
    DateTime a{sys_days(first)}, b{sys_days(moved)};
    // The excluded end must be in range as well, so moving forward from December 9999 yields an
    // empty list.
    if (!InRange(a) || !InRange(b)) {
        engine::Log::Warning(
            kTag, "AllDatesInAMonth: moving by " + std::to_string(Month) + " months leaves years 1-9999");
        return {};
    }
    // A negative `Month` puts the moved date first. For a day in March 2021 and -1, the list runs
    // from 1 to 28 February; with 0 both ends coincide and it is empty.
    if (b < a) std::swap(a, b);
    std::vector<DateTime> out;
    out.reserve(size_t(floor<days>(b - a).count()));
    for (DateTime d = a; d < b; d += days(1)) out.push_back(d);
    return out;
}

// ---- Weeks and quarters -----------------------------------------------------------------------

int32_t TimeUtil::WeekOfTotalWeeks(DateTime beginDate, DateTime endDate, std::chrono::weekday weekday_) {
    // The whole-day count decides the weeks; the exact (fractional) remainder decides how many of the
    // days after beginDate are still looked at.
    const double totalDays = double((endDate - beginDate).count()) / double(kMsPerDay);
    // For 10.5 days `n` is 10, which gives one whole week, and `r` is 3.5, so the loop looks at
    // offsets 0 to 3 from beginDate.
    const int32_t n = int32_t(totalDays);
    const double r = std::fmod(totalDays, 7.0);
    int32_t weeks = n / 7;
    // Offset 0 is always looked at when `r` is 0, so Monday to the next Monday counts two Mondays.
    // `r` stays below 7, so no weekday can come up twice and the break loses nothing.
    for (int32_t i = 0; i <= r; ++i) {
        if (weekday(floor<days>(beginDate + days(i))) == weekday_) {
            ++weeks;
            break;
        }
    }
    return weeks;
}

// Starts at the Monday and counts down to 0 days back, so the list is ascending and ends with
// dateStart: one entry for a Monday, seven for a Sunday.
std::vector<std::string> TimeUtil::GetWeekDate(DateTime dateStart, std::string_view format) {
    std::vector<std::string> out;
    // 0001-01-01 was a Monday, so the Monday of a week in range is in range too.
    for (int32_t back = IsoWeekday(dateStart) - 1; back >= 0; --back)
        out.push_back(Format(dateStart - days(back), format));
    return out;
}

std::vector<std::string> TimeUtil::GetTournamentDate(DateTime dateStart, std::string_view format) {
    const int32_t index = IsoWeekday(dateStart);
    std::vector<std::string> out;
    for (int32_t weekdayIndex = 5; weekdayIndex <= 7; ++weekdayIndex) {
        // The shift may be negative: from a Wednesday (3) Friday is 2 days ahead, from a Sunday
        // (7) it is 2 days back.
        DateTime d = dateStart + days(weekdayIndex - index);
        // 9999-12-31 is a Friday, so its Saturday is already out of range; the Friday collected
        // before is dropped with the rest.
        if (!InRange(d)) {
            engine::Log::Warning(kTag, "GetTournamentDate: the weekend lies past year 9999");
            return {};
        }
        out.push_back(Format(d, format));
    }
    return out;
}

int32_t TimeUtil::QuarterOfCurrent() {
    return QuarterOfCurrent(int32_t(unsigned(DateOf(Now()).month())));
}

int32_t TimeUtil::QuarterOfCurrent(int32_t month) {
    // Integer division groups the months by three: 1 to 3 give quarter 1, and 11 gives 10 / 3 + 1
    // = 4.
    return ValidMonth(month) ? (month - 1) / 3 + 1 : -1;
}

void TimeUtil::QuarterOfDate(DateTime& begin, DateTime& end) {
    QuarterOfDate(Now(), begin, end);
}

void TimeUtil::QuarterOfDate(DateTime fromDate, DateTime& begin, DateTime& end) {
    year_month_day date = DateOf(fromDate);
    QuarterOfDate(int32_t(date.year()), QuarterOfCurrent(int32_t(unsigned(date.month()))), begin, end);
}

void TimeUtil::QuarterOfDate(int32_t year, int32_t quarter, DateTime& begin, DateTime& end) {
    if (!ValidYear(year) || quarter < 1 || quarter > 4) {
        begin = MinValue();
        end = MaxValue();
        return;
    }
    // Quarters 1 to 4 start in months 1, 4, 7 and 10. Adding three months carries over the year
    // end, so quarter 4 of 2021 ends one millisecond before 2022-01-01.
    const year_month_day first = Ymd(year, quarter * 3 - 2, 1);
    begin = DateTime(sys_days(first));
    end = DateTime(sys_days(first + months(3))) - milliseconds(1);
}

// ---- Day differences --------------------------------------------------------------------------

int32_t TimeUtil::DateDiff(DateTime dateStart, DateTime dateEnd) {
    // Both sides are floored to their date before subtracting, so 23:59 to 00:01 the next day
    // counts as 1.
    return int32_t((floor<days>(dateEnd) - floor<days>(dateStart)).count());
}

std::optional<int32_t> TimeUtil::DateDiff(std::string_view dateStart, std::string_view dateEnd) {
    std::optional<DateTime> start = Parse(dateStart), end = Parse(dateEnd);
    if (!start || !end) {
        engine::Log::Warning(
            kTag, "DateDiff: unreadable date \"" + std::string(start ? dateEnd : dateStart) + "\"");
        return std::nullopt;
    }
    // Measures elapsed time, unlike the DateTime overload: 23:59 to 00:01 the next day gives 0
    // here.
    return int32_t(duration_cast<days>(*end - *start).count());
}

namespace {
constexpr int64_t kTicksPerMillisecond = 10'000;
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 in ticks since year 1
// Ticks up to the end of year 9999 are about 3.16e18, below 2^62 (about 4.61e18), so the mark
// never overlaps the tick count.
constexpr int64_t kUtcKind = int64_t(1) << 62;
constexpr int64_t kTicksMask = kUtcKind - 1;
constexpr int64_t kTicksPerMinute = 60 * 1000 * kTicksPerMillisecond;
}  // namespace

int64_t TimeUtil::UtcTicksStamp(int64_t unixMilliseconds) {
    return (kUnixEpochTicks + unixMilliseconds * kTicksPerMillisecond) | kUtcKind;
}

bool TimeUtil::MinutesSinceStamp(const std::string& stamp, int64_t unixMilliseconds, int64_t& minutes) {
    int64_t value = 0;
    const char* end = stamp.data() + stamp.size();
    auto [p, ec] = std::from_chars(stamp.data(), end, value);
    // The whole text must be consumed: from_chars skips no leading blanks and stops at the first
    // non-digit, so "123x" fails here. `minutes` is left unchanged on failure.
    if (ec != std::errc() || p != end || stamp.empty()) return false;
    // Clears the UTC mark, so a stamp with or without it gives the same ticks; left in, it would
    // shift the difference by 2^62.
    int64_t then = value & kTicksMask;
    int64_t now = kUnixEpochTicks + unixMilliseconds * kTicksPerMillisecond;
    // 119 seconds are 1,190,000,000 ticks and give 1 minute. A stamp later than `unixMilliseconds`
    // gives zero or a negative count.
    minutes = (now - then) / kTicksPerMinute;
    return true;
}

}  // namespace ws
