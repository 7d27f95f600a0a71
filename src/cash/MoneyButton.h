#pragma once
// The coin counter in the top bar of the home and level screens: shows the player's coins, counts
// up when they rise by more than a few, and runs the screen's shop action when pressed. It never
// holds coins itself: every refresh reads the player data.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "framework/EventInfo.h"

namespace engine {
class Text;
class RectTransform;
}  // namespace engine

namespace ws {

class ButtonTouchEffect;

class MoneyButton : public engine::Component {
public:
    // The counter's template: a pill with the coin icon, the count and a plus badge, 300 x 96 canvas
    // units, centred on `pos` relative to `anchor` of the parent.
    static MoneyButton* Build(engine::GameObject* parent, engine::Vec2 anchor, engine::Vec2 pos);

    static constexpr const char* MaxMoney = "99999+";
    static constexpr int kMaxShown = 100000;  // from here on the counter shows MaxMoney
    static constexpr int kCountUpAbove = 20;  // a rise of more than this counts up
    static constexpr float kCountUpSeconds = 1;

    // Set by the screen's template.
    engine::Handle<engine::Text> CoinText;
    engine::Handle<ButtonTouchEffect> ShoppingButton;
    // The coin icon; flying coins end at its position.
    engine::Handle<engine::Transform> CoinIconTrf;

    // The action run when the counter is pressed (the screen's shop).
    void AddListener(std::function<void()> ShoppingCartButtonClick);
    // Counter text for a coin count.
    static std::string GetMoneyStr(int Money);
    // "UI_EVENT_REFRESH_MONEY_NUM": shows the stored coins, counting up to a large enough rise.
    void MoneyChange(const EventInfo& info);
    // "GAME_PLAY_CAN_CLICK_BUTTON": the shop button takes presses or not.
    void ControllerBtnEnable(const EventInfo& info);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowCoins();
    void SetText(const std::string& text);

    engine::Tween tweener;  // the count-up running, if any
    float m_Shown = 0;      // the value the count-up is at
    bool m_Subscribed = false;
};

}  // namespace ws
