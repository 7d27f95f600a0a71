// The auto-player's way through the rewards, as a player's: the lucky wheel spun for a token and once
// more by video, the piggy bank emptied by video, each video watched to the end on the ad card.
#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "engine/sdk/Settings.h"
#include "player/GameDefine.h"
#include "player/PrefsUtil.h"
#include "scenarios/GameFixture.h"

namespace scenario {
namespace {

TEST_F(GameTest, TheAutoPlayerSpinsTheWheelAndEmptiesThePiggyBankByVideo) {
    // Short videos: only their ending matters here.
    struct ShortVideos {
        ShortVideos() { engine::Settings::Set("ads_local_video_seconds", "2"); }
        ~ShortVideos() { engine::Settings::Reset(); }
    } shortVideos;
    ws::PlayerDataModule::Instance().SetLuckyPlateNum(1);
    ws::PlayerDataModule::Instance().SetPiggyBankCoins(60);
    Restart();
    ws::PlayerDataModule& data = ws::PlayerDataModule::Instance();

    // The first opening: the token's spin, then one spin again by video; the dialog is closed after.
    ASSERT_TRUE(Player().SpinWheel());
    EXPECT_EQ(data.LuckyPlateNum(), 0);
    EXPECT_EQ(ws::UIManager::Instance().GetUI(ws::UIPath::TurnTablePanel), nullptr);
    EXPECT_EQ(Player().Stats().wheelSpins, 2);
    EXPECT_EQ(Player().Stats().wheelSpinsAgain, 1);
    EXPECT_FALSE(Player().SpinWheel()) << "no token left";

    // The bank pays its 60 coins into the counter once the video has played out.
    const int coins = data.Coin();
    ASSERT_TRUE(Player().EmptyPiggyBank());
    EXPECT_EQ(data.PiggyBankCoins(), 0);
    EXPECT_EQ(data.Coin(), coins + 60);
    EXPECT_EQ(Player().Stats().piggyCoins, 60);
    EXPECT_EQ(ws::AutoPlayer::AdCard(), nullptr);
    EXPECT_GE(Player().Stats().videos, 2);
}

}  // namespace
}  // namespace scenario
