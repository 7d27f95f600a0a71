// The daily's state in the preference store: its record apart from the level's, the reward paid once a
// day, and nothing lost or paid twice while the store takes no writes (a full disk).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "daily/DailyProgress.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/EventManager.h"
#include "player/GameDefine.h"
#include "player/PlayerDataModule.h"
#include "player/PlayerDate.h"
#include "player/PrefsUtil.h"

namespace ws {
namespace {

constexpr int64_t kNoon = 1798200000;  // 2026-12-25 12:00 UTC

class DailyProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/ws_daily_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_Dir = tmpl;
        ASSERT_TRUE(engine::PlayerPrefs::Open(m_Dir + "/prefs.db"));
        EventManager::Instance().RemoveAllEvent();
        PlayerDataModule::Instance().SetClock([this] { return m_Now; });
    }
    void TearDown() override {
        if (PlayerDataModule::CheckInstance()) PlayerDataModule::Instance().Destroy();
        EventManager::Instance().RemoveAllEvent();
        PrefsUtil::ForgetUnsaved();
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(m_Dir);
    }
    int64_t Today() const { return PlayerDate::DayOf(m_Now); }
    int32_t Coins() const { return PlayerDataModule::Instance().Coin(); }

    std::string m_Dir;
    int64_t m_Now = kNoon;
};

TEST_F(DailyProgressTest, TheDailyRecordLeavesTheLevelRecordAlone) {
    PrefsUtil::SetString(GameDefine::GameLevelHistory, "4|0|CAT,#19ABE8,1,0|||CAT-1|");
    PrefsUtil::SetInt(GameDefine::CurrentLevel, 4);
    ASSERT_TRUE(DailyProgress::SaveRecord(Today(), "0|0|DOG,#19ABE8,1,0||||"));
    EXPECT_EQ(DailyProgress::LoadRecord(Today()), "0|0|DOG,#19ABE8,1,0||||");
    EXPECT_EQ(DailyProgress::LoadRecord(Today() - 1), "") << "another day's record is not this day's";
    DailyProgress::Begin(Today());
    DailyProgress::Finish(Today(), false);
    EXPECT_FALSE(DailyProgress::RecordDay().has_value());
    EXPECT_EQ(PrefsUtil::GetString(GameDefine::GameLevelHistory), "4|0|CAT,#19ABE8,1,0|||CAT-1|");
    EXPECT_EQ(PrefsUtil::GetInt(GameDefine::CurrentLevel), 4);
}

TEST_F(DailyProgressTest, TheRewardIsPaidOnceADay) {
    const int32_t start = Coins();
    EXPECT_TRUE(DailyProgress::Finish(Today(), false).pay);
    EXPECT_FALSE(DailyProgress::Finish(Today(), false).pay);
    EXPECT_EQ(Coins(), start + DailyProgress::kRewardCoins);
    // The next day pays again, and so does yesterday's puzzle caught up, once.
    m_Now += 86400;
    EXPECT_TRUE(DailyProgress::Finish(Today(), true).pay);
    EXPECT_TRUE(DailyProgress::Finish(Today() - 2, false).pay);
    EXPECT_FALSE(DailyProgress::Finish(Today() - 2, false).pay);
    EXPECT_EQ(Coins(), start + 3 * DailyProgress::kRewardCoins);
}

TEST_F(DailyProgressTest, AFullDiskLosesNothingAndPaysNothingTwice) {
    const int32_t start = Coins();
    engine::LogCapture log;
    engine::PlayerPrefs::Close();  // from here on the store takes nothing
    const DailyStats::FinishResult first = DailyProgress::Finish(Today(), false);
    EXPECT_TRUE(first.pay);
    EXPECT_TRUE(first.streakGrew);
    // The session goes on from what it was told, not from the store.
    EXPECT_FALSE(DailyProgress::Finish(Today(), false).pay);
    EXPECT_EQ(DailyProgress::LoadStats().CurrentStreak(Today()), 1);
    EXPECT_EQ(Coins(), start + DailyProgress::kRewardCoins);
    EXPECT_GT(log.Take("was not saved"), 0u);

    // Room again: the next write brings everything in.
    ASSERT_TRUE(engine::PlayerPrefs::Open(m_Dir + "/prefs.db"));
    PrefsUtil::SetBool("Sound", true);
    EXPECT_EQ(PrefsUtil::UnsavedCount(), 0u);
    const DailyStats stored(engine::PlayerPrefs::GetString(DailyProgress::kStatsKey));
    EXPECT_EQ(stored.FinishedCount(), 1);
    EXPECT_TRUE(stored.FlagsOf(Today()) & DailyStats::Paid);
}

TEST_F(DailyProgressTest, DaysReadAsTheCalendarShowsThem) {
    EXPECT_EQ(DailyProgress::DayLabel(Today()), "Fri, Dec 25");
    EXPECT_EQ(DailyProgress::ShortDayLabel(Today()), "DEC 25");
    EXPECT_EQ(DailyProgress::DayOfMonth(Today() + 7), 1);
}

}  // namespace
}  // namespace ws
