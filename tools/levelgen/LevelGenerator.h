#pragma once
// Builds levels along the difficulty curve from the theme word lists. A level depends only on the
// seed, its index and the theme lists, never on the levels made before it.
#include <cstdint>
#include <string>
#include <vector>

#include "levelcheck/LevelChecker.h"
#include "levelcheck/LevelString.h"
#include "levelgen/Prng.h"
#include "levelgen/ThemeList.h"

namespace ws::levels {

class LevelGenerator {
public:
    // `checker` supplies the blocklist and has the last word on every level made.
    LevelGenerator(std::vector<Theme> themes, const LevelChecker& checker, uint64_t seed);

    // The theme of the level at `index`: the themes in a shuffled order, reshuffled every round
    // through the list, never the same theme twice in a row.
    const Theme& ThemeFor(int index) const;
    // A sound level for `index`; false (logged) when no attempt gives one.
    bool Generate(int index, LevelData& out) const;
    bool Generate(int index, const Theme& theme, LevelData& out) const;
    // Level strings for indices 0 .. count-1; false (logged) when any level fails.
    bool GenerateList(int count, std::vector<std::string>& lines) const;

    static constexpr int kMaxAttempts = 300;
    static constexpr int kMaxRerollRounds = 200;

private:
    bool TryBuild(int index, const Theme& theme, Prng& rng, LevelData& out) const;
    std::vector<int> ThemeOrder(int round) const;

    std::vector<Theme> m_Themes;
    const LevelChecker& m_Checker;
    uint64_t m_Seed;
};

}  // namespace ws::levels
