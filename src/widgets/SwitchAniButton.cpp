/*
 * Adds a sliding knob to the plain toggle. SwitchState lets the base flip isOn and notify, then
 * starts Slide, which moves the knob to the side isOn now calls for; PlaceKnob puts it there at
 * once where no slide is wanted. While m_IsPlaying is set, new toggles are turned away.
 */
#include "widgets/SwitchAniButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace ws {
using namespace engine;

void SwitchAniButton::PlaceKnob() {
    if (RectTransform* knob = m_Handler.Get())
        knob->SetAnchoredPosition(isOn ? m_HandlerOnPosX : m_HandlerOnPosX * -1.f);
    SetOnOffMarkActive(isOn, !isOn);
}

void SwitchAniButton::OnFirstRun() {
    SwitchButton::OnFirstRun();
    PlaceKnob();
}

void SwitchAniButton::OnDisable() {
    if (!m_IsPlaying) return;
    m_IsPlaying = false;
    PlaceKnob();
}

void SwitchAniButton::AddListener(bool on, std::function<void(bool)> callback) {
    isOn = on;
    clickAction = std::move(callback);
    UpdateState();
    PlaceKnob();
}

// The base calls this during a toggle, before the slide starts, so it must leave the knob where it
// is.
void SwitchAniButton::UpdateState() {
    DrawPictures();
}

void SwitchAniButton::SwitchState() {
    if (m_IsPlaying) return;
    SwitchButton::SwitchState();
    StartCoroutine(Slide());
}

bool SwitchAniButton::ChangeState(bool on) {
    if (on != isOn && !m_IsPlaying) SwitchState();
    return isOn;
}

void SwitchAniButton::SetOnOffMarkActive(bool on, bool off) {
    if (GameObject* mark = m_OnMark.Get()) mark->SetActive(on);
    if (GameObject* mark = m_OffMark.Get()) mark->SetActive(off);
}

Routine SwitchAniButton::Slide() {
    m_IsPlaying = true;
    SetOnOffMarkActive(false, false);
    const Vec2 target = isOn ? m_HandlerOnPosX : m_HandlerOnPosX * -1.f;
    // With a target of 50, m_MoveTime 0.2 and t at 0.05, the knob stands at 50 * 0.5 - 50 = -25.
    float t = 0;
    while (t < m_MoveTime) {
        co_await WaitForEndOfFrame();
        t += Time::DeltaTime();
        // From the opposite end to the target; the last step may pass it slightly.
        if (RectTransform* knob = m_Handler.Get())
            knob->SetAnchoredPosition(target * (2 * t / m_MoveTime) - target);
    }
    // Removes any overshoot of the last step, and places the knob when m_MoveTime is 0 and the
    // loop never runs.
    if (RectTransform* knob = m_Handler.Get()) knob->SetAnchoredPosition(target);
    SetOnOffMarkActive(isOn, !isOn);
    m_IsPlaying = false;
}

}  // namespace ws
