/*
 * Shows the cash balance in one of two forms and guards the way to a cash-out. OnShow picks the
 * form from its parameters; the add-balance form also changes and uploads the balance, so showing
 * it is an action and not just a display. Both payout buttons go through OpenCashOut, which asks
 * ReachedThreshold before it swaps this dialog for the next one. IsAddBalance, set in OnShow, is
 * read again in OnCloseOver to decide about an ad.
 */
#include "cash/MakeMoneyPanel.h"

#include "ads/AdsWrapper.h"
#include "analytics/AnalyticsManager.h"
#include "cash/NetModule.h"
#include "dialogs/DialogFrame.h"
#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/GameDefine.h"
#include "player/PlayerDataModule.h"
#include "player/PrefsUtil.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;

namespace {

ButtonTouchEffect* EffectOf(GameObject* go) {
    return go ? go->GetComponent<ButtonTouchEffect>() : nullptr;
}

void BuildMakeMoneyPanel(GameObject& root) {
    // The frame first, so its close button is left for OnClickCloseBtn to wire.
    DialogFrame frame = MakeDialogFrame(root, "Make Money", {880, 1240});
    auto* panel = root.AddComponent<MakeMoneyPanel>();
    panel->ShowType = PanelShowType::Largen;
    panel->m_Content = Handle<RectTransform>(RectOf(frame.content));
    panel->m_CloseBtn = Handle<ButtonTouchEffect>(frame.close);
    GameObject* body = frame.body;

    // The cash note in a slowly turning glow; the glow spins faster when a level pays.
    GameObject* stage = MakeRect("Stage", body, {0.5f, 1}, {0, -190}, {340, 340});
    GameObject* glow = MakeRect("MoneyFullParticle", stage, {0.5f, 0.5f}, {0, 0}, {420, 420});
    AddImage(glow, "Textures/icons/reward_glow.png")->SetRaycastTarget(false);
    // One full turn takes 14 s at constant speed, without end. FastBeyond360 is needed because
    // -360 degrees is the same angle as the start, and a shortest-way rotation would not move.
    DOLocalRotate(Handle<Transform>(glow->GetTransform()), {0, 0, -360}, 14.f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1);
    panel->m_MoneyFullParticle = Handle<GameObject>(glow);
    GameObject* note = MakeRect("Cash", stage, {0.5f, 0.5f}, {0, 0}, {250, 250});
    AddImage(note, "Textures/icons/cash.png")->SetPreserveAspect(true);

    GameObject* big = MakeRow("MoneyBigText", body, 370, 140);
    panel->m_MoneyBigText = Handle<Text>(
        AddText(big, "$0", 110, Hex("#2FA84F"), TextAnchor::MiddleCenter, "Fonts/Lato-Black.ttf"));

    GameObject* common = MakeRow("CommonTipNode", body, 520, 80, 40);
    panel->m_CommonTipNode = Handle<GameObject>(common);
    panel->m_NextMakeMoneyLevel = Handle<Text>(AddText(common, "", 44, DialogInk::Heading));
    // Takes the same place as CommonTipNode (offset 520, height 80); OnShow leaves just one of the
    // two active.
    GameObject* added = MakeRow("AddBalanceTipNode", body, 520, 80, 40);
    panel->m_AddBalanceTipNode = Handle<GameObject>(added);
    GameObject* pill = MakeRect("Pill", added, {0.5f, 0.5f}, {0, 0}, {520, 80});
    AddImage(pill, "Textures/ui/panel_bg.png", DialogInk::Well)->SetPixelsPerUnitMultiplier(0.5f);
    panel->m_MoneyRedText = Handle<Text>(AddText(pill, "", 44, Hex("#E0473C")));

    GameObject* tip = MakeRow("CashOutTip", body, 615, 160, 20);
    Text* tipText = AddText(tip, "", 34, DialogInk::Soft);
    tipText->SetLineSpacing(1.1f);
    panel->m_CashOutTip = Handle<Text>(tipText);

    panel->m_ExchangeBtn = Handle<ButtonTouchEffect>(
        EffectOf(MakeButton("ExchangeBtn", body, DialogSkin::Secondary, "Amazon Gift Card", 44, {0.5f, 0},
                            {0, 230}, {620, 140})));
    panel->m_CashOutBtn = Handle<ButtonTouchEffect>(EffectOf(MakeButton(
        "CashOutBtn", body, DialogSkin::Action, "PayPal Cash Out", 44, {0.5f, 0}, {0, 70}, {620, 140})));
}

}  // namespace

void MakeMoneyPanel::Register() {
    UIManager::RegisterUI(UIPath::MakeMoneyPanel, BuildMakeMoneyPanel);
}

std::string MakeMoneyPanel::Fill(std::string text, const std::string& value) {
    // The search resumes after the inserted value, so a value that itself holds "{0}" is not
    // filled again and the loop ends. "${0}" with "100" gives "$100".
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

std::string MakeMoneyPanel::LevelsLeftText(int32_t count) {
    // A count of 1 gives "1 level left to get more!", and 3 gives "3 levels left to get more!".
    return std::to_string(count) + " level" + (count > 1 ? "s" : "") + " left to get more!";
}

void MakeMoneyPanel::OnShow(const std::vector<std::any>& Parm) {
    MakeMoneyShowType type = MakeMoneyShowType::Common;
    if (!Parm.empty()) {
        // any_cast matches the exact type, so the enum and the plain int need a test each. Any
        // other type leaves the Common form, and an int other than 1 is shown as Common too.
        if (auto* t = std::any_cast<MakeMoneyShowType>(&Parm[0])) type = *t;
        if (auto* i = std::any_cast<int>(&Parm[0])) type = MakeMoneyShowType(*i);
    }
    IsAddBalance = type == MakeMoneyShowType::AddBalance;
    AnalyticsManager::Instance().SendEvent(AnalyticsEvents::ShowMakeMoneyPanel,
                                           IsAddBalance ? "True" : "False");
    if (m_CommonTipNode) m_CommonTipNode->SetActive(!IsAddBalance);
    if (m_AddBalanceTipNode) m_AddBalanceTipNode->SetActive(IsAddBalance);
    if (m_CashOutTip) m_CashOutTip->SetText(Fill(ExchangeStr, PlayerDataModule::Instance().CashTotal()));

    PlayerDataModule& data = PlayerDataModule::Instance();
    if (IsAddBalance) {
        Decimal amount;
        if (Parm.size() > 1)
            if (auto* d = std::any_cast<Decimal>(&Parm[1])) amount = *d;
        // The balance changes first, so the BALANCE text below includes the credit. This runs on
        // each show in this form: opening the dialog again for the same payout would credit it
        // again.
        data.UpdateBalance(amount);
        NetModule::Instance().UploadBalance();
        if (m_MoneyBigText) m_MoneyBigText->SetText("$" + amount.ToString());
        if (m_MoneyRedText) m_MoneyRedText->SetText("BALANCE $" + data.Balance().ToString());
        // The glow swells to 1.25 times its size; its turning speed stays the same.
        if (m_MoneyFullParticle)
            DOScale(Handle<Transform>(m_MoneyFullParticle->GetTransform()), 1.25f, 0.6f)
                .SetEase(Ease::OutBack);
        return;
    }
    if (m_MoneyBigText) m_MoneyBigText->SetText("$" + data.Balance().ToString());
    auto [level, amount] = data.NextCash(data.BalanceLevel());
    // The + 1 counts both ends: with the next paying level at 7 and BalanceLevel at 5, the text
    // says 3 levels.
    if (m_NextMakeMoneyLevel) m_NextMakeMoneyLevel->SetText(LevelsLeftText(level - data.BalanceLevel() + 1));
}

void MakeMoneyPanel::Start() {
    Handle<MakeMoneyPanel> self(this);
    // Skips an empty handle, and the listener tests self at press time because the dialog may be
    // gone by then.
    auto wire = [self](const Handle<ButtonTouchEffect>& button, void (MakeMoneyPanel::*click)()) {
        if (button)
            button->AddListener([self, click] {
                if (self) (self.Get()->*click)();
            });
    };
    wire(m_CloseBtn, &MakeMoneyPanel::OnClickCloseBtn);
    wire(m_ExchangeBtn, &MakeMoneyPanel::OnClickExchangeBtn);
    wire(m_CashOutBtn, &MakeMoneyPanel::OnClickCashOutBtn);
}

bool MakeMoneyPanel::ReachedThreshold() const {
    const std::string total = PlayerDataModule::Instance().CashTotal();
    // CashTotal is text; if it cannot be parsed, the threshold falls back to 100. Reaching it
    // exactly is enough: at 100, a balance of 99.99 shows the message and 100 passes.
    const Decimal threshold = Decimal::Parse(total).value_or(Decimal::FromInt(100));
    if (PlayerDataModule::Instance().Balance() >= threshold) return true;
    UIManager::Instance().ShowMessage(Fill(GameDefine::ExchangeStr, total));
    return false;
}

void MakeMoneyPanel::OpenCashOut(bool isPayPal) {
    if (!ReachedThreshold()) return;
    // Worked out before the close, so the remaining steps use only locals and no member of a
    // dialog that is closing.
    const Decimal amount =
        Decimal::Parse(PlayerDataModule::Instance().CashTotal()).value_or(Decimal::FromInt(100));
    UIManager::Instance().CloseUI(UIPath::MakeMoneyPanel);
    // Order and types matter: the cash-out dialog takes a bool first and a Decimal second.
    UIManager::Instance().ShowUI(UIPath::CashOutPanel, {isPayPal, amount});
}

void MakeMoneyPanel::OnClickExchangeBtn() {
    OpenCashOut(false);
}

void MakeMoneyPanel::OnClickCashOutBtn() {
    OpenCashOut(true);
}

void MakeMoneyPanel::OnClickCloseBtn() {
    UIManager::Instance().CloseUI(UIPath::MakeMoneyPanel);
}

void MakeMoneyPanel::OnCloseOver() {
    // No ad after the Common form or up to level 6; level 7 is the first that can show one.
    if (!IsAddBalance || PlayerDataModule::Instance().CurrentLevel() <= 6) return;
    if (AdsWrapper* ads = AdsWrapper::Instance()) ads->ShowInter("Level_Complete");
}

}  // namespace ws
