/*
 * Checks that generated levels are repeatable, varied and sound. The random source is tested
 * first, since the same seed has to give the same levels. Most of the generator tests then build a
 * LevelGenerator from themes, a checker and a seed, and pass what it makes back through
 * LevelChecker or compare it with a second generator's output. The last two tests use tiny made-up
 * themes to cover levels that cannot be built and the order in which themes return.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "levelgen/LevelBands.h"
#include "levelgen/LevelChecker.h"
#include "levelgen/LevelGenerator.h"
#include "levelgen/Prng.h"
#include "levelgen/ThemeList.h"

namespace ws::levels {
namespace {

std::vector<Theme> RealThemes() {
    ThemeList list;
    // EXPECT is used because ASSERT cannot appear in a function that returns a value. A failed
    // load marks the test as failed, but the caller still goes on with whatever themes were read.
    EXPECT_TRUE(list.Load(WS_SOURCE_DIR "/assets-src/themes/themes.txt"));
    return list.Themes();
}

// Common short letter runs, so filler trips over them all the time and must be rolled again.
LevelChecker HeavyChecker() {
    LevelChecker checker;
    for (const char* w : {"THE", "EAT", "TEA", "ATE", "TEN", "NET", "SET", "SEA", "TOE", "ONE",
                          "EON", "AIR", "RAT", "TAR", "ART", "HER", "HEN", "NOT", "TON", "TIE"})
        checker.AddBlocklistLine(w);
    return checker;
}

TEST(Prng, IsTheStandardSplitMix64) {
    Prng rng(0);
    EXPECT_EQ(rng.Next(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(rng.Next(), 0x6E789E6AA1B965F4ull);
}

TEST(Prng, BoundedDrawsStayInRange) {
    Prng rng(7);
    std::set<int> seen;
    // Both ends belong to the range, so 3 to 6 must yield four different values. The fixed seed
    // makes the 2000 draws the same in each run.
    for (int i = 0; i < 2000; ++i) {
        int v = rng.Between(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 6);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(rng.Below(0), 0u);
    EXPECT_EQ(rng.Between(5, 5), 5);
}

// A list is built level by level, so a longer one begins with the shorter one: levels can be
// appended without changing those a player already has.
TEST(LevelGenerator, IsDeterministicAndAppendingKeepsEarlierLevels) {
    LevelChecker checker = HeavyChecker();
    LevelGenerator a(RealThemes(), checker, 42), b(RealThemes(), checker, 42),
        other(RealThemes(), checker, 43);
    std::vector<std::string> longer, shorter, changed;
    ASSERT_TRUE(a.GenerateList(120, longer));
    ASSERT_TRUE(b.GenerateList(70, shorter));
    ASSERT_TRUE(other.GenerateList(70, changed));
    for (size_t i = 0; i < shorter.size(); ++i) EXPECT_EQ(shorter[i], longer[i]) << i;
    int differs = 0;
    // The comparison adds 0 or 1. More than 60 of the 70 levels must differ between seeds 42 and
    // 43, which leaves room for a few chance matches.
    for (size_t i = 0; i < changed.size(); ++i) differs += changed[i] != shorter[i];
    EXPECT_GT(differs, 60);
}

// Over many rounds through the themes, answers and returning themes keep varying.
TEST(LevelGenerator, VariesAnswersAcrossAList) {
    LevelChecker checker;
    LevelGenerator generator(RealThemes(), checker, 3);
    std::vector<std::string> lines;
    ASSERT_TRUE(generator.GenerateList(700, lines));
    std::vector<LevelData> levels;
    // CheckVariety takes parsed levels, so the generated lines are read back first, which also
    // shows that each of them parses.
    for (const std::string& line : lines) {
        LevelData level;
        std::string error;
        ASSERT_TRUE(LevelString::Parse(line, level, error)) << error;
        levels.push_back(std::move(level));
    }
    EXPECT_TRUE(checker.CheckVariety(levels).empty());
}

TEST(LevelGenerator, KeepsEveryBandsRulesUnderAHeavyBlocklist) {
    LevelChecker checker = HeavyChecker();
    LevelGenerator generator(RealThemes(), checker, 9);
    std::vector<std::set<int>> directions(static_cast<size_t>(LevelBands::Count()));
    std::vector<int> crossings(size_t(LevelBands::Count()), 0);
    for (int index = 0; index < 160; ++index) {
        LevelData level;
        ASSERT_TRUE(generator.Generate(index, level)) << index;
        // Comparing with an empty list makes a failure print the problems themselves.
        ASSERT_EQ(checker.CheckLevel(index, level), std::vector<std::string>{}) << index;
        EXPECT_EQ(level.Theme, generator.ThemeFor(index).Title);
        const int band = LevelBands::BandOf(index);
        std::set<std::pair<int, int>> cells;
        bool crossing = false;
        for (size_t i = 0; i < level.Answers.size(); ++i) {
            const LevelAnswer& a = level.Answers[i];
            if (i) {
                EXPECT_LE(a.Word.size(), level.Answers[i - 1].Word.size())
                    << "longest first, level " << index;
            }
            directions[size_t(band)].insert(int(a.Dir));
            Step s = DirectionStep(a.Dir);
            // insert reports false for a cell that is already in the set, so a letter shared with
            // an earlier answer marks the level as crossing.
            for (int k = 0; k < int(a.Word.size()); ++k)
                crossing |= !cells.insert({a.Row + k * s.Row, a.Col + k * s.Col}).second;
        }
        // Adds at most one per level, so this counts levels with a crossing and not the crossings
        // themselves.
        crossings[size_t(band)] += crossing;
    }
    // Each band opens its whole set of directions, and later bands cross words.
    EXPECT_EQ(directions[0], (std::set<int>{0, 2}));
    // The numbers are Direction values, such as 0 for E and 2 for S.
    EXPECT_EQ(directions[1], (std::set<int>{0, 1, 2, 7}));
    EXPECT_EQ(directions[2], (std::set<int>{0, 1, 2, 4, 6, 7}));
    EXPECT_EQ(directions[3].size(), 8u);
    EXPECT_EQ(crossings[0], 0);
    EXPECT_GT(crossings[2], 0);
    EXPECT_GT(crossings[3], 0);
}

TEST(LevelGenerator, FailsALevelThatCannotBeMadeSound) {
    // These failures are expected, so the log is silenced for the loop. The checks inside it are
    // EXPECT, which lets the test reach the line that turns the log back on.
    engine::Log::SetQuiet(true);
    LevelChecker checker;
    checker.AddBlocklistLine("BAD");
    struct Case {
        const char* name;
        Theme theme;
    };
    // Index 0 needs at least three answers. Each word of the first theme contains DAB, which is
    // BAD backwards. In the last theme PANT and ANTS are the only two words of which neither
    // contains the other, so no three fit together.
    const Case cases[] = {
        // Read its own way a blocked run inside an answer is the answer (BADGE is fine); read
        // backwards it is not, and these words cannot be laid at all.
        {"every word holds a blocked word backwards", {"Dabs", {"DAB", "DABS", "DABLE", "ADAB", "DABE"}}},
        {"too few words for the band", {"Tiny", {"CAT", "DOG"}}},
        {"words only fit inside each other", {"Nested", {"ANT", "PANT", "PANTS", "ANTS"}}},
    };
    for (const Case& c : cases) {
        LevelGenerator generator({c.theme}, checker, 1);
        LevelData level;
        EXPECT_FALSE(generator.Generate(0, level)) << c.name;
    }
    engine::Log::SetQuiet(false);
}

TEST(LevelGenerator, CyclesThemesWithoutRepeatingOneBackToBack) {
    LevelChecker checker;
    std::vector<Theme> themes;
    // One word per theme is enough because no level is generated here, only ThemeFor is asked.
    for (int i = 0; i < 7; ++i) themes.push_back({"T" + std::to_string(i), {"CAT"}});
    LevelGenerator generator(themes, checker, 5);
    for (int round = 0; round < 20; ++round) {
        std::set<std::string> seen;
        for (int i = 0; i < 7; ++i) seen.insert(generator.ThemeFor(round * 7 + i).Title);
        EXPECT_EQ(seen.size(), 7u) << "round " << round;
    }
    // Starts at 1 to have a level before it, and also covers the joins between rounds, such as 6
    // and 7, which the sets above cannot see.
    for (int index = 1; index < 140; ++index)
        EXPECT_NE(generator.ThemeFor(index).Title, generator.ThemeFor(index - 1).Title) << index;
}

}  // namespace
}  // namespace ws::levels
