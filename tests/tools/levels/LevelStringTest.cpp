/*
 * Tests the one-line text form of a level: number, theme, answers and grid rows, split by "#".
 * Parse fills a LevelData or returns false with a reason in its error string, and Format writes
 * the text back. The tests cover reading, the round trip, rejected input and which directions
 * count as hard.
 */
#include <gtest/gtest.h>

#include "levelgen/LevelString.h"

namespace ws::levels {
namespace {

TEST(LevelString, ParsesTheDocumentedExample) {
    LevelData level;
    std::string error;
    ASSERT_TRUE(LevelString::Parse("5#Farm#COW|0,0|E-OX|1,1|S#COWA-BOTE-FXGH", level, error)) << error;
    EXPECT_EQ(level.Level, 5);
    EXPECT_EQ(level.Theme, "Farm");
    ASSERT_EQ(level.Answers.size(), 2u);
    EXPECT_EQ(level.Answers[1].Word, "OX");
    EXPECT_EQ(level.Answers[1].Row, 1);
    EXPECT_EQ(level.Answers[1].Col, 1);
    EXPECT_EQ(level.Answers[1].Dir, Direction::S);
    // Three rows by four columns, so swapped counts would show.
    EXPECT_EQ(level.RowCount(), 3);
    EXPECT_EQ(level.ColCount(), 4);
}

TEST(LevelString, FormatRoundTripsEveryDirection) {
    LevelData level{12, "Ocean Life", {}, {"ABC", "DEF", "GHI"}};
    // The words AX to HX all start at (1,1) and do not match the grid. Parse still accepts them,
    // because it checks the form of the text and leaves the letters to LevelChecker.
    for (int d = 0; d < kDirectionCount; ++d)
        level.Answers.push_back({std::string(1, char('A' + d)) + "X", 1, 1, Direction(d)});
    std::string text = LevelString::Format(level);
    LevelData back;
    std::string error;
    ASSERT_TRUE(LevelString::Parse(text, back, error)) << error;
    EXPECT_EQ(LevelString::Format(back), text);
    for (int d = 0; d < kDirectionCount; ++d) EXPECT_EQ(back.Answers[size_t(d)].Dir, Direction(d));
}

TEST(LevelString, AcceptsADirectionByValue) {
    LevelData level;
    std::string error;
    ASSERT_TRUE(LevelString::Parse("0#T#AB|0,0|2#AX-BX", level, error)) << error;
    EXPECT_EQ(level.Answers[0].Dir, Direction::S);
}

TEST(LevelString, RejectsMalformedStrings) {
    struct Case {
        const char* text;
        const char* why;
    };
    // Each text breaks one part of the form. With eight directions the values run from 0 to 7, so
    // 8 is the first one refused, and a "-" at the end leaves an empty last row.
    const Case cases[] = {
        {"0#T#AB|0,0|E", "expected 4"},
        {"0#T#AB|0,0|E#AB#extra", "expected 4"},
        {"0##T#AB|0,0|E#AB", "expected 4"},  // the game would read the doubled "#" as one
        {"x#T#AB|0,0|E#AB", "not a decimal"},
        {"0#T#AB|0,0#AB", "3 '|' parts"},
        {"0#T#AB|0,0|E|extra#AB", "3 '|' parts"},
        {"0#T#AB|0,0|E--CD|0,0|E#AB", "3 '|' parts"},  // an empty entry the game would skip
        {"0#T#ab|0,0|E#AB", "not upper-case"},
        {"0#T#AB|0|E#AB", "bad start cell"},
        {"0#T#AB|0,z|E#AB", "bad start cell"},
        {"0#T#AB|0,0|se#AB", "unknown direction"},
        {"0#T#AB|0,0|8#AB", "unknown direction"},
        {"0#T#AB|0,0|E#AB-c1", "grid row"},
        {"0#T#AB|0,0|E#AB-", "grid row"},
    };
    for (const Case& c : cases) {
        LevelData level;
        std::string error;
        EXPECT_FALSE(LevelString::Parse(c.text, level, error)) << c.text;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(LevelString, HardDirectionsAreTheBackwardReadingOnes) {
    std::string hard;
    // Names are collected in the order of their values, each followed by a space, hence the one at
    // the end of the expected text. NE is not among them: it climbs but still runs to the right.
    for (int d = 0; d < kDirectionCount; ++d)
        if (IsHardDirection(Direction(d))) hard += std::string(DirectionName(Direction(d))) + " ";
    EXPECT_EQ(hard, "SW W NW N ");
}

}  // namespace
}  // namespace ws::levels
