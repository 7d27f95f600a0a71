/*
 * Runs LevelChecker over small hand-made levels and compares the problems it reports with the
 * expected text. Many cases start from one sound level string and use Replace to break a single
 * part of it. Joined turns the returned list into one string, which is either compared whole, so
 * an extra problem fails the test, or searched for one message. Tests on the fixture share its
 * two-word blocklist, while the later ones build their own checker.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "levelgen/LevelChecker.h"

namespace ws::levels {
namespace {

// A sound first-band level: four short words, E and S only. Filler holds no fixture-blocked word.
constexpr const char* kBase = "0#Farm#CAT|0,0|E-DOG|2,0|E-PIG|0,4|S-HEN|4,1|E#CATQP-MUVWI-DOGZG-KLRSJ-YHENX";

// Changes the first match alone and returns the text unchanged when there is none. A misspelled
// `from` in a table of broken levels thus yields a sound level, and the expected message is
// missing.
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
        // The spaces and the text after the word are dropped, so BAD is what gets blocked. A fatal
        // failure here keeps the test body from running.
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
    // PUP runs down column 4, the last letters of rows 0 to 2, so rows 1 and 2 change with it. It
    // reads S from (0,4) and N from (2,4), which must count once.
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
    // Positions are (row,column) from zero. Row 3 as DABSJ spells BAD from column 2 towards W, and
    // row 1 as MUUWI makes column 2 spell T, U, G. PIG turned to E starts in the last column, so
    // its second letter falls on (0,5). The W case also reverses the letters of CAT, so its
    // direction is at fault and not its spelling.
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
    // A change can break more than one rule, as dropping the last row also removes the letters of
    // HEN, so other messages may surround the expected one.
    for (const Case& c : cases) {
        std::string problems = Joined(checker.CheckLevel(c.index, c.text));
        EXPECT_NE(problems.find(c.expected), std::string::npos) << c.name << "\n" << problems;
    }
}

// A 10 x 10 grid: nine fruits on rows 0-8, left and right half in turn so no two lie side by side,
// `hard` of them laid backwards (W), the rest E; a tenth answer runs down column 2 across the first
// and third. Filler 'Q'.
std::string FruitLevel(int index, int hard, int rows = 10) {
    const char* words[] = {"APPLE", "BERRY", "MELON", "GRAPE", "LEMON", "MANGO", "PEACH", "OLIVE", "GUAVA"};
    LevelData level{index, "Fruits", {}, {}};
    for (int r = 0; r < rows; ++r) {
        std::string row(10, 'Q');
        if (r < 9) {
            const std::string w = words[r];
            // Even rows use columns 0-4, odd rows 5-9. A backwards word starts at its right end:
            // in row 1 BERRY starts at column 9 and is stored as YRREB.
            const int left = r % 2 ? 5 : 0;
            if (r < hard) {
                level.Answers.push_back({w, r, left + 4, Direction::W});
                row.replace(size_t(left), 5, std::string(w.rbegin(), w.rend()));
            } else {
                level.Answers.push_back({w, r, left, Direction::E});
                row.replace(size_t(left), 5, w);
            }
        }
        level.Rows.push_back(row);
    }
    level.Rows[1][2] = 'Z';  // a letter used nowhere else, so the down word reads once
    // Column 2 is the middle letter of the words in rows 0 and 2, the same whichever way they are
    // laid, so the answer is P, Z, L for any `hard`. It needs the Z set first and at least three
    // rows.
    const std::string down{level.Rows[0][2], level.Rows[1][2], level.Rows[2][2]};
    level.Answers.push_back({down, 0, 2, Direction::S});
    return LevelString::Format(level);
}

TEST_F(LevelCheckerTest, HoldsHardDirectionsToAThirdFromLevel41) {
    struct Case {
        int index;
        int hard;
        int rows;
        const char* expected;  // empty: sound
    };
    // With ten answers, three hard ones are within a third and four are over it. Index 40 is level
    // 41, and index 39 still lies in the band before, which has smaller grids and no W.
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
        // Binary mode keeps "\n" a single byte on Windows too, and the end of this block closes
        // the stream, so the text is written out before CheckFile reads it.
        std::ofstream out(path, std::ios::binary);
        // Other themes, so the repeated answers break no rule across the list.
        out << kBase << "\n"
            << Replace(kBase, "0#Farm", "1#Barn") << "\n"
            << Replace(kBase, "0#Farm", "7#Yard") << "\n";
    }
    std::ostringstream report;
    // The return value counts problems: one for the wrong number, a second when too few levels are
    // found, and one for a file that is not there. The report counts file lines from 1 but levels
    // from 0.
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

// What keeps a level a puzzle: two directions, crossings from level 11, no stripes, no theme name.
TEST_F(LevelCheckerTest, CatchesStripesOneWayLevelsAndGiveaways) {
    struct Case {
        const char* name;
        std::string text;
        int index;
        const char* expected;
    };
    // Without PIG, the answers CAT, DOG and HEN all run E and are still enough for the band. The
    // last case passes index 10 to a level numbered 0, so a wrong-number message comes along with
    // the expected one.
    const Case cases[] = {
        {"every answer runs one way", Replace(kBase, "-PIG|0,4|S", ""), 0, "every answer runs E"},
        {"side by side on neighbouring rows",
         Replace(Replace(Replace(kBase, "DOG|2,0|E", "DOG|1,0|E"), "MUVWI", "DOGWI"), "DOGZG", "MUVZG"), 0,
         "answers CAT and DOG lie side by side on neighbouring lines"},
        {"theme's own name", Replace(kBase, "#Farm#", "#Cats#"), 0, "answer CAT is the theme's own name"},
        {"no crossing from level 11", kBase, 10, "no two answers cross"},
    };
    for (const Case& c : cases) {
        std::string problems = Joined(checker.CheckLevel(c.index, c.text));
        EXPECT_NE(problems.find(c.expected), std::string::npos) << c.name << "\n" << problems;
    }
    // Case is ignored and a final S may be missing on either side, but a shared beginning is not
    // enough, as FARMER shows.
    EXPECT_TRUE(LevelChecker::IsTitleWord("Farm Animals", "ANIMAL"));
    EXPECT_TRUE(LevelChecker::IsTitleWord("Farm Animals", "FARMS"));
    EXPECT_FALSE(LevelChecker::IsTitleWord("Farm Animals", "FARMER"));
}

// A blocked run inside an answer, read the answer's way, is the answer; read backwards it is not.
TEST(LevelCheckerGrid, AllowsABlockedRunOnlyInsideAnAnswerReadItsWay) {
    LevelChecker checker;
    for (const char* w : {"ASS", "PEE"}) ASSERT_TRUE(checker.AddBlocklistLine(w));
    const std::string brass = "0#Music#BRASS|0,0|E-BOX|0,0|S-CUP|3,0|E#BRASS-OKWYF-XMVLH-CUPZG-DINEJ";
    EXPECT_EQ(Joined(checker.CheckLevel(0, brass)), "");
    // From (0,4) towards W the row starts P, E, E, against the way SHEEP is laid. In BRASS the
    // blocked run sits at columns 2-4 and reads E, like the answer.
    const std::string sheep = "0#Farm#SHEEP|0,0|E-SOX|0,0|S-CUR|3,0|E#SHEEP-OKWYF-XMVLH-CURZG-DINAJ";
    EXPECT_EQ(Joined(checker.CheckLevel(0, sheep)), "blocked word PEE reads at (0,4) W\n");
    EXPECT_TRUE(checker.ReadsBlockedBackwards("SHEEP"));
    EXPECT_FALSE(checker.ReadsBlockedBackwards("BRASS"));
}

// Across a list: an answer in at most eight levels, a returning theme reusing at most a third.
TEST(LevelCheckerVariety, CapsAnswerUsesAndThemeReuse) {
    LevelChecker checker;
    auto level = [](int n, const std::string& theme, std::vector<std::string> words) {
        LevelData l{n, theme, {}, {}};
        for (auto& w : words) l.Answers.push_back({w, 0, 0, Direction::E});
        return l;
    };
    std::vector<LevelData> list;
    // CAT is in all nine levels while themes and second words differ, so the report falls on index
    // 8, the ninth use.
    for (int i = 0; i < 9; ++i)
        list.push_back(level(i, "T" + std::to_string(i), {"CAT", "W" + std::to_string(i)}));
    auto problems = checker.CheckVariety(list);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].first, 8);
    EXPECT_EQ(problems[0].second, "answer CAT is in more than 8 levels");

    // Level 2 brings back DOG, one of three earlier Pets answers, and passes. Level 3 brings back
    // DOG and CAT out of the five distinct words that levels 0 and 2 hold together, which is more
    // than a third.
    list = {level(0, "Pets", {"DOG", "CAT", "FISH"}), level(1, "Farm", {"COW"}),
            level(2, "Pets", {"DOG", "BIRD", "FROG"}), level(3, "Pets", {"DOG", "CAT", "MOUSE"})};
    problems = checker.CheckVariety(list);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].first, 3);
    EXPECT_NE(problems[0].second.find("reuses 2 of the 5 answers"), std::string::npos) << problems[0].second;
}

TEST(LevelCheckerBlocklist, RejectsLinesThatAreNotUpperCaseWords) {
    LevelChecker checker;
    // Comment and blank lines are accepted without adding a word, and a carriage return left from
    // a CRLF file does not fail its line, so FOO is the one word counted below.
    EXPECT_TRUE(checker.AddBlocklistLine("# comment only"));
    EXPECT_TRUE(checker.AddBlocklistLine("   "));
    EXPECT_TRUE(checker.AddBlocklistLine("FOO\r"));
    EXPECT_FALSE(checker.AddBlocklistLine("foo"));
    EXPECT_FALSE(checker.AddBlocklistLine("NO-GO"));
    EXPECT_EQ(checker.BlockedWords().size(), 1u);
}

}  // namespace
}  // namespace ws::levels
