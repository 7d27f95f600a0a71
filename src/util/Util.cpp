/*
 * Hands the reachability question to the platform layer and measures day gaps, either from parsed
 * text up to now through TimeUtil or directly between two given moments.
 */
#include "util/Util.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace ws {

bool Util::NetAvailable() {
    return engine::Platform::Current().IsInternetReachable();
}

std::optional<int32_t> Util::GetDifferenceDay(std::string_view dateString) {
    std::optional<DateTime> date = TimeUtil::Parse(dateString);
    if (!date) {
        engine::Log::Warning("Util", "GetDifferenceDay: \"" + std::string(dateString) + "\" is not a date");
        return std::nullopt;
    }
    return TimeUtil::DateDiff(*date, TimeUtil::Now());
}

int32_t Util::GetDifferenceDay(DateTime d1, DateTime d2) {
    // Less than a full day gives 0: 23 hours apart is 0, 36 hours is 1 and -36 hours is -1.
    return int32_t(std::chrono::duration_cast<std::chrono::days>(d1 - d2).count());
}

}  // namespace ws
