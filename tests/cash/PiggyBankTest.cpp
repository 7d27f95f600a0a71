// The piggy bank: storing up to 200 with the display counting as coins arrive (the surplus bounces
// off), the full look, and the payout by rewarded video, at once or once a video has loaded.
#include "cash/PiggyBank.h"

#include <gtest/gtest.h>

#include "ads/AdsWrapper.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "rewards/RewardFixture.h"

namespace ws::test {
namespace {

// 199 is the last amount shown as a number; at the limit of 200 the word replaces it.
TEST(PiggyBankText, PlusTheAmountUntilFull) {
    EXPECT_EQ(PiggyBank::AmountText(10), "+10");
    EXPECT_EQ(PiggyBank::AmountText(199), "+199");
    EXPECT_EQ(PiggyBank::AmountText(200), "FULL");
}

class PiggyBankTest : public RewardFixture {
protected:
    PiggyBank* Make(int stored) {
        // The stored amount is set before Build, so the bank starts out showing it.
        Data().SetPiggyBankCoins(stored);
        PiggyBank* bank = PiggyBank::Build(MakeCanvas("Level"));
        Frame();
        return bank;
    }
    engine::RectTransform* Coin(PiggyBank* bank) {
        // The coin starts beside the bank, under the same parent, so a later change of parent
        // shows that the bank took it over to bounce it.
        return RectOf(MakeRect("Coin", bank->GetGameObject()->Parent(), {0.5f, 0.5f}, {0, 0}, {60, 60}));
    }
};

TEST_F(PiggyBankTest, ThreeWordsIntoAlmostFullBankStore200AndTheRestBounce) {
    PiggyBank* bank = Make(195);
    EXPECT_EQ(bank->m_PiggyBankText->GetText(), "+195");
    // Only 5 of the 30 fit, 195 + 5 = 200. The store is updated at once, while the display moves
    // as coins arrive.
    bank->AddPiggyBankCoins(30);
    EXPECT_EQ(Data().PiggyBankCoins(), 200);
    EXPECT_EQ(bank->ShownCoins(), 195) << "the display waits for the coins";

    engine::RectTransform* first = Coin(bank);
    // The display is capped as well: 195 + 10 would be 205, but it stops at 200 and turns to the
    // full look.
    bank->ShowAddCoinsNum(first, 10);
    EXPECT_EQ(bank->ShownCoins(), 200);
    EXPECT_EQ(bank->m_PiggyBankText->GetText(), "FULL");
    EXPECT_TRUE(bank->m_LightObj->ActiveSelf());
    engine::RectTransform* second = Coin(bank);
    bank->ShowAddCoinsNum(second, 10);
    EXPECT_EQ(second->GetGameObject()->Parent(), bank->GetCoinParent()->GetGameObject()) << "bounced off";
    // The handle turns false once the object is destroyed, so it can be tested after the step,
    // when the raw pointer must no longer be used.
    engine::Handle<engine::GameObject> bounced(second->GetGameObject());
    Step(1.0);
    EXPECT_FALSE(bounced) << "faded and gone";
    bank->ShowAddCoinsNum(nullptr, -1);
    EXPECT_EQ(bank->m_PiggyBankText->GetText(), "FULL");

    // A full bank takes no more after the next level either.
    bank->AddPiggyBankCoins(50);
    EXPECT_EQ(Data().PiggyBankCoins(), 200);
}

TEST_F(PiggyBankTest, AWatchedVideoPaysTheWholeContentAndHidesTheBank) {
    PiggyBank* bank = Make(0);
    EXPECT_FALSE(bank->GetGameObject()->ActiveSelf()) << "empty: hidden";
    // A click on an empty bank asks for no video, so no placement is recorded.
    bank->OnClickPiggyBank();
    EXPECT_TRUE(m_Placements.empty());

    // Storing coins is what brings the hidden bank back on screen.
    bank->AddPiggyBankCoins(120);
    EXPECT_TRUE(bank->GetGameObject()->ActiveSelf());
    Frame();
    const int coins = Data().Coin();

    m_VideoWatched = false;  // closed early: the coins stay
    bank->OnClickPiggyBank();
    Step(1.2);
    EXPECT_EQ(Data().PiggyBankCoins(), 120);
    EXPECT_EQ(Data().Coin(), coins);

    m_VideoWatched = true;
    bank->OnClickPiggyBank();
    // The payout waits for the flight: nothing is paid 0.5 s after the click, and all 120 coins
    // are there by 1.1 s.
    Step(0.5);
    EXPECT_EQ(Data().Coin(), coins) << "paid when the bank has flown to the middle";
    Step(0.6);
    EXPECT_EQ(Data().Coin(), coins + 120);
    EXPECT_EQ(Data().PiggyBankCoins(), 0);
    EXPECT_FALSE(bank->GetGameObject()->ActiveSelf());
    // The flight moved the bank, so it has to be back at its resting place before it is shown
    // again.
    EXPECT_EQ(bank->m_Rect->AnchoredPosition().x, PiggyBank::kRestPosition.x);
    // Both clicks asked for a video under the same placement, the one closed early included.
    EXPECT_EQ(m_Placements, (std::vector<std::string>(2, PiggyBank::kPlacement)));
}

TEST_F(PiggyBankTest, WithoutAVideoTheBankWaitsAndPlaysOneWhenItLoads) {
    PiggyBank* bank = Make(40);
    const int coins = Data().Coin();
    m_VideoReady = false;
    bank->OnClickPiggyBank();
    EXPECT_TRUE(bank->IsLoadingAd());
    EXPECT_TRUE(bank->m_loadAd->ActiveSelf());
    // The amount is blanked while the loading sign shows.
    EXPECT_EQ(bank->m_PiggyBankText->GetText(), "");
    m_VideoReady = true;
    // The load event alone starts the video, without a second click, and the payout of 40 then
    // runs as usual.
    EventManager::Instance().TriggerEvent(AdsWrapper::ADS_VIDEO_LOAD_READY);
    EXPECT_FALSE(bank->IsLoadingAd());
    Step(1.2);
    EXPECT_EQ(Data().Coin(), coins + 40);
}

}  // namespace
}  // namespace ws::test
