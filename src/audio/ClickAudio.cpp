/*
 * Turns a tap into a named effect, leaving the sound switch to AudioModule.
 */
#include "audio/ClickAudio.h"

#include "audio/AudioModule.h"

namespace ws {

void ClickAudio::OnPointerClick(engine::PointerEventData&) {
    if (playAudio) AudioModule::Instance().PlayAudioEffect(ClickName);
}

}  // namespace ws
