#include "puzzle/PuzzleLevel.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace ws {
namespace {

using engine::Int2;

constexpr const char* kFarm = "5#Farm#COW|0,0|E-OX|1,1|S#COWA-BOTE-FXGH";

std::string RemainLetters(const PuzzleLevel& p) {
    std::string s;
    for (const LetterData& l : p.RemainLetterDataList) s += char(l.Letter);
    return s;
}

std::vector<std::string> AnswerWords(const PuzzleLevel& p) {
    std::vector<std::string> words;
    for (const auto& [word, data] : p.AllAnswerDataDic) words.push_back(word);
    return words;
}

void ExpectFarm(const PuzzleLevel& p) {
    EXPECT_EQ(p.level, 5);
    EXPECT_EQ(p.themeString, "Farm");
    EXPECT_EQ(p.Size, Int2(3, 4));
    ASSERT_EQ(AnswerWords(p), (std::vector<std::string>{"COW", "OX"}));
    const AnswerData& cow = *p.AllAnswerDataDic.Find("COW");
    EXPECT_EQ(cow.Answer, "COW");
    EXPECT_EQ(cow.m_Direction, Direction::E);
    EXPECT_EQ(cow.LetterDatas, (std::vector<Int2>{{0, 0}, {0, 1}, {0, 2}}));
    const AnswerData& ox = *p.AllAnswerDataDic.Find("OX");
    EXPECT_EQ(ox.m_Direction, Direction::S);
    EXPECT_EQ(ox.LetterDatas, (std::vector<Int2>{{1, 1}, {2, 1}}));
    EXPECT_EQ(p.AllLetterDataDic.Size(), 12u);
    EXPECT_EQ(p.AllLetterDataDic.Find(Int2(2, 3))->Letter, u'H');
    EXPECT_EQ(p.AllLetterDataDic.Find(Int2(1, 2))->Pos, Int2(1, 2));
    EXPECT_EQ(RemainLetters(p), "ABTEFGH");
    std::vector<Int2> remainPos;
    for (const LetterData& l : p.RemainLetterDataList) remainPos.push_back(l.Pos);
    EXPECT_EQ(remainPos, (std::vector<Int2>{{0, 3}, {1, 0}, {1, 2}, {1, 3}, {2, 0}, {2, 2}, {2, 3}}));
}

TEST(PuzzleLevelTest, ParsesTheFarmLevel) {
    ExpectFarm(PuzzleLevel(kFarm));
}

TEST(PuzzleLevelTest, WrittenVariantsParseLikeTheFarmLevel) {
    const char* variants[] = {
        "5##Farm#COW|0,0|E-OX|1,1|S#COWA-BOTE-FXGH",              // doubled "#"
        "#5#Farm##COW|0,0|E--OX|1,1|S-#COWA--BOTE-FXGH-#",        // leading, doubled, trailing
        "5#Farm#COW||0,,0|E-OX|1,1||S#COWA-BOTE-FXGH",            // doubled "|" and ","
        "5#Farm#COW|0,0|E|NE|x-OX|1,1|S|9#COWA-BOTE-FXGH",        // parts past the third ignored
        "5#Farm#cow|0,0|E-oX|1,1|S#cowa-BoTe-fxgh",               // upper-cased on reading
        "5#Farm#COW|0,0|0-OX|1,1|2#COWA-BOTE-FXGH",               // directions as decimal values
        "5#Farm#COW|0,0|E-OX|1,1|S#COWA-BOTE-FXGH#extra#fields",  // fields past the fourth ignored
        "5#Farm#COW|0,0|E-OX-PIG|1,1-OX|1,1|S#COWA-BOTE-FXGH",    // too few parts or pieces: skipped
    };
    for (const char* s : variants) {
        SCOPED_TRACE(s);
        ExpectFarm(PuzzleLevel(s));
    }
}

TEST(PuzzleLevelTest, MalformedAnswersAreSkippedAndTheRestIsBuilt) {
    const char* bad[] = {
        "DOG|a,0|E",                     // row not a number
        "DOG|0,1x|E",                    // trailing junk
        "DOG|0,99999999999|E",           // overflows 32 bits
        "DOG|2147483647,2147483647|SE",  // far outside, would overflow when stepped
        "DOG|0,0|X",                     // none of the eight
        "DOG|0,0|e",                     // names are case-sensitive
        "DOG|0,0|99999999999",           // direction value overflows
        "DOG|0,2|E",                     // runs off the right edge
        "DOG|1,0|N",                     // runs off the top
        "DOG|3,0|E",                     // starts below the grid
        "COW|1,0|E",                     // repeated word: the first one stays
        "C,W|1,0|E",                     // a comma cannot be stored in the progress record
    };
    for (const char* entry : bad) {
        std::string s = std::string("5#Farm#COW|0,0|E-") + entry + "-OX|1,1|S#COWA-BOTE-FXGH";
        SCOPED_TRACE(s);
        engine::LogCapture log;
        ExpectFarm(PuzzleLevel(s));
        EXPECT_EQ(log.Take("[warning] PuzzleLevel: level 5: skipped 1 malformed answer(s)"), 1u);
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    }
}

TEST(PuzzleLevelTest, MalformedLevelsAreEmpty) {
    const char* bad[] = {
        "",
        "####",
        "5#Farm#COW|0,0|E",                         // three fields
        "x#Farm#COW|0,0|E#COW",                     // level number not a number
        "99999999999#Farm#COW|0,0|E#COW",           // level number overflows
        "5#Farm#COW|0,0|E-OX|1,1|S#COWA-BOT-FXGH",  // ragged grid
    };
    for (const char* s : bad) {
        SCOPED_TRACE(s);
        engine::LogCapture log;
        PuzzleLevel p(s);
        EXPECT_EQ(log.Take("; level left empty"), 1u);
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
        EXPECT_EQ(p.level, 0);
        EXPECT_EQ(p.themeString, "");
        EXPECT_EQ(p.Size, Int2(0, 0));
        EXPECT_TRUE(p.AllAnswerDataDic.Empty());
        EXPECT_TRUE(p.AllLetterDataDic.Empty());
        EXPECT_TRUE(p.RemainLetterDataList.empty());
    }
}

TEST(PuzzleLevelTest, CrossingAnswersShareACellAndKeepTheirOrder) {
    // CAT and CAR share the C; written CAT first, so the map must not sort.
    PuzzleLevel p("1#T#CAT|0,0|E-CAR|0,0|S#CAT-AQW-RZY");
    EXPECT_EQ(AnswerWords(p), (std::vector<std::string>{"CAT", "CAR"}));
    EXPECT_EQ(RemainLetters(p), "QWZY");
    EXPECT_EQ(p.RemainLetterDataList.size() + 5, p.AllLetterDataDic.Size());
}

TEST(PuzzleLevelTest, DirectionsOutsideTheEightAreEast) {
    struct Case {
        int32_t value;
        Int2 step;
        float angle;
        bool straight;
    };
    const Case cases[] = {
        {0, {0, 1}, 0, true},      {1, {1, 1}, -45, false},    {2, {1, 0}, -90, true},
        {3, {1, -1}, -135, false}, {4, {0, -1}, 180, true},    {5, {-1, -1}, 135, false},
        {6, {-1, 0}, 90, true},    {7, {-1, 1}, 45, false},    {-1, {0, 1}, 0, true},
        {8, {0, 1}, 0, true},      {INT_MIN, {0, 1}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const auto d = static_cast<Direction>(c.value);
        EXPECT_EQ(PuzzleLevel::GetDirectionAddVector(d), c.step);
        engine::Vec3 euler(9, 9, 9);
        bool straight = !c.straight;
        PuzzleLevel::GetDirectionEuler(d, euler, straight);
        EXPECT_EQ(euler, engine::Vec3(0, 0, c.angle));
        EXPECT_EQ(straight, c.straight);
    }
    // A decimal direction outside the eight is kept and laid out eastwards.
    PuzzleLevel p("1#T#AB|0,0|9#AB");
    ASSERT_TRUE(p.AllAnswerDataDic.Contains("AB"));
    EXPECT_EQ(static_cast<int32_t>(p.AllAnswerDataDic.Find("AB")->m_Direction), 9);
    EXPECT_EQ(p.AllAnswerDataDic.Find("AB")->LetterDatas, (std::vector<Int2>{{0, 0}, {0, 1}}));
}

TEST(PuzzleLevelTest, DirectionNamesReadBothWays) {
    for (int32_t v = 0; v < 8; ++v) {
        Direction d = Direction::E;
        ASSERT_TRUE(TryParseDirection(DirectionName(static_cast<Direction>(v)), d));
        EXPECT_EQ(static_cast<int32_t>(d), v);
    }
    EXPECT_EQ(DirectionName(static_cast<Direction>(42)), "E");
    for (const char* s : {"", "e", "NE ", " N", "+1", "1.0", "0x1"}) {
        Direction d = Direction::NW;
        EXPECT_FALSE(TryParseDirection(s, d)) << s;
        EXPECT_EQ(d, Direction::NW);
    }
}

TEST(PuzzleLevelTest, NonAsciiBytesGiveOneLetterPerCharacter) {
    // "Ä" is two bytes but one letter; stray bytes each become a replacement letter.
    PuzzleLevel p(
        "1#T#\xC3\x84"
        "B|0,0|E#\xC3\x84"
        "b-\xFF\xC3");
    EXPECT_EQ(p.Size, Int2(2, 2));
    EXPECT_EQ(p.AllLetterDataDic.Find(Int2(0, 0))->Letter, u'\u00C4');
    EXPECT_EQ(p.AllLetterDataDic.Find(Int2(0, 1))->Letter, u'B');
    EXPECT_EQ(p.AllLetterDataDic.Find(Int2(1, 0))->Letter, u'\uFFFD');
    EXPECT_EQ(p.AllLetterDataDic.Find(Int2(1, 1))->Letter, u'\uFFFD');
    ASSERT_EQ(p.AllAnswerDataDic.Size(), 1u);
    EXPECT_EQ(p.AllAnswerDataDic.At(0).second.LetterDatas.size(), 2u);
}

// The word and the grid are upper-cased letter by letter beyond ASCII, so a lower-case word still finds
// its upper-case cells; "ß" has no one-letter upper case and stays, keeping the word on its cells.
TEST(PuzzleLevelTest, LettersBeyondAsciiAreUpperCased) {
    struct Case {
        const char* text;
        const char* word;
        std::u16string row;
    };
    const Case cases[] = {
        {"1#T#äb|0,0|E#äb", "ÄB", u"ÄB"},
        {"1#T#ÄB|0,0|E#äb", "ÄB", u"ÄB"},
        {"1#T#éçø|0,0|E#ÉÇØ", "ÉÇØ", u"ÉÇØ"},
        {"1#T#straße|0,0|E#straße", "STRAßE", u"STRAßE"},
        {"1#T#мир|0,0|E#МИР", "МИР", u"МИР"},
        {"1#T#\xF0\x90\x90\xA8|0,0|E#\xF0\x90\x90\x80", "\xF0\x90\x90\x80",
         u"\U00010400"},                                 // Deseret, two units
        {"1#T#\xFFz|0,0|E#\xFFz", "\xFFZ", u"\uFFFDZ"},  // a stray byte stays as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PuzzleLevel p(c.text);
        ASSERT_EQ(AnswerWords(p), (std::vector<std::string>{c.word}));
        std::u16string row;
        for (const auto& [pos, cell] : p.AllLetterDataDic) row += cell.Letter;
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(p.AllAnswerDataDic.At(0).second.LetterDatas.size(), c.row.size());
        EXPECT_TRUE(p.RemainLetterDataList.empty());
    }
}

TEST(PuzzleLevelTest, LargeGridsAndLongWordsAreBuiltInFull) {
    // 40 x 40 cells and a 40-letter diagonal: past every fixed-size buffer of the parser and past the
    // positions an answer keeps inline.
    const int n = 40;
    std::string grid;
    for (int r = 0; r < n; ++r) grid += (r ? "-" : "") + std::string(size_t(n), char('a' + r % 26));
    const std::string word(size_t(n), 'Q');
    PuzzleLevel p("3#Big#" + word + "|0,0|SE-AB|0,1|E#" + grid);
    ASSERT_EQ(p.Size, Int2(n, n));
    EXPECT_EQ(p.AllLetterDataDic.Find(Int2(n - 1, n - 1))->Letter, u'A' + (n - 1) % 26);
    ASSERT_EQ(p.AllAnswerDataDic.Size(), 2u);
    const PositionList& cells = p.AllAnswerDataDic.Find(word)->LetterDatas;
    ASSERT_EQ(cells.size(), size_t(n));
    for (int k = 0; k < n; ++k) EXPECT_EQ(cells[size_t(k)], Int2(k, k));
    EXPECT_EQ(p.RemainLetterDataList.size(), size_t(n * n - n - 2));
    // A copy owns its cells.
    PuzzleLevel copy = p;
    p = PuzzleLevel();
    EXPECT_EQ(copy.AllAnswerDataDic.Find(word)->LetterDatas.back(), Int2(n - 1, n - 1));
}

TEST(PuzzleLevelTest, PositionListActsLikeAVector) {
    for (size_t n : {size_t(0), PositionList::kInline, PositionList::kInline + 1, size_t(30)}) {
        SCOPED_TRACE(n);
        std::vector<Int2> expected;
        PositionList list;
        for (size_t i = 0; i < n; ++i) {
            expected.push_back(Int2(int32_t(i), -int32_t(i)));
            list.push_back(expected.back());
        }
        EXPECT_EQ(list, expected);
        EXPECT_EQ(std::vector<Int2>(list), expected);
        PositionList copy = list;
        PositionList moved = std::move(list);
        EXPECT_EQ(copy, expected);
        EXPECT_EQ(moved, expected);
        EXPECT_TRUE(list.empty());  // NOLINT(bugprone-use-after-move): a moved-from list is empty
        list = copy;
        EXPECT_EQ(list, expected);
        list.resize(n + 3);
        EXPECT_EQ(list.size(), n + 3);
        EXPECT_EQ(list.back(), Int2(0, 0));
        list.resize(n);
        EXPECT_EQ(list, expected);
        list.resize(1);
        EXPECT_EQ(list.size(), 1u);
        EXPECT_EQ(list.front(), Int2(0, 0));
        list.push_back(Int2(5, 5));
        EXPECT_EQ(list, (std::vector<Int2>{{0, 0}, {5, 5}}));
    }
}

}  // namespace
}  // namespace ws
