// The coin counter: its text, when a rise counts up and when the text changes at once, and the coin
// burst that credits paid coins and lands them in the counter.
#include "cash/MoneyButton.h"

#include <gtest/gtest.h>

#include "cash/AddCoinInfo.h"
#include "dialogs/UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "widgets/UiKit.h"

namespace ws::test {
namespace {

TEST(MoneyButtonText, DigitsBelowOneHundredThousandThenTheCap) {
    struct Case {
        int coins;
        const char* text;
    } cases[] = {{0, "0"}, {99999, "99999"}, {100000, "99999+"}, {2000000, "99999+"}};
    for (const Case& c : cases) EXPECT_EQ(MoneyButton::GetMoneyStr(c.coins), c.text) << c.coins;
}

class MoneyButtonTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        SetCoins(100);
        m_Money = MoneyButton::Build(MakeCanvas("Top"), {1, 1}, {-200, -100});
        Frame();
    }
    void SetCoins(int coins) {
        PlayerDataModule& data = PlayerDataModule::Instance();
        data.UpdateMoney(coins - data.Coin(), false);
    }
    std::string Shown() { return m_Money->CoinText->GetText(); }
    void Refresh() { EventManager::Instance().TriggerEvent(EventName::UI_EVENT_REFRESH_MONEY_NUM); }

    MoneyButton* m_Money = nullptr;
};

TEST_F(MoneyButtonTest, RisesAboveTwentyCountUpOverASecondOthersShowAtOnce) {
    ASSERT_EQ(Shown(), "100");
    struct Case {
        int from, to;
        bool counts;
    } cases[] = {{100, 120, false}, {100, 121, true}, {150, 0, false}};
    for (const Case& c : cases) {
        SetCoins(c.from);
        Refresh();
        Step(1.1);
        ASSERT_EQ(Shown(), MoneyButton::GetMoneyStr(c.from));
        SetCoins(c.to);
        Refresh();
        Step(0.5);
        const int mid = std::stoi(Shown().substr(0, Shown().find('+')));
        if (c.counts) {
            EXPECT_GT(mid, c.from) << c.from << "->" << c.to;
            EXPECT_LT(mid, c.to) << c.from << "->" << c.to;
        } else {
            EXPECT_EQ(Shown(), MoneyButton::GetMoneyStr(c.to)) << c.from << "->" << c.to;
        }
        Step(0.6);
        EXPECT_EQ(Shown(), MoneyButton::GetMoneyStr(c.to));
    }
    // While the cap shows, a refresh sets the text directly.
    SetCoins(200000);
    Refresh();
    Step(1.1);
    SetCoins(150000);
    Refresh();
    EXPECT_EQ(Shown(), "99999+");

    // A refresh during a count-up counts on from the number then shown.
    SetCoins(100);
    Refresh();
    SetCoins(1100);
    Refresh();
    Step(0.5);
    const int mid = std::stoi(Shown());
    SetCoins(2100);
    Refresh();
    Frame();
    EXPECT_GE(std::stoi(Shown()), mid);
    EXPECT_LT(std::stoi(Shown()), mid + 200);
    Step(1.1);
    EXPECT_EQ(Shown(), "2100");
}

TEST_F(MoneyButtonTest, PaidCoinsAreCreditedAtOnceAndLandInTheCounter) {
    Listen(EventName::UI_EVENT_REFRESH_MONEY_NUM);
    EventManager::Instance().TriggerEvent(EventName::UI_EVENT_COIN_ANIMATION);  // no payload: nothing
    EventManager::Instance().TriggerEvent(EventName::UI_EVENT_COIN_ANIMATION, AddCoinInfo({0, 0, 0}, 50));
    EXPECT_EQ(PlayerDataModule::Instance().Coin(), 150);
    EXPECT_EQ(Shown(), "100");  // the counter catches up during the burst
    Step(0.42);
    EXPECT_EQ(m_Money->FlyingCoins(), MoneyButton::kBurstCoins);
    EXPECT_EQ(Count(EventName::UI_EVENT_REFRESH_MONEY_NUM), 0);
    Step(0.5);  // 0.4 s for the coins to set off, then 0.5 s: the counter starts
    EXPECT_EQ(Count(EventName::UI_EVENT_REFRESH_MONEY_NUM), 1);
    Step(0.3);
    EXPECT_EQ(m_Money->FlyingCoins(), 0);
    Step(1.1);
    EXPECT_EQ(Shown(), "150");

    // AddCoinInfo's default leaves crediting to a caller that has paid already.
    AddCoinInfo shown;
    shown.coin = 30;
    shown.addCoin = false;
    EventManager::Instance().TriggerEvent(EventName::UI_EVENT_COIN_ANIMATION, shown);
    EXPECT_EQ(PlayerDataModule::Instance().Coin(), 150);

    // A counter that is not on screen credits the coins and shows them at once.
    m_Money->GetGameObject()->SetActive(false);
    EventManager::Instance().TriggerEvent(EventName::UI_EVENT_COIN_ANIMATION, AddCoinInfo({0, 0, 0}, 50));
    EXPECT_EQ(PlayerDataModule::Instance().Coin(), 200);
    EXPECT_EQ(Shown(), "200");
}

}  // namespace
}  // namespace ws::test
