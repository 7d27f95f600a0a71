#pragma once
// A switch whose knob slides between two ends (x = ±m_HandlerOnPosX) in m_MoveTime seconds, with
// optional marks shown only in the on or the off state. Taps during a slide are ignored.
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "widgets/SwitchButton.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace ws {

class SwitchAniButton : public SwitchButton {
public:
    engine::Handle<engine::RectTransform> m_Handler;
    engine::Handle<engine::GameObject> m_OnMark;
    engine::Handle<engine::GameObject> m_OffMark;
    float m_MoveTime = 0.2f;
    engine::Vec2 m_HandlerOnPosX{50, 0};
    bool m_IsPlaying = false;

    void AddListener(bool on, std::function<void(bool)> callback) override;
    void SwitchState() override;
    // Redraws without resizing the picture.
    void UpdateState() override;
    // Toggles when `on` differs from the state and no slide runs; the state after the call.
    bool ChangeState(bool on);
    // Shows or hides each mark that is present.
    void SetOnOffMarkActive(bool on, bool off);

protected:
    void OnFirstRun() override;
    // A slide cut short by hiding ends at its target, so the switch is not stuck "sliding".
    void OnDisable() override;

private:
    void PlaceKnob();
    engine::Routine Slide();
};

}  // namespace ws
