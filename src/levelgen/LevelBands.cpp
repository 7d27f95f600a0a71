#include "levelgen/LevelBands.h"

namespace ws::levels {

namespace {

constexpr uint8_t kEasy = DirectionBit(Direction::E) | DirectionBit(Direction::S);
constexpr uint8_t kRising = kEasy | DirectionBit(Direction::SE) | DirectionBit(Direction::NE);
constexpr uint8_t kBackwards = kRising | DirectionBit(Direction::W) | DirectionBit(Direction::N);
constexpr uint8_t kAll = 0xFF;

// Levels 1-10 teach the game with a few short words read the natural way; every later band grows
// the grid, the answer count and the set of directions.
constexpr LevelBand kBands[] = {
    {0, 9, 5, 6, 5, 6, 3, 5, 3, 5, kEasy, false, false},
    {10, 39, 6, 8, 6, 8, 5, 7, 3, 8, kRising, false, true},
    {40, 99, 8, 10, 8, 10, 7, 10, 3, 10, kBackwards, true, true},
    {100, -1, 10, 12, 9, 10, 7, 12, 3, 10, kAll, true, true},
};
constexpr int kBandCount = int(sizeof(kBands) / sizeof(kBands[0]));

}  // namespace

int LevelBands::Count() {
    return kBandCount;
}

const LevelBand& LevelBands::At(int band) {
    if (band < 0) band = 0;
    if (band >= kBandCount) band = kBandCount - 1;
    return kBands[band];
}

int LevelBands::BandOf(int index) {
    for (int b = 0; b < kBandCount; ++b)
        if (kBands[b].LastIndex < 0 || index <= kBands[b].LastIndex) return b;
    return kBandCount - 1;
}

const LevelBand& LevelBands::ForIndex(int index) {
    return kBands[BandOf(index)];
}

}  // namespace ws::levels
