// The daily puzzle: the same date gives the same puzzle byte for byte on every run (pinned below, so a
// change of generator, lists or standard library shows), and every day of a year is a sound puzzle.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "daily/DailyPuzzle.h"
#include "levelgen/LevelString.h"

namespace ws {
namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The packaged lists, as the game reads them.
DailyPuzzle Loaded() {
    DailyPuzzle daily;
    const std::string dir = std::string(WS_ASSETS_DIR) + "/";
    EXPECT_TRUE(daily.LoadText(Read(dir + DailyPuzzle::kThemesPath), Read(dir + DailyPuzzle::kBlocklistPath),
                               Read(dir + DailyPuzzle::kGridBlocklistPath)));
    return daily;
}

int64_t DayOf(int y, unsigned m, unsigned d) {
    using namespace std::chrono;
    return sys_days{year{y} / month{m} / day{d}}.time_since_epoch().count();
}

uint64_t Fnv1a(std::string_view s) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

TEST(DailyPuzzleTest, TheSameDateGivesTheSamePuzzleOnEveryRun) {
    struct Case {
        int y;
        unsigned m, d;
        const char* theme;
        const char* firstRow;
        uint64_t hash;
    };
    // Month and year ends, a leap day and the days around it.
    const Case cases[] = {{2024, 2, 28, "Newspaper", "HNEWSSTAND", 0xcc2c4be8fa72fcc6ull},
                          {2024, 2, 29, "Books", "ETSILEVONP", 0x51e03bdca0d13e8bull},
                          {2024, 3, 1, "History", "NTENMUNAID", 0x6affd97711cbc691ull},
                          {2024, 12, 31, "Looking", "ALOOKEEITO", 0x79852b2eb2aa6c7eull},
                          {2025, 1, 1, "Hotel", "OBGSSCLERK", 0xc02f15e8523c874bull},
                          {2025, 2, 28, "Knitting", "YNIHLHSLSO", 0x3c22ee4e8417f2f4ull},
                          {2025, 3, 1, "Jewelry", "DDRINGEITF", 0xeb8466c32cddbfe7ull},
                          {2026, 1, 31, "Bowling", "SNNAELEELF", 0xb0c83fd9345a941eull},
                          {2026, 2, 1, "Forest Floor", "WAENLEENNY", 0xda5608f88ff25dbeull},
                          {2026, 12, 24, "Computers", "PCHDFOLDER", 0x9ad9a31c74e8139eull},
                          {2027, 12, 31, "Toolbox Fasteners", "TRKRUTTLTT", 0x7cb81c77a8360912ull},
                          {2028, 1, 1, "Garden", "TAHFBFLMTV", 0xffa222322116fc02ull}};
    DailyPuzzle daily = Loaded();
    for (const Case& c : cases) {
        const int64_t day = DayOf(c.y, c.m, c.d);
        SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d));
        const std::string text = daily.Build(day);
        levels::LevelData level;
        std::string error;
        ASSERT_TRUE(levels::LevelString::Parse(text, level, error)) << error;
        EXPECT_EQ(level.Theme, c.theme);
        EXPECT_EQ(level.Rows[0], c.firstRow);
        EXPECT_EQ(Fnv1a(text), c.hash) << text;
        // A second builder from scratch agrees byte for byte.
        EXPECT_EQ(Loaded().Build(day), text);
    }
}

TEST(DailyPuzzleTest, EveryDayOfAYearIsASoundTenByTenPuzzle) {
    DailyPuzzle daily = Loaded();
    const int64_t first = DayOf(2028, 1, 1);  // a leap year: 366 days
    std::string lastTheme;
    std::set<std::string> themes;
    for (int64_t day = first; day < first + 366; ++day) {
        const std::string text = daily.Build(day);
        ASSERT_FALSE(text.empty()) << "day " << day;
        const std::vector<std::string> problems = daily.Check(text);
        EXPECT_TRUE(problems.empty()) << "day " << day << ": " << (problems.empty() ? "" : problems[0]);
        levels::LevelData level;
        std::string error;
        ASSERT_TRUE(levels::LevelString::Parse(text, level, error));
        EXPECT_EQ(level.RowCount(), DailyPuzzle::kSize);
        EXPECT_EQ(level.ColCount(), DailyPuzzle::kSize);
        EXPECT_EQ(int(level.Answers.size()), DailyPuzzle::kAnswers);
        EXPECT_NE(level.Theme, lastTheme) << "the same theme two days running, day " << day;
        lastTheme = level.Theme;
        themes.insert(level.Theme);
    }
    // The year goes through many themes, not a few.
    EXPECT_GT(themes.size(), 200u);
}

TEST(DailyPuzzleTest, TheCheckerCatchesABrokenPuzzle) {
    DailyPuzzle daily = Loaded();
    std::string text = daily.Build(DayOf(2026, 12, 24));
    ASSERT_TRUE(daily.Check(text).empty());
    // One letter of the first answer changed: it no longer reads where the puzzle says.
    levels::LevelData level;
    std::string error;
    ASSERT_TRUE(levels::LevelString::Parse(text, level, error));
    const levels::LevelAnswer& a = level.Answers[0];
    char& cell = level.Rows[size_t(a.Row)][size_t(a.Col)];
    cell = cell == 'Q' ? 'X' : 'Q';
    EXPECT_FALSE(daily.Check(levels::LevelString::Format(level)).empty());
}

TEST(DailyPuzzleTest, WithoutListsThereIsNoPuzzle) {
    DailyPuzzle daily;
    EXPECT_EQ(daily.ThemeFor(DayOf(2026, 1, 1)), nullptr);
    EXPECT_TRUE(daily.Build(DayOf(2026, 1, 1)).empty());
    EXPECT_FALSE(daily.LoadText("", "", ""));
    EXPECT_FALSE(daily.IsLoaded());
}

}  // namespace
}  // namespace ws
