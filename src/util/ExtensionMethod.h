#pragma once
// Small helpers on lists used across the game.
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace ws {

class ExtensionMethod {
public:
    // Fisher-Yates: for n from the count down to 2, swap item n-1 with a uniform pick in [0, n).
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (int n = int(list.size()); n > 1; --n) {
            int k = engine::Random::Range(0, n);
            std::swap(list[size_t(k)], list[size_t(n - 1)]);
        }
    }
};

}  // namespace ws
