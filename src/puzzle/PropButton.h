#pragma once
// One prop button of the bottom bar. It shows the owned count or the coin price and, on a tap, spends
// an owned prop, else the price in coins, else opens the free-coins dialog; the screen's check decides
// first whether the prop can do anything now, so a useless tap costs nothing.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "player/PropType.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace ws {

class ButtonTouchEffect;

class PropButton : public engine::Component {
public:
    // Stores the callbacks, follows the store's count of `propType` and shows the price and count.
    void AddListener(PropType propType, std::function<bool()> checkAction, std::function<void()> useAction);
    // Owned count: the count badge with the icon centred when above 0, else the price tag.
    void RefreshPropNum(int32_t count);
    void SetInteractable(bool interactable);
    void OnClickUseBtn();
    PropType Type() const { return m_PropType; }

    // Set by the layout.
    engine::Handle<ButtonTouchEffect> m_UseBtn;
    engine::Handle<engine::RectTransform> m_IconRect;
    engine::Handle<engine::GameObject> m_HasPropObj, m_NoHasPropObj;
    engine::Handle<engine::Text> m_CountText, m_CostText;
    engine::Vec2 m_IconUpPos{0, 8}, m_IconCenterPos{0, 8};

protected:
    void Start() override;
    void OnDestroy() override;

private:
    PropType m_PropType = PropType::HintLetter;
    std::function<bool()> m_CheckAction;
    std::function<void()> m_UseAction;
    bool m_Subscribed = false;
};

}  // namespace ws
