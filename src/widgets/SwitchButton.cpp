/*
 * Keeps an on/off flag and shows it through sprites. A button click leads to SwitchState, which
 * flips the flag, reports it and redraws through the virtual UpdateState; AddListener sets the
 * flag from outside without reporting.
 */
#include "widgets/SwitchButton.h"

#include "audio/AudioModule.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace ws {
using namespace engine;

void SwitchButton::Awake() {
    if (!m_Btn) m_Btn = Handle<Button>(GetComponent<Button>());
}

void SwitchButton::OnFirstRun() {
    if (Button* b = m_Btn.Get()) {
        // The callback captures a handle and tests it, so a click that arrives after this switch
        // is gone does nothing.
        Handle<SwitchButton> self(this);
        b->onClick.AddListener([self] {
            if (self) self->SwitchState();
        });
    }
    UpdateState();
}

bool SwitchButton::ButtonEnabled() const {
    const Button* b = m_Btn.Get();
    return b && b->Enabled();
}

void SwitchButton::SetButtonEnabled(bool enabled) {
    if (Button* b = m_Btn.Get()) b->SetEnabled(enabled);
}

void SwitchButton::AddListener(bool on, std::function<void(bool)> callback) {
    isOn = on;
    clickAction = std::move(callback);
    UpdateState();
}

void SwitchButton::SwitchState() {
    AudioModule::Instance().PlayAudioEffect("click");
    isOn = !isOn;
    // The redraw follows the callback, so if the callback sets isOn back, the pictures show that
    // final value.
    if (clickAction) clickAction(isOn);
    UpdateState();
}

void SwitchButton::DrawPictures() {
    if (Image* bg = m_Backgroud.Get()) bg->SetSprite(isOn ? m_BgOn : m_BgOff);
    if (Image* image = m_Image.Get()) image->SetSprite(isOn ? m_SpriteOn : m_SpriteOff);
}

void SwitchButton::UpdateState() {
    DrawPictures();
    if (Image* image = m_Image.Get()) image->SetNativeSize();
}

}  // namespace ws
