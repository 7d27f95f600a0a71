/*
 * Connects the daily puzzle's statistics and progress record to the preference store and the
 * player's coins. Begin and Finish each load the statistics, let DailyStats decide what changes,
 * and write them back; Finish then clears the matching record and credits the coins. The day to
 * play is not stored: it waits in a static until it is taken once. Days are plain day numbers
 * throughout, turned into calendar dates only for the labels.
 */
#include "daily/DailyProgress.h"

#include <charconv>
#include <chrono>

#include "player/PlayerDataModule.h"
#include "player/PlayerDate.h"
#include "player/PrefsUtil.h"

namespace ws {
namespace {
constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Counts from the system clock's epoch, so day 0 is 1970-01-01 and negative days fall before it.
std::chrono::year_month_day Ymd(int64_t day) {
    return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{day}}};
}

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}
}  // namespace

int64_t DailyProgress::Today() {
    return PlayerDate::DayOf(PlayerDataModule::Instance().NowSeconds());
}

DailyStats DailyProgress::LoadStats() {
    return DailyStats(PrefsUtil::GetString(kStatsKey));
}

bool DailyProgress::SaveStats(const DailyStats& stats) {
    return PrefsUtil::SetString(kStatsKey, stats.ToString());
}

void DailyProgress::SetPlayingDay(std::optional<int64_t> day) {
    s_PlayingDay = day;
}

// Reading also clears the day, so a second call gets nothing unless SetPlayingDay ran in between.
std::optional<int64_t> DailyProgress::TakePlayingDay() {
    std::optional<int64_t> day = s_PlayingDay;
    s_PlayingDay.reset();
    return day;
}

std::optional<int64_t> DailyProgress::RecordDay() {
    const std::string stored = PrefsUtil::GetString(kRecordKey);
    const size_t semi = stored.find(';');
    int64_t day = 0;
    if (semi == std::string::npos || semi == 0) return std::nullopt;
    auto [end, ec] = std::from_chars(stored.data(), stored.data() + semi, day);
    // The number must fill everything before the semicolon: "123;x" gives 123, while "12a;x" gives
    // no day. The empty text left by ClearRecord has no semicolon and was turned away above.
    if (ec != std::errc() || end != stored.data() + semi) return std::nullopt;
    return day;
}

std::string DailyProgress::LoadRecord(int64_t day) {
    // An absent or unreadable day compares unequal to any number, so it also yields "". Past this
    // check a semicolon is certain to exist, and only the first one separates, so the record may
    // contain more.
    if (RecordDay() != day) return {};
    const std::string stored = PrefsUtil::GetString(kRecordKey);
    return stored.substr(stored.find(';') + 1);
}

bool DailyProgress::SaveRecord(int64_t day, const std::string& record) {
    return PrefsUtil::SetString(kRecordKey, std::to_string(day) + ";" + record);
}

bool DailyProgress::ClearRecord() {
    return PrefsUtil::SetString(kRecordKey, "");
}

void DailyProgress::Begin(int64_t day) {
    DailyStats stats = LoadStats();
    // MarkPlayed returns false when nothing changed, which spares a write each time the same
    // puzzle is reopened.
    if (stats.MarkPlayed(day, Today())) (void)SaveStats(stats);
}

DailyStats::FinishResult DailyProgress::Finish(int64_t day, bool usedProps) {
    DailyStats stats = LoadStats();
    const DailyStats::FinishResult result = stats.MarkFinished(day, Today(), usedProps);
    // The paid mark is stored before the coins: a kill between the two can cost one reward, never pay
    // a day twice.
    (void)SaveStats(stats);
    // A record of another day is left alone, so finishing one puzzle does not discard progress in
    // a different one.
    if (RecordDay() == day) (void)ClearRecord();
    if (result.pay) PlayerDataModule::Instance().UpdateMoney(kRewardCoins, false);
    return result;
}

std::string DailyProgress::DayLabel(int64_t day) {
    const std::chrono::year_month_day ymd = Ymd(day);
    const std::chrono::weekday wd{std::chrono::sys_days{std::chrono::days{day}}};
    // c_encoding counts from Sunday as 0, matching kWeekdays, while months count from 1 and need
    // the shift. Day 0 gives "Thu, Jan 1".
    return std::string(kWeekdays[wd.c_encoding()]) + ", " + kMonths[unsigned(ymd.month()) - 1] + " " +
           std::to_string(unsigned(ymd.day()));
}

std::string DailyProgress::ShortDayLabel(int64_t day) {
    const std::chrono::year_month_day ymd = Ymd(day);
    return Upper(kMonths[unsigned(ymd.month()) - 1]) + " " + std::to_string(unsigned(ymd.day()));
}

int32_t DailyProgress::DayOfMonth(int64_t day) {
    return int32_t(unsigned(Ymd(day).day()));
}

}  // namespace ws
