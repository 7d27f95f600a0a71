/*
 * Converts between Unix seconds and fixed-width UTC text. Both formatters build on DayOf: the date
 * comes from the day number and the time from what remains, so the two halves agree before 1970
 * too. Parsing goes the other way, reading digits at fixed positions before the calendar check.
 */
#include "player/PlayerDate.h"

#include <chrono>
#include <cstdio>

namespace ws {

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Reads exactly `count` digits at `pos`.
bool Digits(std::string_view text, size_t pos, size_t count, int& out) {
    if (pos + count > text.size()) return false;
    out = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

int64_t PlayerDate::Now() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int64_t PlayerDate::DayOf(int64_t unixSeconds) {
    // Floor division, so moments before 1970 land on the right day.
    int64_t day = unixSeconds / kSecondsPerDay;
    // Division truncates toward zero: -1 gives day 0 with remainder -1, so it moves to day -1,
    // while -86400 has remainder 0 and stays at -1.
    if (unixSeconds % kSecondsPerDay < 0) --day;
    return day;
}

std::string PlayerDate::FormatDate(int64_t unixSeconds) {
    using namespace std::chrono;
    year_month_day ymd{sys_days{days{DayOf(unixSeconds)}}};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()),
                  unsigned(ymd.day()));
    return buf;
}

std::string PlayerDate::FormatDateTime(int64_t unixSeconds) {
    // Since DayOf rounds down, this is within 0 to 86399; -1 leaves 86399, printed as 23:59:59.
    int64_t rest = unixSeconds - DayOf(unixSeconds) * kSecondsPerDay;
    char buf[16];
    std::snprintf(buf, sizeof buf, " %02d:%02d:%02d", int(rest / 3600), int(rest / 60 % 60), int(rest % 60));
    return FormatDate(unixSeconds) + buf;
}

std::optional<int64_t> PlayerDate::ParseDay(std::string_view text) {
    int y = 0, m = 0, d = 0;
    // The length test must come before text[4], because the first Digits call proves only four
    // characters.
    if (!Digits(text, 0, 4, y) || text.size() < 10 || text[4] != '-' || !Digits(text, 5, 2, m) ||
        text[7] != '-' || !Digits(text, 8, 2, d))
        return std::nullopt;
    if (text.size() != 10) {
        int hh = 0, mm = 0, ss = 0;
        if (text.size() != 19 || text[10] != ' ' || !Digits(text, 11, 2, hh) || text[13] != ':' ||
            !Digits(text, 14, 2, mm) || text[16] != ':' || !Digits(text, 17, 2, ss) || hh > 23 || mm > 59 ||
            ss > 59)
            return std::nullopt;
    }
    using namespace std::chrono;
    year_month_day ymd{year{y}, month{unsigned(m)}, day{unsigned(d)}};
    // Rejects dates such as 2023-02-29, which pass the digit checks.
    if (!ymd.ok()) return std::nullopt;
    return int64_t(sys_days{ymd}.time_since_epoch().count());
}

}  // namespace ws
