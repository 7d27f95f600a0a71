#pragma once
// The cash-out dialog ("Prefabs/CashOutPanel"), opened by the make-money dialog in its PayPal or
// gift-card form: the e-mail address typed twice, the request of the threshold amount, a loading
// dialog while it is out, the server's message when it answers, and a rules overlay. It closes itself
// only on an accepted request.
#include <string>

#include "dialogs/UIBase.h"
#include "engine/core/Handle.h"
#include "framework/EventInfo.h"
#include "player/Decimal.h"

namespace engine {
class GameObject;
class Text;
class InputField;
class CanvasGroup;
}  // namespace engine

namespace ws {

class ButtonTouchEffect;

class CashOutPanel : public UIBase {
public:
    static void Register();
    static constexpr const char* ConfirmEmailMessage = "Please confirm your email";
    // {0} threshold, {1} and {2} product name, {3} the store's owner.
    static constexpr const char* Rules =
        "1. Cash reward will continue to accumulate, and can be cashed out or exchange Amazon Gift Card when "
        "the "
        "total cash reward balance reaches ${0}.\n\n"
        "2. The cash reward can be cashed out by PayPal or exchange Amazon Gift Card after it reaches the "
        "cash-out standard.\n\n"
        "3. The right of final interpretation belongs to '{1}' Game App and the cash reward supplied by "
        "'{2}' "
        "Game App. {3} is not a sponsor.";
    // Grey of the disabled cash-out button's text: 182 of 255 in each channel.
    static constexpr float DisabledInk = 0.7137255f;

    // Set by the template.
    engine::Handle<ButtonTouchEffect> CloseButton;
    engine::Handle<engine::GameObject> AmazonLogo, PayPalLogo;
    engine::Handle<engine::Text> PayPalBalance, AmazonBalance, EditTitle, AccountHint, ConfirmAccountHint;
    engine::Handle<engine::InputField> Account, ConfirmAccount;
    engine::Handle<ButtonTouchEffect> CashOutButton, RuleButton;
    engine::Handle<engine::Text> CashOutButtonText;
    engine::Handle<engine::CanvasGroup> RulePanel;
    engine::Handle<ButtonTouchEffect> RulePanelCloseButton;
    engine::Handle<engine::Text> RuleText;
    bool IsPayPal = true;
    Decimal Balance;

    // Parameters: (bool IsPayPal, Decimal amount); the amount is replaced by "CashTotal".
    void OnShow(const std::vector<std::any>& Parm) override;
    void InitUI();
    void UpdateButtonEffect(const std::string& text);
    void OnCashOutButtonClick();
    // An RFC 2822 mail address (local part "@" domain), exactly as typed.
    static bool IsValidEmail(const std::string& email);
    void OnRuleButtonClick();
    void OnRulePanelCloseButtonClick();
    void OnCloseButtonClick();
    // "NET_DRAWALBALANCE_STATE": (state, message).
    void OnRequest(const EventInfo& info);
    bool CashOutEnabled() const { return m_Enabled; }
    // Rules with the threshold and the product name filled in.
    static std::string RulesText(const std::string& threshold, const std::string& product);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool m_Enabled = false;
    bool m_Subscribed = false;
};

}  // namespace ws
