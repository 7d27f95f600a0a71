/*
 * Draws random numbers from one generator shared by the whole process. Gen() creates its state on
 * first use and seeds it from two clocks; Random::Seed overwrites that state, which makes later
 * draws repeatable. The ranges are shaped from its raw 64-bit output.
 */
#include "engine/core/Random.h"

#include <chrono>

namespace engine {
namespace {
// xoshiro256** seeded through splitmix64: fast, good quality, identical on every platform.
struct Xoshiro {
    uint64_t s[4];
    // Each word mixes a different seed value through a reversible step, so the state is never all
    // zero, which would make Next return zero forever.
    void Seed(uint64_t seed) {
        for (auto& v : s) {
            seed += 0x9E3779B97F4A7C15ull;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            v = z ^ (z >> 31);
        }
    }
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t Next() {
        uint64_t result = Rotl(s[1] * 5, 7) * 9;
        uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

Xoshiro& Gen() {
    static Xoshiro g = [] {
        Xoshiro x;
        x.Seed(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               uint64_t(std::chrono::system_clock::now().time_since_epoch().count()));
        return x;
    }();
    return g;
}
}  // namespace

void Random::Seed(uint64_t seed) { Gen().Seed(seed); }

uint64_t Random::Next() { return Gen().Next(); }

int32_t Random::Range(int32_t min, int32_t max) {
    if (max <= min) return min;
    uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    // Rejection sampling keeps the draw exactly uniform.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // With a span of 6, UINT64_MAX % 6 is 3, so limit is a multiple of 6 and the top four outputs
    // are redrawn.
    uint64_t r;
    do {
        r = Gen().Next();
    } while (r >= limit);
    return int32_t(int64_t(min) + int64_t(r % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps so that both 0 and 1 can come out.
    return float(Gen().Next() >> 40) / float((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace engine
