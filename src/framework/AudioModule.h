#pragma once
// Front door for music and sound effects. Playback channels do not exist yet, so the requests are
// only logged; the music switch of the player data already goes through here.
#include "framework/Singleton.h"

namespace ws {

class AudioModule : public Singleton<AudioModule> {
public:
    // Plays the selected background music again (no fade-in), when music is switched on.
    void PlayBackgroundMusic();
    // Pauses the background music.
    void PauseBackgroundMusic();
};

}  // namespace ws
