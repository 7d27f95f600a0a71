/*
 * Fills one wheel segment from a RewardInfo and runs the pulse on its money object. Init stores
 * the cash switch in m_ShowMoney, and the icon, the label and both animation methods follow that
 * stored value, so PlayMoneyAnim and StopMoneyAnim do nothing while it is false. The pulse loops
 * without end, so m_Glow has to be killed before it is restarted and when the component goes away.
 */
#include "rewards/TurntableItem.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/PlayerDataModule.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;

// A type without a case of its own falls through to the coin icon, so the result is never null.
const char* TurntableItem::IconPath(RewardType::Type type) {
    switch (type) {
        case RewardType::Type::Coin:
            return "Textures/icons/coin.png";
        case RewardType::Type::HintLetter:
            return "Textures/icons/prop_hint_letter.png";
        case RewardType::Type::Winnower:
            return "Textures/icons/prop_winnower.png";
        case RewardType::Type::Rocket:
            return "Textures/icons/prop_rocket.png";
        case RewardType::Type::Money:
            return "Textures/icons/cash.png";
    }
    return "Textures/icons/coin.png";
}

// Money ignores Count when cash is off: a Count of 9 gives "+$9" with cash on but "+500" with it
// off. A coin prize of 20 gives "+20" either way.
std::string TurntableItem::CountLabel(const RewardInfo& info, bool cashOn) {
    if (info.Type != RewardType::Type::Money) return "+" + std::to_string(info.Count);
    return cashOn ? "+$" + std::to_string(info.Count) : std::string("+500");
}

void TurntableItem::Init(const RewardInfo& info) {
    m_ShowMoney = PlayerDataModule::Instance().IsCashAvailable();
    const bool money = info.Type == RewardType::Type::Money;
    if (IconImage) {
        IconImage->SetSprite(LoadSprite(IconPath(info.Type)));
        IconImage->GetGameObject()->SetActive(!money || m_ShowMoney);
    }
    // Takes the place of the icon, which was hidden above for money with cash off.
    if (MoneyImage2) MoneyImage2->SetActive(money && !m_ShowMoney);
    const std::string label = CountLabel(info, m_ShowMoney);
    if (CountText) CountText->SetText(label);
    if (CountShadow) CountShadow->SetText(label);
    if (money && m_ShowMoney) PlayMoneyAnim();
}

void TurntableItem::PlayMoneyAnim() {
    if (!m_ShowMoney || !MoneyObj) return;
    MoneyObj->SetActive(true);
    // A running pulse must end before the scale is reset, or two tweens would drive the same
    // transform.
    m_Glow.Kill();
    Handle<Transform> glow(MoneyObj->GetTransform());
    glow->SetLocalScale(Vec3::One());
    // Swings between 1 and 1.18, 0.6 seconds each way, until killed.
    m_Glow = DOScale(glow, 1.18f, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

// The scale stays wherever the pulse stopped; the next PlayMoneyAnim sets it back to 1.
void TurntableItem::StopMoneyAnim() {
    if (!m_ShowMoney || !MoneyObj) return;
    m_Glow.Kill();
    MoneyObj->SetActive(false);
}

}  // namespace ws
