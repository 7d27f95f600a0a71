#pragma once
// The difficulty curve: what a level at a given 0-based index may contain. The generator builds to
// these limits and the checker holds every committed level to them.
#include <cstdint>

#include "levelcheck/LevelString.h"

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
};

class LevelBands {
public:
    static const LevelBand& ForIndex(int index);
    static int Count();
    static const LevelBand& At(int band);
    static int BandOf(int index);
    // Most answers a level of `wordCount` answers may lay in the hard directions.
    static int MaxHardAnswers(int wordCount) { return wordCount / 3; }
};

}  // namespace ws::levels
