#pragma once
// The make-money button of the home screen (shown when the cash features are on): runs the screen's
// action when pressed, pulses every 5 s while the home screen is idle, and on
// "UI_EVENT_BALANCE_ANIMATION" flies a cash icon in from the payload's position.
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "framework/EventInfo.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace ws {

class ButtonTouchEffect;

class MakeMoneyButton : public engine::Component {
public:
    static constexpr float kPulseSeconds = 5;

    // Set by the template: the button that takes the presses (null: the one on this object).
    engine::Handle<ButtonTouchEffect> Btn;
    bool IsPlayIng = false;

    void AddListener(std::function<void()> Callback);
    void PlayEffect();
    void StopEffect();
    // "UI_EVENT_BALANCE_ANIMATION" with an AddBalanceInfo.
    void AddBalanceAnimation(const EventInfo& info);
    // "GAME_PLAY_CAN_CLICK_BUTTON": the button takes presses or not.
    void ControllerBtnEnable(const EventInfo& info);
    // A cash icon flies from `startPosition` (world) into the button; `completeCallback` after 0.8 s.
    void StartFlyBalanceAnimation(std::optional<engine::Vec3> startPosition,
                                  std::function<void()> completeCallback);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Pulse();
    engine::Routine FlyBalance(engine::Handle<engine::GameObject> icon,
                               std::function<void()> completeCallback);

    engine::RoutineHandle Corout;
    bool m_Subscribed = false;
};

}  // namespace ws
