#pragma once
// SplitMix64 with our own bounded draws and shuffle. Level generation must give the same levels on
// every compiler and standard library, so no std distributions and no engine-wide generator.
#include <cstdint>
#include <utility>
#include <vector>

namespace ws::levels {

class Prng {
public:
    explicit Prng(uint64_t seed) : m_State(seed) {}

    uint64_t Next() {
        uint64_t z = (m_State += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, n); 0 when n is 0. Rejection keeps it unbiased.
    uint64_t Below(uint64_t n) {
        if (n == 0) return 0;
        const uint64_t limit = UINT64_MAX - UINT64_MAX % n;
        uint64_t v;
        do v = Next();
        while (v >= limit);
        return v % n;
    }
    // Uniform in [lo, hi], both ends included.
    int Between(int lo, int hi) { return hi <= lo ? lo : lo + int(Below(uint64_t(hi - lo + 1))); }
    // True with probability percent / 100.
    bool Chance(int percent) { return int(Below(100)) < percent; }

    template <class T>
    void Shuffle(std::vector<T>& list) {
        for (size_t n = list.size(); n > 1; --n) std::swap(list[size_t(Below(n))], list[n - 1]);
    }

    // A well-mixed seed for one item of a stream, so each level depends only on (seed, index).
    static uint64_t Mix(uint64_t seed, uint64_t item) {
        Prng p(seed ^ (item * 0xD1B54A32D192ED03ull));
        p.Next();
        return p.Next();
    }

private:
    uint64_t m_State;
};

}  // namespace ws::levels
