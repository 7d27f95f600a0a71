// The level's reward answer pays when it is found through the pointer: a coin answer puts one coin per
// letter after the first into the counter, a wheel answer one lucky-wheel token.
#include "player/PlayerDataModule.h"
#include "scenarios/GameFixture.h"

namespace scenario {
namespace {

TEST_F(GameTest, TheRewardAnswerPaysWhenItIsFound) {
    ws::PlayerDataModule& player = ws::PlayerDataModule::Instance();
    bool sawCoins = false, sawWheel = false;
    // Rewards are drawn per level; a handful of levels meets both kinds.
    for (int level = 0; level < 12 && !(sawCoins && sawWheel); ++level) {
        ASSERT_TRUE(Player().WaitFor(ws::AutoPlayer::Playable, 10));
        const std::string reward = Scene().History().m_RewardAnswer;  // "WORD-1" (coins) or "WORD-2" (wheel)
        const size_t dash = reward.rfind('-');
        const std::string word = dash == std::string::npos ? "" : reward.substr(0, dash);
        const int coins = player.Coin(), tokens = player.LuckyPlateNum();
        const ws::AutoPlayer::LevelReport report = Player().PlayLevel();
        ASSERT_TRUE(report.ok) << report.error;
        if (reward.ends_with("-1")) {
            sawCoins = true;
            EXPECT_EQ(player.Coin(), coins + int(word.size()) - 1) << word;
        } else if (reward.ends_with("-2")) {
            sawWheel = true;
            EXPECT_EQ(player.LuckyPlateNum(), tokens + 1) << word;
        }
    }
    EXPECT_TRUE(sawCoins);
    EXPECT_TRUE(sawWheel);
}

}  // namespace
}  // namespace scenario
