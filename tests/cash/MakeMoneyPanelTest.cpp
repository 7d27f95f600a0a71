// The make-money dialog: the levels-left line, the add-balance form crediting once, and the
// threshold that keeps the cash-out dialog closed.
#include "cash/CashOutPanel.h"
#include "cash/MakeMoneyPanel.h"

#include <gtest/gtest.h>

#include "dialogs/MessagePanel.h"
#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "dialogs/UiFixture.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "player/GameDefine.h"
#include "player/PrefsUtil.h"

namespace ws::test {
namespace {

// Opens the make-money dialog in its two forms and checks its texts, its effect on the balance and
// where its buttons lead. Each test sets the balance before Open, because the dialog reads it, and
// in the add-balance form changes it, while opening. The cash-out buttons compare that balance
// with the stored CashTotal of 100: below it they show a message, and from it upwards they replace
// this dialog with the cash-out one. The platform reports no internet throughout.
class MakeMoneyPanelTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Offline: the balance report stays on this machine.
        auto offline = std::make_unique<engine::DesktopPlatform>();
        offline->SetInternetReachable(false);
        engine::Platform::SetCurrent(std::move(offline));
        MakeMoneyPanel::Register();
        PrefsUtil::SetString(GameDefine::CashTotal, "100");
    }
    void TearDown() override {
        engine::Platform::SetCurrent(nullptr);
        UiFixture::TearDown();
    }
    // The first entry of parm picks the form, and the add-balance form takes the amount as the
    // second. The half second lets the opening finish before anything is read.
    MakeMoneyPanel* Open(std::vector<std::any> parm) {
        auto* panel =
            dynamic_cast<MakeMoneyPanel*>(UIManager::Instance().ShowUI(UIPath::MakeMoneyPanel, parm));
        Step(0.5);
        return panel;
    }
};

TEST(MakeMoneyPanelText, LevelsLeftAndTheThresholdLine) {
    // The wording turns to the singular at 1.
    EXPECT_EQ(MakeMoneyPanel::LevelsLeftText(3), "3 levels left to get more!");
    EXPECT_EQ(MakeMoneyPanel::LevelsLeftText(1), "1 level left to get more!");
    EXPECT_EQ(MakeMoneyPanel::Fill(MakeMoneyPanel::ExchangeStr, "100"),
              "You need to have $100 to exchange\nAmazon Gift Card or cash out with PayPal");
}

TEST_F(MakeMoneyPanelTest, CommonFormCountsTheLevelsToTheNextPayout) {
    PlayerDataModule& data = PlayerDataModule::Instance();
    data.InitCash("1|0.5|6|0.35");
    data.SetBalanceLevel(4);
    data.SetBalance(*Decimal::Parse("30.25"));
    MakeMoneyPanel* panel = Open({MakeMoneyShowType::Common});
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsAddBalance);
    EXPECT_EQ(panel->m_MoneyBigText->GetText(), "$30.25");
    // The 3 follows from the cash string together with balance level 4, so changing either one
    // changes this text.
    EXPECT_EQ(panel->m_NextMakeMoneyLevel->GetText(), "3 levels left to get more!");
    EXPECT_FALSE(panel->m_AddBalanceTipNode->ActiveSelf());
    // Opening the common form leaves the balance alone, unlike the add-balance form.
    EXPECT_EQ(data.Balance().ToString(), "30.25");
}

TEST_F(MakeMoneyPanelTest, AddBalanceFormCreditsTheAmountOnce) {
    PlayerDataModule& data = PlayerDataModule::Instance();
    data.SetBalance(*Decimal::Parse("0.25"));
    MakeMoneyPanel* panel = Open({MakeMoneyShowType::AddBalance, *Decimal::Parse("0.25")});
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsAddBalance);
    // Opening alone makes the credit: 0.25 + 0.25 = 0.50, and a second credit would give 0.75. The
    // decimal keeps its two places, so the text is not "0.5".
    EXPECT_EQ(data.Balance().ToString(), "0.50");
    // The large text shows the amount added, while the red line shows the total after the credit.
    EXPECT_EQ(panel->m_MoneyBigText->GetText(), "$0.25");
    EXPECT_EQ(panel->m_MoneyRedText->GetText(), "BALANCE $0.50");
    EXPECT_TRUE(panel->m_AddBalanceTipNode->ActiveSelf());
    EXPECT_FALSE(panel->m_CommonTipNode->ActiveSelf());
}

TEST_F(MakeMoneyPanelTest, BelowTheThresholdBothButtonsShowTheMessageAndStay) {
    PlayerDataModule::Instance().SetBalance(*Decimal::Parse("99.5"));
    MakeMoneyPanel* panel = Open({MakeMoneyShowType::Common});
    ASSERT_NE(panel, nullptr);
    panel->OnClickCashOutBtn();
    // The second click works on the same panel, because the refused first one left it open.
    panel->OnClickExchangeBtn();
    Step(0.2);
    EXPECT_EQ(UIManager::Instance().GetUI(UIPath::CashOutPanel), nullptr);
    EXPECT_NE(UIManager::Instance().GetUI(UIPath::MakeMoneyPanel), nullptr);
    MessagePanel* message = UIManager::Instance().GetMessagePanel();
    ASSERT_NE(message, nullptr);
    EXPECT_NE(message->m_MessageText->GetText().find("You need to have $100 to exchange"), std::string::npos);
}

TEST_F(MakeMoneyPanelTest, AtTheThresholdTheButtonsOpenTheCashOutForms) {
    CashOutPanel::Register();
    // Exactly the threshold is enough. The values are compared as numbers, so "100.00" meets the
    // stored "100".
    PlayerDataModule::Instance().SetBalance(*Decimal::Parse("100.00"));
    for (bool payPal : {true, false}) {
        MakeMoneyPanel* panel = Open({MakeMoneyShowType::Common});
        ASSERT_NE(panel, nullptr);
        // The cash-out button leads to the PayPal form and the exchange button to the gift card
        // form.
        payPal ? panel->OnClickCashOutBtn() : panel->OnClickExchangeBtn();
        Step(0.5);
        // This dialog has gone by the time the cash-out form is up, so panel must not be used
        // after this point.
        EXPECT_EQ(UIManager::Instance().GetUI(UIPath::MakeMoneyPanel), nullptr);
        auto* cashOut = dynamic_cast<CashOutPanel*>(UIManager::Instance().GetUI(UIPath::CashOutPanel));
        ASSERT_NE(cashOut, nullptr);
        EXPECT_EQ(cashOut->IsPayPal, payPal);
        EXPECT_EQ(payPal ? cashOut->PayPalBalance->GetText() : cashOut->AmazonBalance->GetText(),
                  payPal ? "Cash out $100" : "Redeem $100");
        // Closes the form so that the next round starts without it and cannot pass on the old one.
        UIManager::Instance().CloseUI(UIPath::CashOutPanel);
        Step(0.5);
    }
}

}  // namespace
}  // namespace ws::test
