/*
 * Checks how cash rewards are read from a table, paid out and kept. InitCash turns a line such as
 * "1|0.5|3|0.35" into pairs of level and amount, and NextCash and GetLevelCash look levels up in
 * them. UpdateCashConfig picks one of the lines of the packaged table, which are separated by '#',
 * and stores it with its index and the cash-out threshold. The balance is stored as decimal text,
 * so digits are compared as well as values. Payouts need ShowBalance to be 1, which tests set
 * where they expect money.
 */
#include <filesystem>
#include <fstream>

#include "PlayerFixture.h"
#include "engine/assets/Assets.h"
#include "engine/prefs/PlayerPrefs.h"
#include "player/AppSettings.h"
#include "player/GameDefine.h"
#include "player/PrefsUtil.h"

namespace ws::test {
namespace {

using engine::PlayerPrefs;
using CashTest = PlayerTest;

// For literals that are known to be good: value() throws on text that does not parse, so a typing
// error fails the test instead of becoming zero.
Decimal D(const char* text) {
    return Decimal::Parse(text).value();
}

// What the level-complete panel does when it shows its next-level button.
Decimal CompleteLevel(PlayerDataModule& d, bool online) {
    // Returns before BalanceLevelUp, so a level finished offline or with cash off does not use up
    // its place in the table. The amount is read before the level moves on: at level 1 the line
    // "1|0.5|3|0.35" pays 0.5, while reading after the step would look up level 2 and pay nothing.
    if (!online || !d.IsCashAvailable()) return Decimal();
    Decimal amount = d.GetLevelCash(d.BalanceLevel());
    d.BalanceLevelUp();
    if (amount > Decimal()) d.UpdateBalance(amount);
    return amount;
}

// Counts the current level too: at level 2 with the next payout at 3 the result is 3 - 2 + 1 = 2,
// and on a paying level it is 1.
int32_t LevelsToNextPayout(PlayerDataModule& d) {
    return d.NextCash(d.BalanceLevel()).first - d.BalanceLevel() + 1;
}

// Walks levels 1 to 4. Level 2 has no pair and pays nothing but still advances, otherwise level 3
// would never be reached.
TEST_F(CashTest, TableWalkPaysAtItsLevelsOnly) {
    auto& d = Data();
    d.InitCash("1|0.5|3|0.35");
    PrefsUtil::SetInt(GameDefine::ShowBalance, 1);

    EXPECT_EQ(CompleteLevel(d, true), D("0.5"));
    EXPECT_EQ(d.BalanceLevel(), 2);
    EXPECT_EQ(LevelsToNextPayout(d), 2);
    EXPECT_TRUE(CompleteLevel(d, true).IsZero());
    EXPECT_EQ(d.BalanceLevel(), 3);
    EXPECT_EQ(LevelsToNextPayout(d), 1);
    EXPECT_EQ(CompleteLevel(d, true), D("0.35"));
    EXPECT_EQ(PlayerPrefs::GetString(GameDefine::Balance), "0.85");
    EXPECT_TRUE(CompleteLevel(d, true).IsZero());  // past the last pair
    EXPECT_EQ(d.Balance().ToString(), "0.85");
}

// A balance level of 1 and a missing balance key show that nothing was written, not even a zero.
TEST_F(CashTest, OfflineOrCashOffNeitherPaysNorAdvances) {
    auto& d = Data();
    d.InitCash("1|0.5|3|0.35");
    EXPECT_TRUE(CompleteLevel(d, true).IsZero());  // cash off
    PrefsUtil::SetInt(GameDefine::ShowBalance, 1);
    EXPECT_TRUE(CompleteLevel(d, false).IsZero());  // offline
    EXPECT_EQ(d.BalanceLevel(), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey(GameDefine::Balance));
}

TEST_F(CashTest, NextCashAndLevelCash) {
    auto& d = Data();
    d.InitCash("1|0.5|3|0.35");
    struct Case {
        int32_t level, nextLevel;
        const char *nextAmount, *levelCash;
    };
    // NextCash includes the level it is given, so 1 finds 1, while GetLevelCash wants an exact
    // match. Past the last pair the answer is level 20000 with amount 0.
    const Case cases[] = {{0, 1, "0.5", "0"},
                          {1, 1, "0.5", "0.5"},
                          {2, 3, "0.35", "0"},
                          {3, 3, "0.35", "0.35"},
                          {7, 20000, "0", "0"}};
    for (const auto& c : cases) {
        auto [level, amount] = d.NextCash(c.level);
        EXPECT_EQ(level, c.nextLevel) << c.level;
        EXPECT_EQ(amount, D(c.nextAmount)) << c.level;
        EXPECT_EQ(d.GetLevelCash(c.level), D(c.levelCash)) << c.level;
    }
}

TEST_F(CashTest, MalformedLineKeepsThePairsBeforeTheBadToken) {
    struct Case {
        const char* line;
        size_t kept;
    };
    // A pair is kept only if both halves parse, and reading stops at the first bad one. Spaces and
    // line breaks around a token are allowed; ".5" without a leading digit, a fractional level and
    // a level beyond 32 bits are not.
    const Case cases[] = {
        {"1|0.5|3", 1},
        {"1|0.5|x|0.2", 1},
        {"1|0.5||0.2", 1},
        {"", 0},
        {"1|abc", 0},
        {"1|.5", 0},
        {"1.5|2", 0},
        {"1|0.5|3|0.35|", 2},
        {" 1 | 0.5 |\n3|0.35\n", 2},
        {"1|0.5|99999999999|1", 1},
    };
    auto& d = Data();
    for (const auto& c : cases) {
        d.InitCash("5|9");  // a fresh line replaces the old table
        d.InitCash(c.line);
        EXPECT_EQ(d.cashData.size(), c.kept) << '"' << c.line << '"';
    }
    d.InitCash(" 1 | 0.5 |\n3|0.35\n");
    EXPECT_EQ(d.cashData[1].first, 3);
    EXPECT_EQ(d.cashData[1].second.ToString(), "0.35");
    // The position in the message is where the broken pair starts: "1|abc" fails at token 1 but
    // reports 0. Four rows break in the second pair, four in the first, and the trailing '|' opens
    // a third pair at token 4.
    EXPECT_EQ(m_Log.Take("[error] PlayerData: cash table line is malformed near token 2; kept 1 entries"),
              4u);
    EXPECT_EQ(m_Log.Take("[error] PlayerData: cash table line is malformed near token 0; kept 0 entries"),
              4u);
    EXPECT_EQ(m_Log.Take("[error] PlayerData: cash table line is malformed near token 4; kept 2 entries"),
              1u);
}

// Covers adding, subtracting, a result below zero and an unreadable stored balance.
TEST_F(CashTest, BalanceArithmeticKeepsDigitsAndNeverGoesNegative) {
    auto& d = Data();
    EXPECT_EQ(d.Balance().ToString(), "0");
    d.UpdateBalance(D("0.25"));
    d.UpdateBalance(D("0.25"));
    // Addition keeps both decimal places, hence "0.50" and not "0.5".
    EXPECT_EQ(PlayerPrefs::GetString(GameDefine::Balance), "0.50");

    d.SetBalance(D("130.25"));
    d.UpdateBalance(D("-100"));
    EXPECT_EQ(PlayerPrefs::GetString(GameDefine::Balance), "30.25");

    d.SetBalance(Decimal::FromInt(3));
    // 3 - 5 would be -2; the balance is stored as 0 and the event is logged.
    d.UpdateBalance(Decimal::FromInt(-5));
    EXPECT_EQ(PlayerPrefs::GetString(GameDefine::Balance), "0");
    EXPECT_EQ(m_Log.Take("金币出错了!!"), 1u);

    // A stored balance we cannot read counts as 0 rather than poisoning every later sum.
    PrefsUtil::SetString(GameDefine::Balance, "1,5");
    EXPECT_TRUE(d.Balance().IsZero());
    d.UpdateBalance(D("1.5"));
    EXPECT_EQ(PlayerPrefs::GetString(GameDefine::Balance), "1.5");
    // Two messages because the stored text was read twice: by Balance() and again inside
    // UpdateBalance, which then added 1.5 to 0.
    EXPECT_EQ(m_Log.Take("[error] PlayerData: stored balance is not a number: 1,5"), 2u);
}

// Compared as text, "99.99" would sort after "100". As numbers it stays below the threshold, and
// "100.00" meets it in spite of its extra digits.
TEST_F(CashTest, CashOutThresholdComparesByValue) {
    auto& d = Data();
    d.UpdateCashConfig(-1);
    ASSERT_EQ(PlayerPrefs::GetString(GameDefine::CashTotal), "100");
    EXPECT_EQ(Decimal::Parse(PlayerPrefs::GetString(GameDefine::CashTotal)), Decimal::FromInt(100));
    d.SetBalance(D("99.99"));
    EXPECT_LT(d.Balance(), *Decimal::Parse(PlayerPrefs::GetString(GameDefine::CashTotal)));
    d.SetBalance(D("100.00"));
    EXPECT_GE(d.Balance(), *Decimal::Parse(PlayerPrefs::GetString(GameDefine::CashTotal)));
}

TEST_F(CashTest, AThresholdSettingOfWholeDollarsReplacesTheStoredOne) {
    auto& d = Data();
    d.UpdateCashConfig(-1);
    // Zero, a leading zero, a fraction, a sign, empty text and eight digits are all refused, and
    // the stored 100 is used.
    const struct {
        const char* setting;
        const char* threshold;
    } cases[] = {{"2", "2"}, {"250", "250"}, {"0", "100"}, {"02", "100"}, {"1.5", "100"}, {"-3", "100"},
                 {"", "100"}, {"12345678", "100"}};
    for (const auto& c : cases) {
        setenv("WS_CASH_OUT_THRESHOLD", c.setting, 1);
        AppSettings::Reload();
        EXPECT_EQ(d.CashTotal(), c.threshold) << "setting '" << c.setting << "'";
    }
    // Environment variables outlast the test, so this one is removed and the settings are read
    // again.
    unsetenv("WS_CASH_OUT_THRESHOLD");
    AppSettings::Reload();
}

TEST_F(CashTest, BalanceLevelAndConfigDefaults) {
    auto& d = Data();
    EXPECT_EQ(d.BalanceLevel(), 1);
    EXPECT_EQ(d.BalanceConfig(), 0);
    d.BalanceLevelUp();
    EXPECT_EQ(PlayerPrefs::GetInt(GameDefine::PlayerBalanceLevel), 2);
    // Cash is on for the value 1 alone; any nonzero value would be too loose a check.
    PrefsUtil::SetInt(GameDefine::ShowBalance, 2);
    EXPECT_FALSE(d.IsCashAvailable());
    PrefsUtil::SetInt(GameDefine::ShowBalance, 1);
    EXPECT_TRUE(d.IsCashAvailable());
}

class CashConfigTest : public PlayerTest {
protected:
    // Points the packaged assets at a private folder holding `table` (or no table at all).
    void Package(const char* table) {
        // The table lives at Level/base under the assets folder, so the directories are made
        // first; opening a file in a missing folder would fail without a message.
        std::filesystem::create_directories(m_Dir + "/assets/Level");
        if (table) std::ofstream(m_Dir + "/assets/Level/base") << table;
        engine::Paths::SetAssetsDir(m_Dir + "/assets");
    }
};

// With -1 the last line is chosen, here index 1. It is stored as cut at '#', so the line break
// after the separator stays in front of it.
TEST_F(CashConfigTest, FirstLaunchTakesTheLastLine) {
    Package("1|0.5#\n2|0.25|4|0.5\n");
    auto& d = Data();
    d.UpdateCashConfig(-1);
    ASSERT_EQ(d.cashData.size(), 2u);
    EXPECT_EQ(d.cashData[1].second, D("0.5"));
    EXPECT_EQ(PlayerPrefs::GetString(GameDefine::CashNum), "\n2|0.25|4|0.5\n");
    EXPECT_EQ(PlayerPrefs::GetString(GameDefine::CashTotal), "100");
    EXPECT_EQ(d.BalanceConfig(), 1);

    d.UpdateCashConfig(0);
    EXPECT_EQ(d.cashData.size(), 1u);
    EXPECT_EQ(d.BalanceConfig(), 0);

    // A line that does not exist changes nothing.
    d.UpdateCashConfig(2);
    EXPECT_EQ(d.cashData.size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetString(GameDefine::CashNum), "1|0.5");
    EXPECT_EQ(d.BalanceConfig(), 0);
    EXPECT_EQ(m_Log.Take("[error] PlayerData: cash config 2 does not exist"), 1u);
}

TEST_F(CashConfigTest, MissingTableStoresOnlyMinusOne) {
    Package(nullptr);
    auto& d = Data();
    d.UpdateCashConfig(-1);
    EXPECT_TRUE(d.cashData.empty());
    // A default of 0 is passed so that a stored -1 can be told from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt(GameDefine::PlayerBalanceConfig, 0), -1);
    EXPECT_FALSE(PlayerPrefs::HasKey(GameDefine::CashNum));
    EXPECT_FALSE(PlayerPrefs::HasKey(GameDefine::CashTotal));
    EXPECT_TRUE(d.GetLevelCash(1).IsZero());
    EXPECT_EQ(m_Log.Take("[error] assets: missing asset \"Level/base\""), 1u);
    EXPECT_EQ(m_Log.Take("[warning] PlayerData: packaged cash table missing: Level/base"), 1u);
}

// The table shipped in the build's assets folder.
TEST_F(CashTest, PackagedTableIsSoundAndNewInstallsTakeItsLastLine) {
    auto text = engine::Assets::LoadText("Level/base");
    ASSERT_TRUE(text.has_value()) << "build the cash_table target first";
    auto& d = Data();
    size_t lines = 0, start = 0;
    std::string line;
    // Cuts the text at each '#'. The last piece has none behind it and ends the loop, which leaves
    // it in line for the comparison with the stored one below.
    while (true) {
        size_t end = text->find('#', start);
        line = text->substr(start, end == std::string::npos ? std::string::npos : end - start);
        ++lines;
        d.InitCash(line);
        // Three bars separate four tokens, which must give two pairs. A line that breaks off early
        // yields fewer pairs than its tokens promise.
        size_t tokens = size_t(std::count(line.begin(), line.end(), '|')) + 1;
        EXPECT_EQ(d.cashData.size() * 2, tokens) << "line " << lines << " does not parse to its end";
        if (end == std::string::npos) break;
        start = end + 1;
    }
    EXPECT_GE(lines, 2u);

    d.UpdateCashConfig(-1);
    EXPECT_EQ(d.BalanceConfig(), int32_t(lines - 1));
    EXPECT_EQ(PlayerPrefs::GetString(GameDefine::CashNum), line);
    ASSERT_FALSE(d.cashData.empty());
    Decimal sum;
    // Starting from 0 makes the levels positive and strictly rising, so a duplicate level fails as
    // well.
    int32_t previous = 0;
    for (const auto& [level, amount] : d.cashData) {
        EXPECT_GT(level, previous);
        EXPECT_GT(amount, Decimal());
        previous = level;
        sum = *Decimal::Add(sum, amount);
    }
    EXPECT_EQ(d.cashData.front().first, 1);
    // The payouts together must reach the default threshold of 100, or a player could finish the
    // table without being able to cash out.
    EXPECT_GE(sum, Decimal::FromInt(100));
}

}  // namespace
}  // namespace ws::test
