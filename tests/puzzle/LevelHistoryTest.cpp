/*
 * Checks the saved progress of one puzzle level: a record is built from a PuzzleLevel, changed by
 * finds, hints and clearing letters, written with ToShortString, read back from that string and
 * compared with the level by CheckLevelHistory. FindAnswer and ExtraHintAnswer both draw from the
 * front of the same m_ColorList, so the order of calls in a test decides which answer gets which
 * colour. Tests that need exact colours overwrite the shuffled list first, and those that touch
 * random choices seed the shared generator.
 */
#include "puzzle/LevelHistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace ws {
namespace {

using engine::Int2;

// The parts are level number, title, answers with start cell and direction, and grid rows. COW
// covers (0,0) to (0,2) and OX covers (1,1) and (2,1), which leaves 12 - 5 = 7 remaining letters.
constexpr const char* kFarm6 = "6#Farm#COW|0,0|E-OX|1,1|S#COWA-BOTE-FXGH";
// Seven fields split by "|": level, forward flag, answers as word, colour, found, hinted;
// remaining letters as row, column, removed; unused colours, reward, extra words.
constexpr const char* kFreshRecord =
    "6|0|COW,,0,0-OX,,0,0|0,3,0-1,0,0-1,2,0-1,3,0-2,0,0-2,2,0-2,3,0|#26D8E3-#EF2E69|COW-2|";
// Finding COW sets its found flag and moves the first unused colour out of the list into its
// entry.
constexpr const char* kCowFoundRecord =
    "6|0|COW,#26D8E3,1,0-OX,,0,0|0,3,0-1,0,0-1,2,0-1,3,0-2,0,0-2,2,0-2,3,0|#EF2E69|COW-2|";

bool IsGameColor(const std::string& c) {
    return std::find(LevelHistory::kColors.begin(), LevelHistory::kColors.end(), c) !=
           LevelHistory::kColors.end();
}

// A fresh farm record with known colours, so colour hand-out can be checked exactly.
LevelHistory FarmRecord(std::vector<std::string> colors = {"#111111", "#222222"}) {
    // The constructor shuffles colours of its own, so they are replaced before any answer can take
    // one.
    LevelHistory h{PuzzleLevel(kFarm6)};
    h.m_ColorList = std::move(colors);
    return h;
}

TEST(LevelHistoryTest, FreshRecordAndFoundAnswerWriteTheKnownStrings) {
    engine::Random::Seed(7);
    const PuzzleLevel level(kFarm6);
    LevelHistory h(level);
    ASSERT_EQ(h.m_ColorList.size(), 2u);
    EXPECT_NE(h.m_ColorList[0], h.m_ColorList[1]);
    EXPECT_TRUE(IsGameColor(h.m_ColorList[0]) && IsGameColor(h.m_ColorList[1]));

    h.m_ColorList = {"#26D8E3", "#EF2E69"};  // what the shuffle produced on the device
    EXPECT_EQ(h.ToShortString(), kFreshRecord);
    ASSERT_NE(h.FindAnswer("COW"), nullptr);
    EXPECT_EQ(h.ToShortString(), kCowFoundRecord);

    // Reading and writing again must give the same text, and a record with progress in it must
    // still match its level.
    for (const char* s : {kFreshRecord, kCowFoundRecord}) {
        LevelHistory read(s);
        EXPECT_EQ(read.ToShortString(), s);
        EXPECT_TRUE(read.CheckLevelHistory(level)) << s;
    }
    LevelHistory read(kCowFoundRecord);
    EXPECT_EQ(read.GetFindAnswerCount(), 1);
    EXPECT_EQ(read.m_AllAnswerDic.Find("COW")->m_Color, "#26D8E3");
    EXPECT_TRUE(read.m_ExtraList.empty());
    EXPECT_EQ(read.m_RewardAnswer, "COW-2");
}

// OX is found first and takes #111111, then the hint on COW takes #222222, which empties the
// colour field. COW is still written before OX, because entries follow the map's order and not the
// order of play.
TEST(LevelHistoryTest, EveryFieldSurvivesAWriteAndARead) {
    LevelHistory h = FarmRecord({"#111111", "#222222"});
    h.TurnForward();
    h.FindAnswer("OX");
    h.ExtraHintAnswer("COW");
    h.GetRemainLetter(Int2(2, 3))->m_IsRemove = true;
    h.FindExtraWord("BOA");
    h.FindExtraWord("TOE");
    const std::string s = h.ToShortString();
    EXPECT_EQ(s,
              "6|1|COW,#222222,0,1-OX,#111111,1,0|0,3,0-1,0,0-1,2,0-1,3,0-2,0,0-2,2,0-2,3,1||COW-2|BOA-TOE");

    LevelHistory read(s);
    EXPECT_EQ(read.ToShortString(), s);
    EXPECT_EQ(read.m_Forward, 1);
    EXPECT_TRUE(read.m_ColorList.empty());
    EXPECT_TRUE(read.GetRemainLetter(Int2(2, 3))->m_IsRemove);
    EXPECT_EQ(read.m_ExtraList, (std::vector<std::string>{"BOA", "TOE"}));
    EXPECT_TRUE(read.CheckLevelHistory(PuzzleLevel(kFarm6)));
}

TEST(LevelHistoryTest, RecordsThatDoNotBelongToTheLevelAreRejected) {
    struct Case {
        const char* record;
        bool matches;
    };
    // Reading accepts any text, and only CheckLevelHistory tells a usable record from a damaged
    // one. The set of answer words must equal the level's, while remaining letters may be fewer
    // but must be real remaining cells, each given once.
    const Case cases[] = {
        {kFreshRecord, true},
        // Colours, flags and the reward are not compared; a subset of the remaining letters is fine.
        {"6|1|COW,#123456,1,1-OX,,0,0|0,3,1|||", true},
        {"", false},
        {"6|0|COW,,0,0-OX,,0,0|0,3,0||COW-2", false},  // six fields
        {"7|0|COW,,0,0-OX,,0,0|0,3,0|||", false},      // another level
        {"6|0|COW,,0,0|0,3,0|||", false},              // an answer missing
        {"6|0|COW,,0,0-OX,,0,0-PIG,,0,0|0,3,0|||", false},
        {"6|0|COW,,0,0-OZ,,0,0|0,3,0|||", false},  // a word of another level
        {"6|0|COW,,0,0-OX,,0,0|0,0,0|||", false},  // an answer cell is no remaining letter
        {"6|0|COW,,0,0-OX,,0,0|9,9,0|||", false},  // outside the grid
        // Damaged in ways the game never writes.
        {"6x|0|COW,,0,0-OX,,0,0|0,3,0|||", false},
        {"|0|COW,,0,0-OX,,0,0|0,3,0|||", false},
        {"6|a|COW,,0,0-OX,,0,0|0,3,0|||", false},
        {"6|2|COW,,0,0-OX,,0,0|0,3,0|||", false},
        {"6|0|COW,,0-OX,,0,0|0,3,0|||", false},              // answer entry with three parts
        {"6|0|COW,,1,0-COW,,0,0-OX,,0,0|0,3,0|||", false},   // repeated word
        {"6|0|COW,,0,0-OX,,0,0|0,3,0-0,3,1|||", false},      // repeated cell
        {"6|0|COW,,0,0-OX,,0,0|0,x,0|||", false},            // column not a number
        {"6|0|COW,,0,0-OX,,0,0|0,99999999999,0|||", false},  // overflow
        {"6|0|COW,,0,0-OX,,0,0|0,3|||", false},              // letter entry with two parts
    };
    const PuzzleLevel level(kFarm6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(LevelHistory(c.record).CheckLevelHistory(level), c.matches);
    }
}

TEST(LevelHistoryTest, ShortOrDamagedStoredRecordIsReplacedByAFreshOne) {
    const PuzzleLevel level(kFarm6);
    // The repeated COW would otherwise smuggle a found answer into the level.
    for (const char* stored : {"", "6|0|COW,#19ABE8,1,0-COW,,0,0-OX,,0,0|0,3,0|||"}) {
        SCOPED_TRACE(stored);
        LevelHistory h(stored);
        if (std::string(stored).empty()) {
            EXPECT_EQ(h.m_Level, 0);
            EXPECT_TRUE(h.m_AllAnswerDic.Empty() && h.m_RemainLetterDic.Empty() && h.m_ColorList.empty());
        }
        // The check has to run before the record is used. A record that fails it is dropped whole,
        // with its found answers, and none of its parts are kept.
        if (!h.CheckLevelHistory(level)) h = LevelHistory(level);
        EXPECT_TRUE(h.CheckLevelHistory(level));
        EXPECT_EQ(h.GetFindAnswerCount(), 0);
        // Twelve grid cells less three for COW and two for OX.
        EXPECT_EQ(h.m_RemainLetterDic.Size(), 7u);
    }
}

// The list holds one colour per answer. The first eight are all different and the ninth starts the
// same shuffled order again, so index 8 equals index 0.
TEST(LevelHistoryTest, NineAnswersRepeatTheShuffledColours) {
    engine::Random::Seed(3);
    LevelHistory h{
        PuzzleLevel("2#T#AA|0,0|E-BB|1,0|E-CC|2,0|E-DD|3,0|E-EE|4,0|E-FF|5,0|E-GG|6,0|E-HH|7,0|E-II|8,0|E#"
                    "XX-XX-XX-XX-XX-XX-XX-XX-XX")};
    ASSERT_EQ(h.m_ColorList.size(), 9u);
    EXPECT_EQ(h.m_ColorList[8], h.m_ColorList[0]);
    EXPECT_EQ(std::set<std::string>(h.m_ColorList.begin(), h.m_ColorList.begin() + 8).size(), 8u);
    for (const std::string& c : h.m_ColorList) EXPECT_TRUE(IsGameColor(c)) << c;
}

TEST(LevelHistoryTest, RewardDependsOnTheLevelNumber) {
    struct Case {
        int32_t level;
        const char* reward;
    };
    // CAT is longer than OX, so the word is fixed and only the presence of a reward and its number
    // vary with the level. The last two entries probe a negative number and the largest int32_t,
    // where adding to the level would overflow.
    const Case cases[] = {{0, ""},       {1, "CAT-2"},  {2, "CAT-1"},  {3, ""},       {5, ""},
                          {6, "CAT-2"},  {46, "CAT-2"}, {49, ""},      {50, "CAT-1"}, {51, "CAT-2"},
                          {52, "CAT-1"}, {53, "CAT-1"}, {54, "CAT-2"}, {-1, ""},      {2147483647, "CAT-1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelHistory h{PuzzleLevel(std::to_string(c.level) + "#T#CAT|0,0|E-OX|1,0|E#CAT-OXX")};
        EXPECT_EQ(h.m_RewardAnswer, c.reward);
    }
}

TEST(LevelHistoryTest, RewardWordIsAnyOfTheLongestAnswers) {
    std::set<std::string> seen;
    // AAA and CCC tie at three letters and BB is shorter. With a fair pick, 64 seeds would miss
    // one of the two with a chance of only 1 in 2^63, and fixed seeds make the outcome repeatable.
    for (uint64_t seed = 0; seed < 64; ++seed) {
        engine::Random::Seed(seed);
        LevelHistory h{PuzzleLevel("2#T#AAA|0,0|E-BB|1,0|E-CCC|2,0|E#XXX-XXX-XXX")};
        seen.insert(h.m_RewardAnswer);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"AAA-1", "CCC-1"}));
    // A level without answers has no reward, whatever its number.
    EXPECT_EQ(LevelHistory{PuzzleLevel("2#T#-#XX")}.m_RewardAnswer, "");
}

TEST(LevelHistoryTest, WinnowerClearsAtMostSevenLettersPerUse) {
    struct Case {
        const char* level;
        std::vector<size_t> perUse;
    };
    // The grid has five cells in the first case and fourteen in the second, and AB takes two of
    // each. Twelve letters therefore go as 7, then 5, then none.
    const Case cases[] = {
        {"1#T#AB|0,0|E#ABXYZ", {3, 0}},               // three remaining letters
        {"1#T#AB|0,0|E#ABCDEFG-HIJKLMN", {7, 5, 0}},  // twelve
    };
    engine::Random::Seed(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const PuzzleLevel level(c.level);
        LevelHistory h(level);
        std::set<Int2> cleared;
        for (size_t expected : c.perUse) {
            // The check must agree with the use that follows: it is true exactly when that use
            // clears something.
            EXPECT_EQ(h.CheckCanUseWinnower(), expected > 0);
            // The loop's copy of expected counts down to zero. One letter too many would wrap the
            // unsigned value to a huge number, so the check after the loop catches surplus as well
            // as shortfall.
            for (Int2 pos : h.UsePropWinnower()) {
                --expected;
                EXPECT_TRUE(cleared.insert(pos).second);  // never the same letter twice
                ASSERT_NE(h.GetRemainLetter(pos), nullptr);
                EXPECT_TRUE(h.GetRemainLetter(pos)->m_IsRemove);
            }
            EXPECT_EQ(expected, 0u);
        }
        // Taken together, the uses have cleared every remaining letter of the level.
        EXPECT_EQ(cleared.size(), level.RemainLetterDataList.size());
    }
}

TEST(LevelHistoryTest, FindAnswerKeepsARevealedColourAndTakesTheNextOtherwise) {
    LevelHistory h = FarmRecord();
    // An unknown word returns null and uses up no colour, as #111111 is still first in line for
    // the hint below.
    EXPECT_EQ(h.FindAnswer("PIG"), nullptr);
    EXPECT_TRUE(h.CheckAnswerCanShow("OX"));
    EXPECT_FALSE(h.CheckAnswerCanShow("PIG"));

    EXPECT_EQ(h.ExtraHintAnswer("OX")->m_Color, "#111111");
    // OX already got its colour from the hint, so finding it takes no second one and leaves the
    // hint flag set.
    AnswerHistory* ox = h.FindAnswer("OX");
    EXPECT_TRUE(ox->m_IsShow && ox->m_IsHint);
    EXPECT_EQ(ox->m_Color, "#111111");
    EXPECT_EQ(h.m_ColorList, std::vector<std::string>{"#222222"});
    EXPECT_FALSE(h.CheckAnswerCanShow("OX"));

    AnswerHistory* cow = h.FindAnswer("COW");
    EXPECT_EQ(cow->m_Color, "#222222");
    EXPECT_FALSE(cow->m_IsHint);
    EXPECT_TRUE(h.m_ColorList.empty());
    EXPECT_EQ(h.GetFindAnswerCount(), 2);
}

// Unlike FindAnswer after a hint, a hint after a find draws a new colour: COW goes from #111111 to
// #222222 and the list runs empty.
TEST(LevelHistoryTest, ExtraHintAnswerRevealsEvenAFoundAnswer) {
    LevelHistory h = FarmRecord();
    h.FindAnswer("COW");
    AnswerHistory* cow = h.ExtraHintAnswer("COW");
    ASSERT_NE(cow, nullptr);
    EXPECT_TRUE(cow->m_IsShow && cow->m_IsHint);
    EXPECT_EQ(cow->m_Color, "#222222");
    EXPECT_TRUE(h.m_ColorList.empty());
    EXPECT_EQ(h.ExtraHintAnswer("PIG"), nullptr);
}

TEST(LevelHistoryTest, HintChecksLookOnlyAtHeldWordsInListOrder) {
    LevelHistory h{PuzzleLevel("6#Farm#COW|0,0|E-OX|1,1|S-FXG|2,0|E#COWA-BOTE-FXGH")};
    h.m_ColorList = {"#111111", "#222222", "#333333"};
    h.ExtraHintAnswer("COW");
    // COW ends up both hinted and found, while OX and FXG are only hinted. Hinting before finding
    // costs COW one colour, which leaves one each for the other two.
    h.FindAnswer("COW");
    h.ExtraHintAnswer("OX");
    h.ExtraHintAnswer("FXG");

    // PIG is unknown and COW already found, so both are passed over, and FXG wins over OX by
    // coming first in the argument. Comparing pointers shows that the record's own entry is
    // returned, not a copy.
    EXPECT_EQ(h.CheckIsHintAgain({"PIG", "COW", "FXG", "OX"}), h.m_AllAnswerDic.Find("FXG"));
    EXPECT_EQ(h.CheckIsHintAgain({"OX", "FXG"}), h.m_AllAnswerDic.Find("OX"));
    EXPECT_EQ(h.CheckIsHintAgain({"PIG", "COW"}), nullptr);
    EXPECT_EQ(h.CheckIsHintAgain({}), nullptr);
    // This check is the counterpart: it asks for a word that is hinted and already found, which
    // only COW is.
    EXPECT_TRUE(h.CheckIsExistHintShow({"PIG", "COW"}));
    EXPECT_FALSE(h.CheckIsExistHintShow({"PIG", "OX", "FXG"}));
}

TEST(LevelHistoryTest, NextColorWithTheListUsedUp) {
    struct Case {
        const char* name;
        std::vector<const char*> hinted;  // revealed in this order, each taking the next colour
        std::vector<const char*> found;
        const char* next;
    };
    // With no colours left, the answer's colour comes from one that is hinted but not found. In
    // the third case OX holds #111111 and COW #222222, and OX wins because it is later in the map
    // although it was hinted first. In the fourth, OX holds #222222 but is found, so COW's #111111
    // is left.
    const Case cases[] = {
        {"nothing revealed", {}, {}, ""},
        {"one revealed", {"OX"}, {}, "#111111"},
        {"last revealed in map order wins", {"OX", "COW"}, {}, "#111111"},
        {"found ones do not count", {"COW", "OX"}, {"OX"}, "#111111"},
        {"all revealed ones found", {"COW"}, {"COW"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelHistory h = FarmRecord();
        for (const char* w : c.hinted) h.ExtraHintAnswer(w);
        for (const char* w : c.found) h.FindAnswer(w);
        // Clearing has to wait until here, since the hints above take their colours from this
        // list.
        h.m_ColorList.clear();
        EXPECT_EQ(h.GetNextColor(true), c.next);
        EXPECT_EQ(h.GetNextColor(true), c.next);  // nothing to take off
        EXPECT_TRUE(h.m_ColorList.empty());
    }
}

// With false GetNextColor only looks at the front colour, with true it also removes it.
// ChangeNextColor moves the front colour to the back and does nothing on an empty list.
TEST(LevelHistoryTest, ColourListTakeAndRotate) {
    LevelHistory h = FarmRecord({"#111111", "#222222", "#333333"});
    EXPECT_EQ(h.GetNextColor(false), "#111111");
    h.ChangeNextColor();
    EXPECT_EQ(h.m_ColorList, (std::vector<std::string>{"#222222", "#333333", "#111111"}));
    EXPECT_EQ(h.GetNextColor(true), "#222222");
    EXPECT_EQ(h.m_ColorList, (std::vector<std::string>{"#333333", "#111111"}));
    h.m_ColorList.clear();
    h.ChangeNextColor();
    EXPECT_TRUE(h.m_ColorList.empty());
}

TEST(LevelHistoryTest, HintLetterRevealsEachUnrevealedAnswerOnce) {
    engine::Random::Seed(5);
    LevelHistory h = FarmRecord();
    // OX takes #111111 here, which is why the hint on COW below gets #222222. COW is then the sole
    // candidate, so the pick does not depend on the seed.
    h.FindAnswer("OX");  // found answers are not candidates
    EXPECT_TRUE(h.CheckCanUseHintLetter());
    AnswerHistory* first = h.UsePropHintLetter();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_Answer, "COW");
    EXPECT_TRUE(first->m_IsHint);
    EXPECT_EQ(first->m_Color, "#222222");
    EXPECT_FALSE(h.CheckCanUseHintLetter());
    EXPECT_EQ(h.UsePropHintLetter(), nullptr);
}

TEST(LevelHistoryTest, SmallOperations) {
    LevelHistory h = FarmRecord();
    h.TurnForward();
    EXPECT_EQ(h.m_Forward, 1);
    h.TurnForward();
    EXPECT_EQ(h.m_Forward, 0);

    EXPECT_NE(h.GetRemainLetter(Int2(0, 3)), nullptr);
    EXPECT_EQ(h.GetRemainLetter(Int2(0, 0)), nullptr);  // an answer cell
    EXPECT_EQ(h.GetRemainLetter(Int2(-1, 0)), nullptr);

    // "-" and "|" separate entries and fields in the written record, so words holding them are
    // refused, as are the empty word and a repeat.
    for (const char* w : {"BOA", "TOE", "BOA", "A-B", "A|B", ""}) h.FindExtraWord(w);
    EXPECT_EQ(h.m_ExtraList, (std::vector<std::string>{"BOA", "TOE"}));
}

TEST(LevelHistoryTest, EntryRecordsReadAndWrite) {
    struct Case {
        const char* entry;
        const char* written;
    };
    // A flag is set only by exactly "1". Parts past the fourth are dropped, and an entry with
    // fewer than four comes out blank as a whole.
    const Case answers[] = {{"COW,#19ABE8,1,1", "COW,#19ABE8,1,1"},
                            {"COW,,0,0,extra", "COW,,0,0"},
                            {"COW,,yes,2", "COW,,0,0"},
                            {"COW,,1", ",,0,0"}};
    for (const Case& c : answers) EXPECT_EQ(AnswerHistory(c.entry).ToShortString(), c.written) << c.entry;
    // Empty parts are skipped here, so "3,,4,,0" reads as 3, 4, 0, whereas an answer entry keeps
    // its empty colour in place. An unreadable number becomes 0, and fewer than three parts give
    // 0,0,0.
    const Case letters[] = {{"3,4,1", "3,4,1"},     {"3,,4,,0", "3,4,0"},       {"3,4", "0,0,0"},
                            {"x,4,1", "0,4,1"},     {"-3,4,1", "-3,4,1"},       {"3,4,10", "3,4,0"},
                            {"3,4,2", "3,4,0"},     {"3,4,1,9", "3,4,1"},       {",3,4,1", "3,4,1"},
                            {"007,4,1", "7,4,1"},   {"1234567890,1,1", "1234567890,1,1"}};
    for (const Case& c : letters) EXPECT_EQ(LetterHistory(c.entry).ToShortString(), c.written) << c.entry;
    EXPECT_EQ(AnswerHistory("OX", true).ToShortString(), "OX,,1,0");
    EXPECT_EQ(LetterHistory(Int2(2, 3)).ToShortString(), "2,3,0");
}

TEST(LevelHistoryTest, LetterFieldReadsOddEntriesLikeTheEntryReader) {
    // Doubled and trailing "-", and entries the game never writes, next to usual ones.
    LevelHistory h("6|0|COW,,0,0-OX,,0,0|-0,3,1--1,0,0,7-1,2,10-1,3,0-|#19ABE8||");
    // Within the field "-" is always a separator, so "--1,0,0,7" gives row 1 and not -1, although
    // a lone entry may hold a negative row. The surplus 7 is dropped and the flag 10 reads as 0.
    EXPECT_EQ(h.ToShortString(), "6|0|COW,,0,0-OX,,0,0|0,3,1-1,0,0-1,2,0-1,3,0|#19ABE8||");
    ASSERT_NE(h.GetRemainLetter(Int2(0, 3)), nullptr);
    EXPECT_TRUE(h.GetRemainLetter(Int2(0, 3))->m_IsRemove);
    EXPECT_TRUE(h.CheckLevelHistory(PuzzleLevel(kFarm6)));
    // A cell given twice is a damaged record, whichever way the entries are written.
    const LevelHistory twice("6|0|COW,,0,0-OX,,0,0|0,3,1-0,3,0,x|||");
    // Both entries name cell (0, 3). The trailing x on the second is ignored when it is read, so
    // it does not hide the repeat.
    EXPECT_FALSE(twice.CheckLevelHistory(PuzzleLevel(kFarm6)));
}

}  // namespace
}  // namespace ws
