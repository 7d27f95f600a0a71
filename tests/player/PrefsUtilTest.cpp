#include "player/PrefsUtil.h"

#include "PlayerFixture.h"

namespace ws::test {
namespace {

using engine::PlayerPrefs;
using PrefsUtilTest = PlayerTest;

TEST_F(PrefsUtilTest, BoolsAreStoredAsOneAndZeroTexts) {
    PrefsUtil::SetBool("b", true);
    EXPECT_EQ(PlayerPrefs::GetString("b"), "1");
    EXPECT_TRUE(PrefsUtil::GetBool("b", false));
    PrefsUtil::SetBool("b", false);
    EXPECT_EQ(PlayerPrefs::GetString("b"), "0");
    EXPECT_FALSE(PrefsUtil::GetBool("b", true));
    // Only "1" is true, whatever else a key holds.
    PrefsUtil::SetString("b", "true");
    EXPECT_FALSE(PrefsUtil::GetBool("b", true));
}

TEST_F(PrefsUtilTest, AbsentKeysReadAsTheDefault) {
    EXPECT_TRUE(PrefsUtil::GetBool("none", true));
    EXPECT_FALSE(PrefsUtil::GetBool("none", false));
    EXPECT_EQ(PrefsUtil::GetInt("none", -1), -1);
    EXPECT_EQ(PrefsUtil::GetString("none", "dflt"), "dflt");
    EXPECT_TRUE(PrefsUtil::GetStringList("none").empty());
}

TEST_F(PrefsUtilTest, StringListEndsEveryElementWithALineFeed) {
    PrefsUtil::SetStringList("l", {"2024-03-10", "2024-03-12"});
    EXPECT_EQ(PlayerPrefs::GetString("l"), "2024-03-10\n2024-03-12\n");
    EXPECT_EQ(PrefsUtil::GetStringList("l"), (std::vector<std::string>{"2024-03-10", "2024-03-12"}));

    PrefsUtil::SetStringList("l", {});
    EXPECT_EQ(PlayerPrefs::GetString("l"), "");
    EXPECT_TRUE(PrefsUtil::GetStringList("l").empty());

    // Empty pieces, a missing final separator and a lone separator are all tolerated.
    ASSERT_TRUE(PlayerPrefs::SetString("l", "\na\n\nb"));
    EXPECT_EQ(PrefsUtil::GetStringList("l"), (std::vector<std::string>{"a", "b"}));
    ASSERT_TRUE(PlayerPrefs::SetString("l", "\n"));
    EXPECT_TRUE(PrefsUtil::GetStringList("l").empty());
}

TEST_F(PrefsUtilTest, IntsKeepTheirKind) {
    PrefsUtil::SetInt("i", -42);
    EXPECT_EQ(PrefsUtil::GetInt("i", 0), -42);
    PrefsUtil::SetString("s", "abc");
    EXPECT_EQ(PrefsUtil::GetString("s"), "abc");
}

// A write the store refuses is kept for the session and read back as written, said once, and saved before
// the next write that gets through; a kept value of one kind does not read as another.
TEST_F(PrefsUtilTest, RefusedWritesAreKeptAndSavedWithTheNextChange) {
    const std::string path = m_Dir + "/prefs.db";
    EXPECT_TRUE(PrefsUtil::SetInt("PlayerCoin", 10));
    engine::LogCapture log;
    PlayerPrefs::Close();  // from here on the store takes nothing
    EXPECT_FALSE(PrefsUtil::SetInt("PlayerCoin", 25));
    EXPECT_FALSE(PrefsUtil::SetInt("PlayerCoin", 40));
    EXPECT_FALSE(PrefsUtil::SetStringList("Days", {"2024-03-10"}));
    EXPECT_EQ(PrefsUtil::UnsavedCount(), 2u);
    EXPECT_EQ(PrefsUtil::GetInt("PlayerCoin", 0), 40);
    EXPECT_EQ(PrefsUtil::GetString("PlayerCoin", "none"), "none");
    EXPECT_EQ(PrefsUtil::GetStringList("Days"), (std::vector<std::string>{"2024-03-10"}));
    EXPECT_EQ(log.Count("\"PlayerCoin\" was not saved"), 1u);

    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_TRUE(PrefsUtil::SetBool("Sound", true));
    EXPECT_EQ(PrefsUtil::UnsavedCount(), 0u);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoin"), 40);
    EXPECT_EQ(PlayerPrefs::GetString("Days"), "2024-03-10\n");
    EXPECT_EQ(log.Count("saved 2 value(s) kept"), 1u);
}

}  // namespace
}  // namespace ws::test
