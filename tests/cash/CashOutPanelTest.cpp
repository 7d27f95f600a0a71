// The cash-out dialog: its two forms, the button that waits for both fields, the address checks
// before anything is sent, and the answer that closes it only on success.
#include "cash/CashOutPanel.h"

#include <gtest/gtest.h>

#include "dialogs/MessagePanel.h"
#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "dialogs/UiFixture.h"
#include "engine/platform/Platform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "player/GameDefine.h"
#include "player/PrefsUtil.h"

namespace ws::test {
namespace {

// Opens the cash-out dialog through UIManager, fills its two address fields and presses its
// buttons, with the platform reporting no internet. A request counts as sent when the loading
// panel appears, and the tests then raise the server's answer themselves as an event. Amounts come
// from the stored CashTotal string and the player's balance, which SetUp fills after the base
// fixture has started. Refusals and answers are read back through the shared message panel.
class CashOutPanelTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto offline = std::make_unique<engine::DesktopPlatform>();
        offline->SetInternetReachable(false);
        engine::Platform::SetCurrent(std::move(offline));
        CashOutPanel::Register();
        // A plain UIBase is enough here, as the tests ask just whether this panel is open.
        UIManager::RegisterUI(UIPath::LoadingPanel,
                              [](engine::GameObject& root) { root.AddComponent<UIBase>(); });
        // Threshold 100, balance 130.25 and the 55 passed by Open all differ, so the text on the
        // panel shows which one it uses.
        PrefsUtil::SetString(GameDefine::CashTotal, "100");
        PlayerDataModule::Instance().SetBalance(*Decimal::Parse("130.25"));
    }
    void TearDown() override {
        engine::Platform::SetCurrent(nullptr);
        UiFixture::TearDown();
    }
    // The arguments go in order: form, then amount. The result is null if the dialog did not open
    // as a CashOutPanel, which callers assert before use; the half second lets the opening settle.
    CashOutPanel* Open(bool payPal) {
        auto* panel = dynamic_cast<CashOutPanel*>(
            UIManager::Instance().ShowUI(UIPath::CashOutPanel, {payPal, *Decimal::Parse("55")}));
        Step(0.5);
        return panel;
    }
    void Type(CashOutPanel* panel, const std::string& first, const std::string& second) {
        panel->Account->SetText(first);
        panel->ConfirmAccount->SetText(second);
    }
    // Returns an empty string when no message has been shown, so callers need no null check.
    std::string Message() {
        MessagePanel* m = UIManager::Instance().GetMessagePanel();
        return m && m->m_MessageText ? m->m_MessageText->GetText() : "";
    }
    bool IsOpen(const char* path) { return UIManager::Instance().GetUI(path) != nullptr; }
};

TEST_F(CashOutPanelTest, TheTwoFormsRequestTheThreshold) {
    CashOutPanel* paypal = Open(true);
    ASSERT_NE(paypal, nullptr);
    // The panel asks for the threshold, not for the 55 it was given nor the 130.25 the player
    // holds.
    EXPECT_EQ(paypal->Balance.ToString(), "100");
    EXPECT_EQ(paypal->PayPalBalance->GetText(), "Cash out $100");
    // The first form is closed and given time to go, so the second Open builds the gift form
    // afresh.
    UIManager::Instance().CloseUI(UIPath::CashOutPanel);
    Step(0.5);
    CashOutPanel* gift = Open(false);
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->AmazonBalance->GetText(), "Redeem $100");
    EXPECT_EQ(gift->CashOutButtonText->GetText(), "REDEEM");
    EXPECT_EQ(gift->EditTitle->GetText(), "Input your email");
    EXPECT_EQ(gift->AccountHint->GetText(), "Enter email...");
    EXPECT_EQ(gift->ConfirmAccountHint->GetText(), "Confirm email...");
    EXPECT_TRUE(gift->AmazonLogo->ActiveSelf());
    EXPECT_FALSE(gift->PayPalLogo->ActiveSelf());
    EXPECT_NE(gift->RuleText->GetText().find("reaches $100."), std::string::npos);
    EXPECT_NE(gift->RuleText->GetText().find("Google(Google Inc) is not a sponsor."), std::string::npos);
}

TEST_F(CashOutPanelTest, TheButtonWaitsForBothFields) {
    CashOutPanel* panel = Open(true);
    ASSERT_NE(panel, nullptr);
    const float grey = CashOutPanel::DisabledInk;
    EXPECT_FALSE(panel->CashOutEnabled());
    EXPECT_FLOAT_EQ(panel->CashOutButtonText->GetColor().r, grey);
    panel->Account->SetText("player@example.com");
    EXPECT_FALSE(panel->CashOutEnabled());
    // One letter is enough: the button looks at whether both fields hold text, and matching or
    // valid addresses are checked on the click.
    panel->ConfirmAccount->SetText("p");
    EXPECT_TRUE(panel->CashOutEnabled());
    EXPECT_FLOAT_EQ(panel->CashOutButtonText->GetColor().r, 1.f);
    panel->Account->SetText("");
    EXPECT_FALSE(panel->CashOutEnabled());
}

TEST_F(CashOutPanelTest, MismatchedOrInvalidAddressesSendNothing) {
    CashOutPanel* panel = Open(true);
    ASSERT_NE(panel, nullptr);
    // The first pair differs in one capital, so the comparison is case-sensitive. The other two
    // match but are refused: an address with a display name is not a bare address, and a leading
    // space is not trimmed away.
    for (auto [first, second] : {std::pair{"player@example.com", "Player@example.com"},
                                 std::pair{"Jo <jo@example.com>", "Jo <jo@example.com>"},
                                 std::pair{" jo@example.com", " jo@example.com"}}) {
        Type(panel, first, second);
        panel->OnCashOutButtonClick();
        EXPECT_EQ(Message(), CashOutPanel::ConfirmEmailMessage) << first;
        EXPECT_FALSE(IsOpen(UIPath::LoadingPanel)) << first;
    }
    // One cent under the threshold, with matching valid addresses, so the balance is the remaining
    // reason to refuse.
    PlayerDataModule::Instance().SetBalance(*Decimal::Parse("99.99"));
    Type(panel, "jo@example.com", "jo@example.com");
    panel->OnCashOutButtonClick();
    EXPECT_NE(Message().find("You need to have $100"), std::string::npos);
    EXPECT_FALSE(IsOpen(UIPath::LoadingPanel));
}

TEST_F(CashOutPanelTest, ARefusalKeepsThePanelOpenAnAcceptanceClosesIt) {
    CashOutPanel* panel = Open(true);
    ASSERT_NE(panel, nullptr);
    Type(panel, "jo@example.com", "jo@example.com");
    panel->OnCashOutButtonClick();
    EXPECT_TRUE(IsOpen(UIPath::LoadingPanel));
    // The answer carries a code and a text. The text is wrapped in std::string because std::any
    // matches exact types, and a plain literal would be held as a const char pointer.
    EventManager::Instance().TriggerEvent(EventName::NET_DRAWALBALANCE_STATE,
                                          std::vector<std::any>{2, std::string("Not enough balance")});
    Step(0.5);
    EXPECT_FALSE(IsOpen(UIPath::LoadingPanel));
    EXPECT_TRUE(IsOpen(UIPath::CashOutPanel));
    EXPECT_EQ(Message(), "Not enough balance");

    // The addresses are not typed again: the refused panel kept them, so the player can retry with
    // one click.
    panel->OnCashOutButtonClick();
    // Code 0 closes the panel, where 2 left it open; both show the text that came with the answer.
    EventManager::Instance().TriggerEvent(EventName::NET_DRAWALBALANCE_STATE,
                                          std::vector<std::any>{0, std::string("Request received!")});
    Step(0.5);
    EXPECT_FALSE(IsOpen(UIPath::CashOutPanel));
    EXPECT_EQ(Message(), "Request received!");
}

TEST_F(CashOutPanelTest, RulesOverlayOpensAndCloses) {
    CashOutPanel* panel = Open(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->RulePanel->GetGameObject()->ActiveSelf());
    // The rules are an object inside the panel that is switched active, not a separate dialog, so
    // its state is read from the panel.
    panel->OnRuleButtonClick();
    Step(0.5);
    EXPECT_TRUE(panel->RulePanel->GetGameObject()->ActiveSelf());
    // After half a second the opening must have ended at full opacity and full size.
    EXPECT_FLOAT_EQ(panel->RulePanel->Alpha(), 1.f);
    EXPECT_NEAR(panel->RulePanel->GetGameObject()->GetTransform()->LocalScale().x, 1.f, 1e-4);
    panel->OnRulePanelCloseButtonClick();
    Step(0.5);
    EXPECT_FALSE(panel->RulePanel->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace ws::test
