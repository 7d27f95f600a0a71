#include "puzzle/PropButton.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "player/PlayerDataModule.h"
#include "widgets/ButtonTouchEffect.h"

namespace ws {

void PropButton::AddListener(PropType propType, std::function<bool()> checkAction,
                             std::function<void()> useAction) {
    m_PropType = propType;
    m_CheckAction = std::move(checkAction);
    m_UseAction = std::move(useAction);
    PlayerDataModule& player = PlayerDataModule::Instance();
    if (m_CostText) m_CostText->SetText(std::to_string(player.GetPropCost(propType)));
    RefreshPropNum(player.GetPropNum(propType));
}

void PropButton::RefreshPropNum(int count) {
    const bool has = count > 0;
    if (m_HasPropObj) m_HasPropObj->SetActive(has);
    if (m_NoHasPropObj) m_NoHasPropObj->SetActive(!has);
    if (has && m_CountText) m_CountText->SetText(std::to_string(count));
}

void PropButton::SetInteractable(bool interactable) {
    if (m_UseBtn) m_UseBtn->SetInteractable(interactable);
}

}  // namespace ws
