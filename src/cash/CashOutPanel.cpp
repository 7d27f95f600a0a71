/*
 * Builds and runs the dialog in which the player enters an e-mail address and requests a payout by
 * PayPal or Amazon gift card. Register ties the builder to the panel's path, OnShow picks the
 * service and amount, and Start wires the buttons, the fields and the reply event. Typing in
 * either field re-evaluates the button. A click then checks balance and address before the request
 * goes to NetModule, and the answer comes back as an event to OnRequest, which ends the loading
 * panel.
 */
#include "cash/CashOutPanel.h"

#include "analytics/AnalyticsManager.h"
#include "cash/MakeMoneyPanel.h"
#include "cash/NetModule.h"
#include "dialogs/DialogFrame.h"
#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "player/AppSettings.h"
#include "player/GameDefine.h"
#include "player/PlayerDataModule.h"
#include "player/PrefsUtil.h"
#include "util/MailAddress.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/InputFieldNoEmoji.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;

namespace {

ButtonTouchEffect* EffectOf(GameObject* go) {
    return go ? go->GetComponent<ButtonTouchEffect>() : nullptr;
}

// Replaces every occurrence of the key, working on its own copy of the text.
std::string Replace(std::string text, const std::string& key, const std::string& value) {
    // The search goes on behind the inserted value, so a value that contains the key is not
    // replaced again and the loop ends. Replacing "{1}" with "a{1}" at position 0 continues at
    // position 4.
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

// A rounded well holding one line of e-mail entry and its hint.
InputField* MakeEmailField(const char* name, GameObject* parent, float top, const char* hint,
                           Text** hintOut) {
    GameObject* field = MakeRow(name, parent, top, 120, 40);
    // Both wells share this sprite setup; the hint sits directly in the well, outside the clipped
    // area.
    AddImage(field, "Textures/ui/panel_bg.png", DialogInk::Well)->SetPixelsPerUnitMultiplier(0.5f);
    // A long address slides inside this area and is clipped at its edges.
    GameObject* area = MakeStretch("TextArea", field, 32, 32, 0, 4);
    area->AddComponent<RectMask2D>();
    GameObject* textGo = MakeStretch("Text", area, 4, 4, 0, 0);
    Text* text = AddText(textGo, "", 40, DialogInk::Text, TextAnchor::MiddleLeft);
    GameObject* hintGo = MakeStretch("Placeholder", field, 36, 36, 0, 4);
    Text* placeholder = AddText(hintGo, hint, 40, DialogInk::Soft, TextAnchor::MiddleLeft);
    auto* input = field->AddComponent<InputField>();
    input->SetTextComponent(text);
    input->SetPlaceholder(placeholder);
    // Tied to the limit in MailAddress, so the field and the address rules agree on the longest
    // entry.
    input->SetCharacterLimit(int(MailAddress::kMaxLength));
    field->AddComponent<InputFieldNoEmoji>()->m_Text = Handle<Text>(text);
    *hintOut = placeholder;
    // The caller gets the field as the result and its hint through hintOut, because InitUI rewords
    // the hints for Amazon.
    return input;
}

// Creates the whole hierarchy with the PayPal wording and stores handles to the parts that the
// panel's methods use later. InitUI then adjusts texts and visibility.
void BuildCashOutPanel(GameObject& root) {
    DialogFrame frame = MakeDialogFrame(root, "Cash Out", {900, 1180});
    auto* panel = root.AddComponent<CashOutPanel>();
    panel->ShowType = PanelShowType::Largen;
    panel->m_Content = Handle<RectTransform>(RectOf(frame.content));
    panel->CloseButton = Handle<ButtonTouchEffect>(frame.close);
    GameObject* body = frame.body;

    // Word marks of the two payout services.
    GameObject* paypal = MakeRow("PayPalLogo", body, 40, 130);
    AddText(paypal, "PayPal", 96, Hex("#1F4FA3"), TextAnchor::MiddleCenter, "Fonts/Lato-Black.ttf");
    panel->PayPalLogo = Handle<GameObject>(paypal);
    GameObject* amazon = MakeRow("AmazonLogo", body, 40, 130);
    AddText(amazon, "amazon gift card", 76, Hex("#232F3E"), TextAnchor::MiddleCenter, "Fonts/Lato-Black.ttf");
    GameObject* smile = MakeRect("Smile", amazon, {0.5f, 0}, {-40, 8}, {300, 12});
    AddImage(smile, "Textures/ui/progress_fill.png", Hex("#FF9900"))->SetRaycastTarget(false);
    panel->AmazonLogo = Handle<GameObject>(amazon);
    // PayPal is the built default, so the Amazon mark starts hidden and InitUI shows it when
    // needed.
    amazon->SetActive(false);

    GameObject* amountRow = MakeRow("Balance", body, 180, 100);
    // Both amounts fill the same row, and InitUI activates just one of them.
    panel->PayPalBalance =
        Handle<Text>(AddText(MakeStretch("PayPalBalance", amountRow), "", 64, Hex("#2FA84F"),
                             TextAnchor::MiddleCenter, "Fonts/Lato-Black.ttf"));
    panel->AmazonBalance =
        Handle<Text>(AddText(MakeStretch("AmazonBalance", amountRow), "", 64, Hex("#2FA84F"),
                             TextAnchor::MiddleCenter, "Fonts/Lato-Black.ttf"));

    GameObject* title = MakeRow("EditTitle", body, 310, 70, 40);
    panel->EditTitle =
        Handle<Text>(AddText(title, "Your PayPal account", 42, DialogInk::Heading, TextAnchor::MiddleLeft));
    Text* hint = nullptr;
    panel->Account = Handle<InputField>(MakeEmailField("Account", body, 390, "PayPal email...", &hint));
    // Taken before the next MakeEmailField call, which overwrites `hint` with the second field's
    // placeholder.
    panel->AccountHint = Handle<Text>(hint);
    panel->ConfirmAccount =
        Handle<InputField>(MakeEmailField("ConfirmAccount", body, 530, "Confirm PayPal email...", &hint));
    panel->ConfirmAccountHint = Handle<Text>(hint);

    GameObject* cashOut = MakeButton("CashOutButton", body, DialogSkin::Action, "CASH OUT", 54, {0.5f, 0},
                                     {0, 190}, {600, 150});
    panel->CashOutButton = Handle<ButtonTouchEffect>(EffectOf(cashOut));
    // The label is kept because its text changes to REDEEM for Amazon and its color follows the
    // button's state.
    if (cashOut)
        if (Text* label = cashOut->GetComponentInChildren<Text>(true))
            panel->CashOutButtonText = Handle<Text>(label);

    GameObject* rules = MakeRect("RuleButton", body, {0.5f, 0}, {0, 70}, {300, 80});
    // Alpha 0 keeps the link's background invisible. Unlike the underline, this image is not taken
    // out of raycasts, so it can receive the tap.
    AddImage(rules, "")->SetColor(Color{1, 1, 1, 0});
    rules->AddComponent<Button>();
    EnsureTouchSize(rules);  // a text link, tapped like a button
    panel->RuleButton = Handle<ButtonTouchEffect>(rules->AddComponent<ButtonTouchEffect>());
    AddText(MakeStretch("Label", rules), "Rules", 40, DialogInk::Heading);
    GameObject* underline = MakeRect("Underline", rules, {0.5f, 0}, {0, 12}, {110, 4});
    AddImage(underline, "", DialogInk::Heading)->SetRaycastTarget(false);

    // The rules overlay covers the card.
    GameObject* overlay = MakeStretch("RulePanel", frame.content, 30, 30, 30, 30);
    AddImage(overlay, "Textures/ui/panel_bg.png", Color::White());
    // The CanvasGroup lets the rule methods fade the overlay with all its content through one
    // alpha value.
    panel->RulePanel = Handle<CanvasGroup>(overlay->AddComponent<CanvasGroup>());
    GameObject* heading = MakeRow("Heading", overlay, 50, 90);
    AddText(heading, "Rules", 60, DialogInk::Heading, TextAnchor::MiddleCenter, "Fonts/Lato-Black.ttf");
    GameObject* ruleText = MakeStretch("RuleText", overlay, 60, 60, 170, 240);
    // Left empty here, since the text needs the threshold and the product name that InitUI looks
    // up.
    Text* rt = AddText(ruleText, "", 38, DialogInk::Text, TextAnchor::UpperLeft);
    rt->SetLineSpacing(1.15f);
    panel->RuleText = Handle<Text>(rt);
    panel->RulePanelCloseButton = Handle<ButtonTouchEffect>(EffectOf(MakeButton(
        "RulePanelCloseButton", overlay, DialogSkin::Secondary, "OK", 50, {0.5f, 0}, {0, 110}, {420, 130})));
}

}  // namespace

void CashOutPanel::Register() {
    UIManager::RegisterUI(UIPath::CashOutPanel, BuildCashOutPanel);
}

// Fills the numbered placeholders of Rules: {0} is the payout threshold, {1} and {2} both take the
// product name, and {3} is a fixed store name. A threshold of "100" puts 100 wherever {0} stands.
std::string CashOutPanel::RulesText(const std::string& threshold, const std::string& product) {
    std::string text = Replace(Rules, "{0}", threshold);
    text = Replace(text, "{1}", product);
    text = Replace(text, "{2}", product);
    return Replace(text, "{3}", "Google(Google Inc)");
}

bool CashOutPanel::IsValidEmail(const std::string& email) {
    return MailAddress::IsValidAddrSpec(email);
}

void CashOutPanel::OnShow(const std::vector<std::any>& Parm) {
    // The first parameter chooses the service: true for PayPal, false for Amazon. If it is missing
    // or not exactly a bool, the pointer form of any_cast yields null and IsPayPal keeps its
    // value.
    if (!Parm.empty())
        if (auto* b = std::any_cast<bool>(&Parm[0])) IsPayPal = *b;
    // This is the configured payout total, not what the player has earned. It is the amount shown
    // and later requested, with 100 as the fallback when the text can't be parsed.
    Balance = Decimal::Parse(PlayerDataModule::Instance().CashTotal()).value_or(Decimal::FromInt(100));
    InitUI();
    AnalyticsManager::Instance().SendEvent(AnalyticsEvents::ShowCashOutPanel);
}

// Fits the built panel to the chosen service. The PayPal branch sets only the amount, as the
// builder has already put the other PayPal texts in place.
void CashOutPanel::InitUI() {
    const std::string amount = Balance.ToString();
    if (PayPalBalance) PayPalBalance->GetGameObject()->SetActive(IsPayPal);
    if (AmazonBalance) AmazonBalance->GetGameObject()->SetActive(!IsPayPal);
    if (IsPayPal) {
        if (PayPalBalance) PayPalBalance->SetText("Cash out $" + amount);
    } else {
        if (PayPalLogo) PayPalLogo->SetActive(false);
        if (AmazonLogo) AmazonLogo->SetActive(true);
        if (AmazonBalance) AmazonBalance->SetText("Redeem $" + amount);
        if (EditTitle) EditTitle->SetText("Input your email");
        if (AccountHint) AccountHint->SetText("Enter email...");
        if (ConfirmAccountHint) ConfirmAccountHint->SetText("Confirm email...");
        if (CashOutButtonText) CashOutButtonText->SetText("REDEEM");
    }
    // The overlay is built active, so it has to be hidden before the player sees the card.
    if (RulePanel) RulePanel->GetGameObject()->SetActive(false);
    std::string product = AppSettings::Get("product_name");
    // The platform's own product name fills in when the settings have none.
    if (product.empty()) product = engine::Platform::Current().ProductName();
    if (RuleText) RuleText->SetText(RulesText(PlayerDataModule::Instance().CashTotal(), product));
    // Sets the button's first state from the fields. With both empty it starts disabled.
    UpdateButtonEffect("");
}

void CashOutPanel::Start() {
    // The callbacks hold a handle instead of `this`, so a click or text change that arrives after
    // the panel is gone does nothing.
    Handle<CashOutPanel> self(this);
    // Takes the handler as a member pointer, so the four buttons share one guarded listener. A
    // button that wasn't built is skipped.
    auto wire = [self](const Handle<ButtonTouchEffect>& button, void (CashOutPanel::*click)()) {
        if (button)
            button->AddListener([self, click] {
                if (self) (self.Get()->*click)();
            });
    };
    wire(CloseButton, &CashOutPanel::OnCloseButtonClick);
    wire(CashOutButton, &CashOutPanel::OnCashOutButtonClick);
    wire(RuleButton, &CashOutPanel::OnRuleButtonClick);
    wire(RulePanelCloseButton, &CashOutPanel::OnRulePanelCloseButtonClick);
    // Both fields report to the same method, since the button depends on the two together.
    for (const Handle<InputField>& field : {Account, ConfirmAccount})
        if (field)
            field->onValueChanged.AddListener([self](const std::string& text) {
                if (self) self->UpdateButtonEffect(text);
            });
    EventManager::Instance().RegisterEvent(EventName::NET_DRAWALBALANCE_STATE,
                                           EventDelegateCallback::Of(this, &CashOutPanel::OnRequest));
    // Tells OnDestroy that there is a subscription to remove; a panel destroyed before Start has
    // none.
    m_Subscribed = true;
}

void CashOutPanel::OnDestroy() {
    // The base class cleans up first, ahead of the early return, so it runs whether or not the
    // panel had subscribed.
    UIBase::OnDestroy();
    if (!m_Subscribed || !EventManager::CheckInstance()) return;
    EventManager::Instance().RemoveEvent(EventName::NET_DRAWALBALANCE_STATE,
                                         EventDelegateCallback::Of(this, &CashOutPanel::OnRequest));
}

// Ignores the text passed in, which comes from one field only, and reads both. It asks only that
// neither is empty; equality and address form wait for the click, so the button can be active with
// two different entries.
void CashOutPanel::UpdateButtonEffect(const std::string&) {
    m_Enabled =
        Account && ConfirmAccount && !Account->GetText().empty() && !ConfirmAccount->GetText().empty();
    if (CashOutButton) CashOutButton->SetInteractable(m_Enabled);
    if (CashOutButtonText)
        CashOutButtonText->SetColor(m_Enabled ? Color::White()
                                              : Color{DisabledInk, DisabledInk, DisabledInk, 1});
}

void CashOutPanel::OnCashOutButtonClick() {
    // Repeats the state kept by UpdateButtonEffect, so a click that gets through on a disabled
    // button has no effect.
    if (!m_Enabled) return;
    const std::string total = PlayerDataModule::Instance().CashTotal();
    // Checked before the e-mail, so a player short of the total hears about that first. With a
    // total of 100, a balance of 99.5 stops here and exactly 100 passes. The fallback of 100
    // matches the one in OnShow.
    if (PlayerDataModule::Instance().Balance() < Decimal::Parse(total).value_or(Decimal::FromInt(100))) {
        UIManager::Instance().ShowMessage(MakeMoneyPanel::Fill(GameDefine::ExchangeStr, total));
        return;
    }
    const std::string email = Account ? Account->GetText() : std::string();
    // A missing field, two different entries and a malformed address all lead to the same message.
    // The comparison is exact, so a difference in upper and lower case counts as a mismatch.
    if (!ConfirmAccount || email != ConfirmAccount->GetText() || !IsValidEmail(email)) {
        UIManager::Instance().ShowMessage(ConfirmEmailMessage);
        return;
    }
    // Shown before the request is made, so that even an immediate reply finds the loading panel
    // open and OnRequest can close it.
    UIManager::Instance().ShowUI(UIPath::LoadingPanel);
    // Requests the amount stored by OnShow, not the player's whole balance.
    NetModule::Instance().WithDrawBalance(Balance, IsPayPal ? PayType::PayPal : PayType::Amazon,
                                          RedeemType::Permanent, email);
}

// Expects an int state and then a std::string message. A reply without values, or with other
// types, keeps the defaults: state 1, which leaves the panel open, and an empty message.
void CashOutPanel::OnRequest(const EventInfo& info) {
    const std::vector<std::any> values = info.ValueList.value_or(std::vector<std::any>{});
    int state = 1;
    std::string msg;
    if (!values.empty())
        if (auto* s = std::any_cast<int>(&values[0])) state = *s;
    if (values.size() > 1)
        if (auto* m = std::any_cast<std::string>(&values[1])) msg = *m;
    // Closed for every reply, successful or not, so the player isn't left behind the loading
    // panel.
    UIManager::Instance().CloseUI(UIPath::LoadingPanel);
    UIManager::Instance().ShowMessage(msg);
    // Only state 0 ends the dialog. With any other state the entries stay, and the player can try
    // again.
    if (state == 0) UIManager::Instance().CloseUI(UIPath::CashOutPanel);
}

void CashOutPanel::OnRuleButtonClick() {
    if (!RulePanel) return;
    Handle<Transform> t(RulePanel->GetGameObject()->GetTransform());
    RulePanel->GetGameObject()->SetActive(true);
    // The start values are set after activation and before the tweens, so each opening begins
    // transparent and at 0.3 of full size, whatever the last closing left behind.
    RulePanel->SetAlpha(0);
    t->SetLocalScale({0.3f, 0.3f, 0.3f});
    // OutBack swings slightly past full size before settling, while the fade is done after the
    // first 0.1 s.
    DOScale(t, 1.f, 0.3f).SetEase(Ease::OutBack);
    DOFade(RulePanel, 1.f, 0.1f);
}

void CashOutPanel::OnRulePanelCloseButtonClick() {
    if (!RulePanel) return;
    // The callbacks keep their own handle to the overlay and test it, as the panel may be
    // destroyed before they run.
    Handle<CanvasGroup> group = RulePanel;
    Handle<Transform> t(RulePanel->GetGameObject()->GetTransform());
    t->SetLocalScale({1, 1, 1});
    // Deactivated only once the shrinking is complete, or the animation would not be seen.
    DOScale(t, 0.3f, 0.3f).SetEase(Ease::InBack).OnComplete([group] {
        if (group) group->GetGameObject()->SetActive(false);
    });
    // The fade starts at 0.2 s and lasts 0.1 s, so it ends together with the 0.3 s shrink.
    Tweens::DelayedCall(0.2f, [group] {
        if (group) DOFade(group, 0.f, 0.1f);
    });
}

void CashOutPanel::OnCloseButtonClick() {
    UIManager::Instance().CloseUI(UIPath::CashOutPanel);
}

}  // namespace ws
