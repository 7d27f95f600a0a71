/*
 * Decides whether a sound or vibration may happen, then passes it to AudioManager or NativeUtil.
 * The selected music's name is the state that ties the calls together: selecting records it, and
 * the music switch hooked up in OnInit replays or pauses it. Level music picks a list entry and
 * takes the same selecting path.
 */
#include "audio/AudioModule.h"

#include "audio/AudioManager.h"
#include "engine/core/Random.h"
#include "player/PlayerDataModule.h"
#include "util/NativeUtil.h"

namespace ws {

namespace {
// Must equal the initial value of CurGameBackgroundIndex, which marks the first call of
// PlayGameBackgroundMusic.
constexpr int kUnchosen = 100;
constexpr int kVibrateMilliseconds = 30;
}  // namespace

void AudioModule::OnInit() {
    // Captures nothing and looks up the module on each change of the switch.
    PlayerDataModule::MusicStateChanged = [](bool on) {
        if (on)
            AudioModule::Instance().PlayBackgroundMusic();
        else
            AudioModule::Instance().PauseBackgroundMusic();
    };
}

void AudioModule::PlayBackgroundMusic(const std::string& AudioName) {
    AudioManager* manager = AudioManager::Instance();
    // Without a manager the name isn't recorded, so the same request can still succeed once one
    // exists.
    if (!manager || AudioName.empty() || AudioName == m_CurSelectBackgroundName) return;
    manager->StopBackgroundMusic();
    // Recorded before the switch is read, so music selected while it is off can start when it is
    // turned on.
    m_CurSelectBackgroundName = AudioName;
    if (PlayerDataModule::Instance().AudioMusicState()) manager->PlayBackgroundMusic(AudioName, true);
}

void AudioModule::PlayBackgroundMusic() {
    AudioManager* manager = AudioManager::Instance();
    if (!manager || m_CurSelectBackgroundName.empty()) return;
    if (PlayerDataModule::Instance().AudioMusicState())
        manager->PlayBackgroundMusic(m_CurSelectBackgroundName, false);
}

void AudioModule::StopBackgroundMusic() {
    if (AudioManager* manager = AudioManager::Instance()) manager->StopBackgroundMusic();
}

void AudioModule::PauseBackgroundMusic() {
    if (AudioManager* manager = AudioManager::Instance()) manager->PauseBackgroundMusic();
}

void AudioModule::PlayAudioEffect(const std::string& AudioName) {
    AudioManager* manager = AudioManager::Instance();
    if (!manager || AudioName.empty()) return;
    if (PlayerDataModule::Instance().AudioEffectState()) manager->PlayAudioEffect(AudioName);
}

void AudioModule::StopAudioEffect() {
    if (AudioManager* manager = AudioManager::Instance()) manager->StopAudioEffect();
}

void AudioModule::PlayGameBackgroundMusic() {
    if (!AudioManager::Instance()) return;
    if (CurGameBackgroundIndex == kUnchosen)
        CurGameBackgroundIndex = engine::Random::Range(0, 300);
    else
        ++CurGameBackgroundIndex;
    // With one entry, a first draw of 57 is not below the size 1 and becomes 0; the next call
    // steps to 1 and wraps to 0 again. The name is then already selected, so the music plays on.
    // In a list of three, 2 steps to 3 and wraps to 0.
    if (CurGameBackgroundIndex >= int(GameBackgroundMusic.size())) CurGameBackgroundIndex = 0;
    // Index 0 isn't valid in an empty list, so this must come before the lookup.
    if (GameBackgroundMusic.empty()) return;
    PlayBackgroundMusic(GameBackgroundMusic[size_t(CurGameBackgroundIndex)]);
}

void AudioModule::Vibrate() {
    if (!AudioManager::Instance()) return;
    if (PlayerDataModule::Instance().VibrateState() > 0 && NativeUtil::HasVibrator())
        NativeUtil::Vibrate(kVibrateMilliseconds);
}

void AudioModule::VibrateSeries() {
    if (!AudioManager::Instance()) return;
    // Only state 2 gives the series, while Vibrate accepts any state above 0.
    if (PlayerDataModule::Instance().VibrateState() == 2 && NativeUtil::HasVibrator())
        NativeUtil::VibrateSeries(kVibrateMilliseconds);
}

}  // namespace ws
