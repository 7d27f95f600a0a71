#pragma once
// Owns the playback channels: one for the music, MaxEffectAudioNum for effects used round-robin
// (a fifth overlapping effect cuts off the oldest). Lives on a persistent object of the first scene;
// the channels appear when it first runs, and requests before that are ignored. Music and effects
// pause while an ad is on screen and when the app goes to the background; only the music comes back.
// Game code goes through AudioModule, which applies the player's sound switches.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "framework/Base.h"
#include "framework/EventInfo.h"

namespace engine {
class AudioClip;
}  // namespace engine

namespace ws {

class AudioManager : public Base {
public:
    static constexpr int MaxEffectAudioNum = 4;
    // Seconds the music takes to rise to full volume when started with `delay`.
    static constexpr float MusicFadeSeconds = 5;

    // The live manager, or null.
    static AudioManager* Instance() { return s_Instance; }

    // Loops the music. With `delay`: at the end of the frame, from volume 0 rising to the player's
    // music volume over 5 s; without: at once at the current volume. A clip already on the channel and
    // sounding goes on.
    void PlayBackgroundMusic(const std::string& AudioName, bool delay);
    void StopBackgroundMusic();
    void PauseBackgroundMusic();
    // Resumes paused music when the music switch is on.
    void ResumeBackgroundMusic();
    // Plays a one-shot on the next effect channel.
    void PlayAudioEffect(const std::string& AudioName);
    void StopAudioEffect();
    void PauseAudioEffect();
    // The player's volumes (AccessibilitySettings, percent) as channel volumes, 0 to 1; effects
    // play at EffectVolume.
    static float MusicVolume();
    static float EffectVolume();
    // Sets the channels to the player's volumes now (a slider moved), ending a fade-in.
    void ApplyVolumes();
    // Bus handlers of the ad events: pause music and effects / resume the music only.
    void SetAudioPause(const EventInfo& info);
    void SetAudioPlay(const EventInfo& info);

    bool IsInit = false;
    engine::AudioSource* BackgroundChannel() const { return m_BackgroundAudioSource.Get(); }
    engine::AudioSource* EffectChannel(int index) const;
    int CurrentIndex() const { return m_CurrentIndex; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    std::shared_ptr<engine::AudioClip> Clip(const std::string& name) const;
    void StartMusic(std::shared_ptr<engine::AudioClip> clip);
    // Plays the music once its file has arrived (the browser page fetches the music after the first
    // screen).
    static engine::Routine MusicOnArrival(engine::Handle<AudioManager> self, std::string name, bool delay);
    static engine::Routine FadeInMusic(engine::Handle<AudioManager> self,
                                       std::shared_ptr<engine::AudioClip> clip);

    static inline AudioManager* s_Instance = nullptr;
    engine::Handle<engine::AudioSource> m_BackgroundAudioSource;
    std::vector<engine::Handle<engine::AudioSource>> m_EffectAudioSourceList;
    int m_CurrentIndex = 0;
    engine::RoutineHandle m_MusicRoutine;
};

}  // namespace ws
