#pragma once
// Builds levels along the difficulty curve from the theme word lists. A list is built level by level:
// what earlier levels used steers the answers of later ones, so a longer list with the same seed and
// themes begins with the shorter one, and levels can be appended without changing shipped ones.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "levelgen/LevelBands.h"
#include "levelgen/LevelChecker.h"
#include "levelgen/LevelString.h"
#include "levelgen/Prng.h"
#include "levelgen/ThemeList.h"

namespace ws::levels {

// What the levels made so far used: how often each answer, and which answers each theme had.
struct LevelHistory {
    std::map<std::string, int> Uses;
    std::map<std::string, std::set<std::string>> ThemeAnswers;
    void Add(const LevelData& level);
};

class LevelGenerator {
public:
    // `checker` supplies the blocklist and has the last word on every level made.
    LevelGenerator(std::vector<Theme> themes, const LevelChecker& checker, uint64_t seed);

    // The theme of the level at `index`: the themes in a shuffled order, reshuffled every round
    // through the list, never the same theme twice in a row.
    const Theme& ThemeFor(int index) const;
    // A sound level for `index` as if it came first; false (logged) when no attempt gives one.
    bool Generate(int index, LevelData& out) const;
    // The same after the levels recorded in `history`: no answer past its use cap, few answers
    // the theme had before.
    bool Generate(int index, const Theme& theme, const LevelHistory& history, LevelData& out) const;
    // Level strings for indices 0 .. count-1; false (logged) when any level fails.
    bool GenerateList(int count, std::vector<std::string>& lines) const;
    // One level on its own, numbered `number`, built to `band` with the crossing share of the last band:
    // `seed` alone decides it (not the generator's seed, nor any list around it). A build that fails
    // the checker steps to the next seed of the stream, up to `maxSteps`; false (logged) after that.
    bool GenerateForBand(const LevelBand& band, int number, const Theme& theme, uint64_t seed, int maxSteps,
                         LevelData& out) const;

    static constexpr int kMaxAttempts = 300;
    static constexpr int kMaxRerollRounds = 200;

private:
    bool TryBuild(int index, const Theme& theme, const LevelHistory& history, Prng& rng,
                  LevelData& out) const;
    bool TryBuild(int index, const LevelBand& band, int crossingPercent, const Theme& theme,
                  const LevelHistory& history, Prng& rng, LevelData& out) const;
    std::vector<int> ThemeOrder(int round) const;

    std::vector<Theme> m_Themes;
    const LevelChecker& m_Checker;
    uint64_t m_Seed;
};

}  // namespace ws::levels
