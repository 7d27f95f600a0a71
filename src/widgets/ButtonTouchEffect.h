#pragma once
// The feel of every tappable button: squeezes to 0.96 while pressed, bounces through 1.1 on release,
// plays a click, and guards against repeated taps (the button is disabled for 0.3 s after each
// click, 0.48 s with the delayed click). "GAME_PLAY_CAN_CLICK_BUTTON" (bool) switches every such
// button off and on while a screen animates; a switched-off button neither squeezes nor clicks.
// Put it beside a Button (UiKit's MakeButton does) and wire the click through AddListener:
//
//   GameObject* go = MakeButton("Close", card, skin, "", 0, anchor, pos, size);
//   go->GetComponent<ButtonTouchEffect>()->AddListener([h] { if (h) h->Close(); });
//
// Listeners added straight to Button::onClick get neither the sound nor the guard.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventInterfaces.h"
#include "framework/Base.h"
#include "framework/EventInfo.h"

namespace engine {
class Button;
}  // namespace engine

namespace ws {

class ButtonTouchEffect : public Base, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    static constexpr float PressScale = 0.96f;
    static constexpr float PressSeconds = 0.2f;
    static constexpr float BounceScale = 1.1f;
    static constexpr float BounceSeconds = 0.13f;
    static constexpr float SettleSeconds = 0.12f;
    static constexpr float DelayClickSeconds = 0.18f;
    static constexpr float ClickGuardSeconds = 0.3f;

    engine::Vec3 m_LocalScale{1, 1, 1};
    bool IsCanTouch = true;
    // Effect played on a click; empty plays "click".
    std::string AudioName;
    bool IsDelayClick = false;

    // Adds a click listener (sound, guard, then `callback`); the flags are per button, so the last
    // call's win. Nothing removes listeners.
    void AddListener(std::function<void()> callback, bool isDelayClick = false,
                     const std::string& audioName = "");
    // The Button on the same object (looked up once).
    engine::Button* GetButton();
    // Switches the button on or off for touches (IsCanTouch and the button's enabled flag).
    void ControllerBtnEnable(bool State);
    // The bus handler of "GAME_PLAY_CAN_CLICK_BUTTON"; a payload that is not a bool is ignored.
    void ControllerBtnEnable(const EventInfo& info);
    void SetInteractable(bool interactable);

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool Interactable();
    void ScaleTo(engine::Tween tween);
    engine::Routine ClickRoutine(std::function<void()> callback);
    void OnClick(const std::function<void()>& callback);

    engine::Handle<engine::Button> m_Btn;
    engine::Tween m_ScaleTween;
};

}  // namespace ws
