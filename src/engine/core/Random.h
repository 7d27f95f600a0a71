#pragma once
// The engine's random numbers. Integer ranges are [min, max); real ranges are [min, max], both ends
// included. One process-wide generator, seeded from the clock; tests call Seed for repeatable runs.
//
// Thread safety: main thread only.
#include <cstdint>

namespace engine {
namespace Random {
void Seed(uint64_t seed);
// Uniform integer in [min, max); returns min when max <= min.
int32_t Range(int32_t min, int32_t max);
// Uniform real in [min, max], both ends included.
float Range(float min, float max);
// Uniform real in [0, 1], both ends included.
float Value();
// Uniform 64 random bits.
uint64_t Next();
}  // namespace Random
}  // namespace engine
