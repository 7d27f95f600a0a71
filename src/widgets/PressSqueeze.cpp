/*
 * Scales the object down on press and back on release, and plays a sound on a click. Presses and
 * clicks are ignored while a Button beside it is disabled or not interactable; without a Button
 * they count. Each change of scale first kills the transform's running tweens, so two never pull
 * at it together.
 */
#include "widgets/PressSqueeze.h"

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace ws {
using namespace engine;

bool PressSqueeze::Usable() const {
    auto* button = GetComponent<Button>();
    return !button || (button->Enabled() && button->IsInteractable());
}

void PressSqueeze::OnPointerDown(PointerEventData&) {
    if (!Usable()) return;
    Handle<Transform> t(transform());
    TweenManager::Instance().Kill(static_cast<const void*>(transform()));
    DOScale(t, kPressedScale, kDownSeconds).SetEase(Ease::OutQuad);
}

// Not gated by Usable, unlike the press: a button disabled while held must still return to full
// size.
void PressSqueeze::OnPointerUp(PointerEventData&) {
    Handle<Transform> t(transform());
    TweenManager::Instance().Kill(static_cast<const void*>(transform()));
    DOScale(t, 1.f, kUpSeconds).SetEase(Ease::OutBack);
}

void PressSqueeze::OnPointerClick(PointerEventData&) {
    if (!Usable()) return;
    // The channel is made on the first usable click and reused afterwards.
    if (!m_Sound) {
        m_Sound = std::make_shared<AudioChannel>();
        m_Sound->SetClip(AudioClip::Load("Sounds/click"));
    }
    m_Sound->Play();
    ++m_Clicks;
}

void PressSqueeze::OnDisable() {
    // A screen hidden mid-press must not come back squeezed.
    TweenManager::Instance().Kill(static_cast<const void*>(transform()));
    transform()->SetLocalScale({1, 1, 1});
}

}  // namespace ws
