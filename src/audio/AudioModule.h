#pragma once
// Front door for music, sound effects and vibration; every screen calls it. It applies the
// player's switches (PlayerDataModule: AudioMusicState, AudioEffectState, VibrateState) and hands
// the playing to AudioManager. Without a live AudioManager every call does nothing.
//
//   AudioModule::Instance().PlayAudioEffect("answer_word");          // a name of Sounds/
//   AudioModule::Instance().PlayBackgroundMusic("game_background_music_1");
//
// The selected music is kept for the whole run, also while music is switched off, so switching
// it on again (PlayBackgroundMusic without a name) picks it up.
#include <string>
#include <vector>

#include "framework/Singleton.h"

namespace ws {

class AudioModule : public Singleton<AudioModule> {
public:
    // Selects and plays a music with a fade-in. The music already selected is never restarted
    // (also when it is paused); a new one stops the old and is recorded even with music off.
    void PlayBackgroundMusic(const std::string& AudioName);
    // Plays the selected music again at once (no fade-in), when music is switched on.
    void PlayBackgroundMusic();
    void StopBackgroundMusic();
    void PauseBackgroundMusic();
    // Plays an effect when sound is switched on; empty names are ignored.
    void PlayAudioEffect(const std::string& AudioName);
    void StopAudioEffect();
    // The next music of GameBackgroundMusic (a random start the first time), through
    // PlayBackgroundMusic(name).
    void PlayGameBackgroundMusic();
    // A 30 ms pulse when vibration is on (VibrateState 1 or 2) and the device has a vibrator.
    void Vibrate();
    // The pulse series when VibrateState is 2 and the device has a vibrator.
    void VibrateSeries();

    // Hooks the player's music switch to the music.
    void OnInit() override;

    const std::string& CurSelectBackgroundName() const { return m_CurSelectBackgroundName; }

    // One piece shared with the home screen, so going into a level the music simply continues. The packaged
    // game_background_music_2 and _3 are spare pieces for a longer list.
    std::vector<std::string> GameBackgroundMusic = {"game_background_music_1"};
    // 100: no game music chosen yet.
    int CurGameBackgroundIndex = 100;

private:
    std::string m_CurSelectBackgroundName;
};

}  // namespace ws
