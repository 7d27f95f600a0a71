#pragma once
// The few UTC calendar helpers the player data needs: stored dates are "yyyy-MM-dd" and date-times
// "yyyy-MM-dd HH:mm:ss", both UTC. Days are counted from 1970-01-01.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ws {

class PlayerDate {
public:
    // Whole seconds since 1970-01-01 00:00 UTC.
    static int64_t Now();
    // The UTC day (days since 1970-01-01) of a moment in Unix seconds.
    static int64_t DayOf(int64_t unixSeconds);
    static std::string FormatDate(int64_t unixSeconds);
    static std::string FormatDateTime(int64_t unixSeconds);
    // The day of "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss" (the time of day is checked, then ignored);
    // nullopt for anything else, including impossible dates.
    static std::optional<int64_t> ParseDay(std::string_view text);
};

}  // namespace ws
