/*
 * Ties a button to one prop type in the player data module and runs the screen's callbacks on a
 * tap. AddListener stores the callbacks and subscribes RefreshPropNum, which redraws the button
 * for each count it is given. A tap passes through the check, then the payment, then the use
 * action. Until AddListener has supplied a check, taps do nothing.
 */
#include "puzzle/PropButton.h"

#include <string>
#include <utility>

#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/PlayerDataModule.h"
#include "widgets/ButtonTouchEffect.h"

namespace ws {

void PropButton::Start() {
    if (m_UseBtn) m_UseBtn->AddListener([this] { OnClickUseBtn(); });
}

void PropButton::OnDestroy() {
    // The subscription is bound to this object, so it must go before the button does;
    // CheckInstance avoids touching the module when it is absent.
    if (m_Subscribed && PlayerDataModule::CheckInstance())
        PlayerDataModule::Instance().RemovePropNumChangeAction(
            m_PropType, PlayerDataModule::SetCountChange::Of(this, &PropButton::RefreshPropNum));
    m_Subscribed = false;
}

void PropButton::AddListener(PropType propType, std::function<bool()> checkAction,
                             std::function<void()> useAction) {
    PlayerDataModule& player = PlayerDataModule::Instance();
    const auto refresh = PlayerDataModule::SetCountChange::Of(this, &PropButton::RefreshPropNum);
    // Must run before m_PropType changes, because removal needs the type used to subscribe.
    if (m_Subscribed) player.RemovePropNumChangeAction(m_PropType, refresh);
    m_PropType = propType;
    m_CheckAction = std::move(checkAction);
    m_UseAction = std::move(useAction);
    player.AddPropNumChangeAction(propType, refresh);
    m_Subscribed = true;
    if (m_CostText) m_CostText->SetText(std::to_string(player.GetPropCost(propType)));
    // Shows the current count at once instead of waiting for a change.
    RefreshPropNum(player.GetPropNum(propType));
}

void PropButton::RefreshPropNum(int32_t count) {
    const bool has = count > 0;
    if (m_HasPropObj) m_HasPropObj->SetActive(has);
    if (m_NoHasPropObj) m_NoHasPropObj->SetActive(!has);
    if (has && m_CountText) m_CountText->SetText(std::to_string(count));
    if (m_IconRect) m_IconRect->SetAnchoredPosition(has ? m_IconCenterPos : m_IconUpPos);
}

void PropButton::SetInteractable(bool interactable) {
    if (m_UseBtn) m_UseBtn->SetInteractable(interactable);
}

void PropButton::OnClickUseBtn() {
    // A prop that cannot do anything now is not charged.
    if (!m_CheckAction || !m_CheckAction()) return;
    if (!PlayerDataModule::Instance().TryUseProp(m_PropType)) {
        UIManager::Instance().ShowUI(UIPath::FreeCoinsPanel);
        return;
    }
    // Reached only after TryUseProp succeeded.
    if (m_UseAction) m_UseAction();
}

}  // namespace ws
