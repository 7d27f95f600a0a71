#pragma once
// One prop button of the bottom bar. It shows the owned count or the coin price and stores what the
// screen wires to it; spending a prop comes with the props themselves, so a tap does nothing yet.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "player/PropType.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace ws {

class ButtonTouchEffect;

class PropButton : public engine::Component {
public:
    void AddListener(PropType propType, std::function<bool()> checkAction, std::function<void()> useAction);
    // Owned count: the count badge when above 0, else the price tag.
    void RefreshPropNum(int count);
    void SetInteractable(bool interactable);

    // Set by the layout.
    engine::Handle<ButtonTouchEffect> m_UseBtn;
    engine::Handle<engine::GameObject> m_HasPropObj, m_NoHasPropObj;
    engine::Handle<engine::Text> m_CountText, m_CostText;

private:
    PropType m_PropType = PropType::HintLetter;
    std::function<bool()> m_CheckAction;
    std::function<void()> m_UseAction;
};

}  // namespace ws
