#pragma once
// The coin counter in the top bar of the home and level screens: shows the player's coins, counts
// up when they rise by more than a few, and runs the screen's shop action when pressed. It never
// holds coins itself: every refresh reads the player data.
//
// It is also where paid coins land: "UI_EVENT_COIN_ANIMATION" with an AddCoinInfo credits the coins
// at once and plays the burst (coins spring out of the reward's place and fly into the coin icon;
// the counter counts up as they arrive).
//
//   EventManager::Instance().TriggerEvent(EventName::UI_EVENT_COIN_ANIMATION,
//                                         AddCoinInfo(coinIcon->Position(), 50));
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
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
    static constexpr int kBurstCoins = 8;
    static constexpr float kBurstCallbackDelay = 0.5f;
    static constexpr float kCoinInterval = 0.05f, kDriftSeconds = 0.4f, kFlySeconds = 0.3f;
    static constexpr int kDriftRange = 220;  // drift offsets are whole numbers in [-220, 220)

    // Set by the screen's template.
    engine::Handle<engine::Text> CoinText;
    engine::Handle<ButtonTouchEffect> ShoppingButton;
    // The coin icon; flying coins end at its position.
    engine::Handle<engine::Transform> CoinIconTrf;
    // Where flying coins are placed: above the dialogs, so a burst from a dialog stays in sight.
    engine::Handle<engine::RectTransform> m_CoinCollectParent;

    // The action run when the counter is pressed (the screen's shop).
    void AddListener(std::function<void()> ShoppingCartButtonClick);
    // Counter text for a coin count.
    static std::string GetMoneyStr(int Money);
    // "UI_EVENT_REFRESH_MONEY_NUM": shows the stored coins, counting up to a large enough rise.
    void MoneyChange(const EventInfo& info);
    // "GAME_PLAY_CAN_CLICK_BUTTON": the shop button takes presses or not.
    void ControllerBtnEnable(const EventInfo& info);
    // "UI_EVENT_COIN_ANIMATION": credits the coins of the AddCoinInfo and plays the burst.
    void AddCoinAnimation(const EventInfo& info);
    // `number` coins fly from `startPosition` (world) into the coin icon; `callbackDelayTime` after
    // the last one set off the counter counts up, and 0.3 s later `completeCallback` runs.
    // `upDialog` has no effect (the coins always fly above the dialogs).
    void StartCoinAnimationUpDialog(engine::Vec3 startPosition, int number, float callbackDelayTime,
                                    std::function<void()> completeCallback, bool upDialog = true);
    // Coins of bursts still in the air (tests).
    int FlyingCoins() const { return m_Flying; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowCoins();
    void SetText(const std::string& text);
    engine::GameObject* MakeCoin(engine::Vec3 worldPosition);
    void Fly(engine::GameObject* coin);
    engine::Routine Burst(std::vector<engine::Handle<engine::GameObject>> coins, float callbackDelayTime,
                          std::function<void()> completeCallback);

    engine::Tween tweener;  // the count-up running, if any
    float m_Shown = 0;      // the value the count-up is at
    bool m_Subscribed = false;
    int m_Flying = 0;
};

}  // namespace ws
