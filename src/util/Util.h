#pragma once
// General helpers: network reachability, day differences and a list shuffle.
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "util/TimeUtil.h"

namespace ws {

class Util {
public:
    // True unless the platform reports the internet as not reachable.
    static bool NetAvailable();
    // Whole days from the date part of `dateString` (a stored date or date-time text) to today's UTC
    // date, positive for a past date; nullopt (logged) when the text is not a date.
    static std::optional<int32_t> GetDifferenceDay(std::string_view dateString);
    // d1 - d2 in days, the fraction dropped toward zero.
    static int32_t GetDifferenceDay(DateTime d1, DateTime d2);

    // For each position from the last down to the first, swaps it with a uniform pick among all
    // positions (not only the unvisited ones, unlike ExtensionMethod::Shuffle).
    template <class T>
    static void Reshuffle(std::vector<T>& list) {
        const int32_t count = int32_t(list.size());
        for (int32_t p = count - 1; p >= 0; --p) {
            int32_t k = engine::Random::Range(0, count);
            std::swap(list[size_t(k)], list[size_t(p)]);
        }
    }
};

}  // namespace ws
