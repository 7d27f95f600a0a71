// The daily reward (once per UTC day, after a level start that day; collecting pays the drawn prize)
// and the free-coins dialog (50 coins for each video watched to the end, nothing otherwise).
#include <gtest/gtest.h>

#include <cstdint>

#include "dialogs/UIPath.h"
#include "framework/EventName.h"
#include "player/GameDefine.h"
#include "rewards/DailyRewardPanel.h"
#include "rewards/FreeCoinsPanel.h"
#include "rewards/RewardFixture.h"

namespace ws::test {
namespace {

class DailyTest : public RewardFixture {
protected:
    void SetUp() override {
        RewardFixture::SetUp();
        DailyRewardPanel::Register();
        FreeCoinsPanel::Register();
        Data().SetClock([this] { return m_Now; });
    }
    int64_t m_Now = 1798239600;  // 2026-12-25 23:00 UTC
};

TEST_F(DailyTest, OfferedOncePerUtcDayAfterALevelStart) {
    EXPECT_FALSE(Data().CanShowDailyRewardDialog()) << "no level started today";
    Data().CheckDailyReward();  // a level starts
    EXPECT_TRUE(Data().CanShowDailyRewardDialog());

    auto* daily = dynamic_cast<DailyRewardPanel*>(UIManager::Instance().ShowUI(UIPath::DailyRewardPanel));
    ASSERT_NE(daily, nullptr);
    Step(0.5);
    ASSERT_TRUE(daily->Reward());
    EXPECT_EQ(daily->m_NumText->GetText(), "+" + std::to_string(daily->Reward()->Count));
    EXPECT_FALSE(Data().CanShowDailyRewardDialog()) << "shown counts as used";
    Data().CheckDailyReward();
    EXPECT_FALSE(Data().CanShowDailyRewardDialog()) << "another level the same day";

    const RewardInfo prize = *daily->Reward();
    const auto prop = RewardType::ToPropType(prize.Type);
    const int before = prop ? Data().GetPropNum(*prop) : Data().Coin();
    daily->CollectClick();
    daily->CollectClick();  // a second press pays nothing more
    EXPECT_EQ(prop ? Data().GetPropNum(*prop) : Data().Coin(), before + prize.Count);
    Step(0.5);
    EXPECT_EQ(UIManager::Instance().GetUI(UIPath::DailyRewardPanel), nullptr);

    m_Now += 2 * 3600;  // past midnight UTC
    EXPECT_FALSE(Data().CanShowDailyRewardDialog()) << "not before a level is started";
    Data().CheckDailyReward();
    EXPECT_TRUE(Data().CanShowDailyRewardDialog());
}

TEST_F(DailyTest, ThreeFreeCoinVideosPayOneHundredFiftyInThreeBursts) {
    Listen(EventName::UI_EVENT_COIN_ANIMATION);
    auto* shop = dynamic_cast<FreeCoinsPanel*>(UIManager::Instance().ShowUI(UIPath::FreeCoinsPanel));
    ASSERT_NE(shop, nullptr);
    Step(0.5);
    EXPECT_EQ(shop->CoinText->GetText(), "+50");
    const int before = Data().Coin();
    for (int i = 0; i < 3; ++i) {
        shop->WatchAdClick();
        Step(0.4);
    }
    EXPECT_EQ(Data().Coin(), before + 150);
    EXPECT_EQ(Count(EventName::UI_EVENT_COIN_ANIMATION), 3);
    EXPECT_EQ(m_Placements, (std::vector<std::string>(3, FreeCoinsPanel::kPlacement)));

    // Closed early, or no video at all: nothing is paid, and the dialog stays.
    m_VideoWatched = false;
    shop->WatchAdClick();
    m_VideoReady = false;
    shop->WatchAdClick();
    EXPECT_EQ(Toast(), GameDefine::NoAdsNotification);
    EXPECT_EQ(Data().Coin(), before + 150);
    EXPECT_NE(UIManager::Instance().GetUI(UIPath::FreeCoinsPanel), nullptr);

    shop->CloseClick();
    Step(0.5);
    EXPECT_EQ(UIManager::Instance().GetUI(UIPath::FreeCoinsPanel), nullptr);
}

}  // namespace
}  // namespace ws::test
