#pragma once
// The difficulty curve: what a level at a given 0-based index may contain. The generator builds to
// these limits and the checker holds every committed level to them.
#include <cstdint>

#include "levelgen/LevelString.h"

namespace ws::levels {

struct LevelBand {
    int FirstIndex;
    int LastIndex;  // inclusive; -1 for the open-ended last band
    int MinRows, MaxRows;
    int MinCols, MaxCols;
    int MinWords, MaxWords;
    int MinWordLength, MaxWordLength;
    uint8_t Directions;      // DirectionBit set
    bool CapHardDirections;  // at most a third of the answers in N, NW, SW, W
    bool NeedsCrossing;      // at least two answers share a cell
};

class LevelBands {
public:
    static const LevelBand& ForIndex(int index);
    static int Count();
    static const LevelBand& At(int band);
    static int BandOf(int index);
    // Most answers a level of `wordCount` answers may lay in the hard directions.
    static int MaxHardAnswers(int wordCount) { return wordCount / 3; }
    // Every level lays its answers in at least this many directions, so each teaches reading.
    static constexpr int kMinDirections = 2;
    // Across a list no answer appears in more levels than this.
    static constexpr int kMaxAnswerUses = 8;
    // A theme that comes back may reuse at most this share of the answers it had before.
    static int MaxReusedAnswers(int earlierAnswers) { return earlierAnswers / 3; }
};

}  // namespace ws::levels
