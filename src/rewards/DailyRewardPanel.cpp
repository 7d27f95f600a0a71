/*
 * Builds the dialog with one icon for each of four prize types, then shows the one that matches
 * the prize fetched in OnShow. The prize stays in m_RewardInfo until CollectClick hands it out,
 * and m_Collected limits that to once per showing. Coins leave as an event carrying their amount
 * and start position, while props are added to the player data directly. Start connects the
 * collect button to CollectClick.
 */
#include "rewards/DailyRewardPanel.h"

#include "analytics/AnalyticsManager.h"
#include "cash/AddCoinInfo.h"
#include "dialogs/DialogFrame.h"
#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "player/PlayerDataModule.h"
#include "rewards/TurntableItem.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;

namespace {
// All the icons share this centred placement and lie on top of one another, so OnShow has to leave
// at most one of them active.
GameObject* PrizeIcon(GameObject* parent, const char* name, RewardType::Type type) {
    GameObject* go = MakeRect(name, parent, {0.5f, 0.5f}, {0, 0}, {300, 300});
    Image* image = AddImage(go, TurntableItem::IconPath(type));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return go;
}

void BuildDailyRewardPanel(GameObject& root) {
    auto* panel = root.AddComponent<DailyRewardPanel>();
    panel->ShowType = PanelShowType::Largen;
    // The collect button is the only way out.
    DialogFrame frame = MakeDialogFrame(root, "Daily Reward", {860, 1100}, false);
    GameObject* body = frame.body;

    GameObject* line = MakeRow("Message", body, 40, 70);
    AddText(line, "Here is your gift for today!", 46, DialogInk::Text);

    GameObject* stage = MakeRect("Prize", body, {0.5f, 1}, {0, -330}, {440, 440});
    GameObject* glow = MakeRect("Glow", stage, {0.5f, 0.5f}, {0, 0}, {460, 460});
    AddImage(glow, "Textures/icons/reward_glow.png")->SetRaycastTarget(false);
    Handle<Transform> glowT(glow->GetTransform());
    // FastBeyond360 is needed because -360 degrees is the same orientation as 0, and a
    // shortest-path rotation would not move. Linear easing keeps the speed even where one 12 s
    // turn runs into the next.
    DOLocalRotate(glowT, {0, 0, -360}, 12.f, RotateMode::FastBeyond360).SetEase(Ease::Linear).SetLoops(-1);
    panel->m_CoinsImage = Handle<GameObject>(PrizeIcon(stage, "Coins", RewardType::Type::Coin));
    panel->m_HintLetterImage =
        Handle<GameObject>(PrizeIcon(stage, "HintLetter", RewardType::Type::HintLetter));
    panel->m_WinnowerImage = Handle<GameObject>(PrizeIcon(stage, "Winnower", RewardType::Type::Winnower));
    panel->m_RocketImage = Handle<GameObject>(PrizeIcon(stage, "Rocket", RewardType::Type::Rocket));
    Handle<Transform> stageT(stage->GetTransform());
    // Yoyo plays each second loop backwards, so the stage sways from 0 to 4 degrees and back in
    // 1.6 s. The glow and icons are its children and sway with it.
    DOLocalRotate(stageT, {0, 0, 4}, 0.8f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);

    GameObject* amount = MakeRow("NumText", body, 560, 120);
    panel->m_NumText = Handle<Text>(
        AddText(amount, "+0", 100, DialogInk::Heading, TextAnchor::MiddleCenter, "Fonts/Lato-Black.ttf"));
    GameObject* collect =
        MakeButton("CollectBtn", body, DialogSkin::Action, "Collect", 58, {0.5f, 0}, {0, 70}, {460, 160});
    panel->m_CollectBtn =
        Handle<ButtonTouchEffect>(collect ? collect->GetComponent<ButtonTouchEffect>() : nullptr);
}
}  // namespace

void DailyRewardPanel::Register() {
    UIManager::RegisterUI(UIPath::DailyRewardPanel, BuildDailyRewardPanel);
}

void DailyRewardPanel::OnShow(const std::vector<std::any>&) {
    // Hides every icon first, since the one from an earlier showing could still be active beside
    // the new prize.
    for (auto* icon : {&m_CoinsImage, &m_HintLetterImage, &m_WinnowerImage, &m_RocketImage})
        if (*icon) (*icon)->SetActive(false);
    PlayerDataModule& data = PlayerDataModule::Instance();
    // Recorded now, so the dialog is not offered again today even if the player leaves.
    data.ShowDailyRewardRecord();
    // The result is optional. When it is empty, no icon is shown, the amount keeps its present
    // text, and collecting only closes the dialog.
    m_RewardInfo = data.GetRewardInfo(RewardType::From::DailyReward);
    // Arms the collect button again for this showing.
    m_Collected = false;
    if (m_RewardInfo) {
        Handle<GameObject>* icon = nullptr;
        switch (m_RewardInfo->Type) {
            case RewardType::Type::Coin:
                icon = &m_CoinsImage;
                break;
            case RewardType::Type::HintLetter:
                icon = &m_HintLetterImage;
                break;
            case RewardType::Type::Winnower:
                icon = &m_WinnowerImage;
                break;
            case RewardType::Type::Rocket:
                icon = &m_RocketImage;
                break;
            // Money has no icon in this dialog, so the pointer stays null; the count below is
            // still written.
            case RewardType::Type::Money:
                break;
        }
        if (icon && *icon) (*icon)->SetActive(true);
        if (m_NumText) m_NumText->SetText("+" + std::to_string(m_RewardInfo->Count));
    }
    AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Show_DailyReward);
}

void DailyRewardPanel::Start() {
    // The listener holds a handle instead of a bare pointer, so a click that arrives after the
    // panel is destroyed is ignored.
    Handle<DailyRewardPanel> self(this);
    if (m_CollectBtn)
        m_CollectBtn->AddListener([self] {
            if (self) self->CollectClick();
        });
}

void DailyRewardPanel::CollectClick() {
    // A second tap before the dialog has closed would otherwise pay the prize twice.
    if (m_Collected) return;
    m_Collected = true;
    if (m_RewardInfo) {
        const RewardInfo& prize = *m_RewardInfo;
        if (prize.Type == RewardType::Type::Coin) {
            // The coins start from the icon's position, or from the origin if the icon is missing.
            // Nothing is added to the balance here; the amount travels with the event.
            const Vec3 from = m_CoinsImage ? m_CoinsImage->GetTransform()->Position() : Vec3{};
            EventManager::Instance().TriggerEvent(EventName::UI_EVENT_COIN_ANIMATION,
                                                  AddCoinInfo(from, prize.Count));
        } else if (auto prop = RewardType::ToPropType(prize.Type)) {
            PlayerDataModule::Instance().AddProp(*prop, prize.Count, true);
        }
        AnalyticsParameters parameters;
        parameters.Set("RewardType", std::string(RewardType::TypeName(prize.Type)));
        parameters.Set("Count", prize.Count);
        AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Click_DailyReward_Collect, parameters);
    }
    UIManager::Instance().CloseUI(this);
}

}  // namespace ws
