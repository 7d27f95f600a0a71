#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "levelcheck/LevelChecker.h"

namespace ws::levels {
namespace {

// A sound first-band level: four short words, E and S only. Filler holds no fixture-blocked word.
constexpr const char* kBase = "0#Farm#CAT|0,0|E-DOG|2,0|E-PIG|0,4|S-HEN|4,1|E#CATQP-MUVWI-DOGZG-KLRSJ-YHENX";

std::string Replace(std::string s, const std::string& from, const std::string& to) {
    size_t at = s.find(from);
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

std::string Joined(const std::vector<std::string>& problems) {
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    return all;
}

class LevelCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(checker.AddBlocklistLine("BAD  # fixture words"));
        ASSERT_TRUE(checker.AddBlocklistLine("TUG"));
    }
    LevelChecker checker;
};

TEST_F(LevelCheckerTest, BaseFixtureIsSound) {
    EXPECT_EQ(Joined(checker.CheckLevel(0, kBase)), "");
}

// Read from either end, a palindrome is still one place in the grid.
TEST_F(LevelCheckerTest, PalindromeAnswerReadsOnce) {
    std::string text = Replace(Replace(Replace(kBase, "PIG|", "PUP|"), "MUVWI", "MUVWU"), "DOGZG", "DOGZP");
    EXPECT_EQ(Joined(checker.CheckLevel(0, text)), "");
}

TEST_F(LevelCheckerTest, CatchesEachBrokenRule) {
    struct Case {
        const char* name;
        std::string text;
        int index;
        const char* expected;
    };
    const Case cases[] = {
        {"blocked word read backwards", Replace(kBase, "KLRSJ", "DABSJ"), 0,
         "blocked word BAD reads at (3,2) W"},
        {"blocked word down a column across answer letters", Replace(kBase, "MUVWI", "MUUWI"), 0,
         "blocked word TUG reads at (0,2) S"},
        {"answer read twice", Replace(kBase, "KLRSJ", "CATSJ"), 0, "answer CAT reads 2 times"},
        {"answer read twice, once backwards", Replace(kBase, "KLRSJ", "TACSJ"), 0,
         "answer CAT reads 2 times"},
        {"answer misspelled", Replace(kBase, "DOGZG", "DIGZG"), 0,
         "answer DOG at (2,0) E reads 'I' at (2,1)"},
        {"answer leaves the grid", Replace(kBase, "PIG|0,4|S", "PIG|0,4|E"), 0, "leaves the grid at (0,5)"},
        {"answer listed twice", Replace(kBase, "E#CAT", "E-CAT|0,0|E#CAT"), 0, "answer CAT is listed twice"},
        {"ragged rows", Replace(kBase, "YHENX", "YHENXX"), 0, "row 4 has 6 letters"},
        {"level number is not the index", kBase, 1, "level number 0 is not its index 1"},
        {"direction beyond the band", Replace(Replace(kBase, "CAT|0,0|E", "CAT|0,2|W"), "CATQP", "TACQP"), 0,
         "runs W, a direction this band does not use"},
        {"too few answers", Replace(Replace(kBase, "-HEN|4,1|E", ""), "-PIG|0,4|S", ""), 0,
         "2 answers, this band wants 3..5"},
        {"grid too small for the band", Replace(kBase, "-YHENX", ""), 0, "outside this band's 5..6 rows"},
        {"does not parse", Replace(kBase, "|E#", "|Q#"), 0, "does not parse"},
    };
    for (const Case& c : cases) {
        std::string problems = Joined(checker.CheckLevel(c.index, c.text));
        EXPECT_NE(problems.find(c.expected), std::string::npos) << c.name << "\n" << problems;
    }
}

// A 10 x 10 grid, one fruit per row: `hard` of them laid backwards (W), the rest E; filler 'Q'.
std::string FruitLevel(int index, int hard, int rows = 10) {
    const char* words[] = {"APPLE", "BERRY", "MELON", "GRAPE", "LEMON",
                           "MANGO", "PEACH", "OLIVE", "GUAVA", "PRUNE"};
    LevelData level{index, "Fruits", {}, {}};
    for (int r = 0; r < rows; ++r) {
        std::string row(10, 'Q');
        if (r < 10) {
            std::string w = words[r];
            if (r < hard) {
                level.Answers.push_back({w, r, 9, Direction::W});
                row.replace(5, 5, std::string(w.rbegin(), w.rend()));
            } else {
                level.Answers.push_back({w, r, 0, Direction::E});
                row.replace(0, 5, w);
            }
        }
        level.Rows.push_back(row);
    }
    return LevelString::Format(level);
}

TEST_F(LevelCheckerTest, HoldsHardDirectionsToAThirdFromLevel41) {
    struct Case {
        int index;
        int hard;
        int rows;
        const char* expected;  // empty: sound
    };
    const Case cases[] = {
        {100, 3, 10, ""},
        {100, 4, 10, "4 of 10 answers run N, NW, SW or W"},
        {40, 3, 10, ""},
        {40, 4, 10, "4 of 10 answers run N, NW, SW or W"},
        {39, 0, 10, "outside this band's 6..8 rows"},
        {39, 1, 10, "runs W, a direction this band does not use"},
        {100, 0, 13, "larger than 12 rows x 10 columns"},
    };
    for (const Case& c : cases) {
        std::string problems = Joined(checker.CheckLevel(c.index, FruitLevel(c.index, c.hard, c.rows)));
        if (*c.expected == 0) {
            EXPECT_EQ(problems, "") << c.index << "/" << c.hard;
        } else {
            EXPECT_NE(problems.find(c.expected), std::string::npos) << c.index << "/" << c.hard << "\n"
                                                                    << problems;
        }
    }
}

TEST_F(LevelCheckerTest, FileReportNamesTheBadLine) {
    const std::string path = ::testing::TempDir() + "levelcheck_fixture.txt";
    {
        std::ofstream out(path, std::ios::binary);
        out << kBase << "\n" << Replace(kBase, "0#", "1#") << "\n" << Replace(kBase, "0#", "7#") << "\n";
    }
    std::ostringstream report;
    EXPECT_EQ(checker.CheckFile(path, 3, report), 1);
    EXPECT_NE(report.str().find(":3: level 2: level number 7 is not its index 2"), std::string::npos)
        << report.str();

    std::ostringstream shortReport;
    EXPECT_EQ(checker.CheckFile(path, 1000, shortReport), 2);
    EXPECT_NE(shortReport.str().find("3 levels, at least 1000 expected"), std::string::npos);

    std::ostringstream missing;
    EXPECT_EQ(checker.CheckFile(path + ".none", 1, missing), 1);
    std::remove(path.c_str());
}

TEST(LevelCheckerBlocklist, RejectsLinesThatAreNotUpperCaseWords) {
    LevelChecker checker;
    EXPECT_TRUE(checker.AddBlocklistLine("# comment only"));
    EXPECT_TRUE(checker.AddBlocklistLine("   "));
    EXPECT_TRUE(checker.AddBlocklistLine("FOO\r"));
    EXPECT_FALSE(checker.AddBlocklistLine("foo"));
    EXPECT_FALSE(checker.AddBlocklistLine("NO-GO"));
    EXPECT_EQ(checker.BlockedWords().size(), 1u);
}

}  // namespace
}  // namespace ws::levels
