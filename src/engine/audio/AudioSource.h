#pragma once
// A playback channel as a component on a scene object: it stops when the component is disabled or its
// object is hidden or destroyed.
//
// Thread safety: main thread only.
#include <memory>

#include "engine/audio/AudioChannel.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    void SetClip(std::shared_ptr<AudioClip> clip) { m_Channel.SetClip(std::move(clip)); }
    const std::shared_ptr<AudioClip>& Clip() const { return m_Channel.Clip(); }
    void SetLoop(bool loop) { m_Channel.SetLoop(loop); }
    bool Loop() const { return m_Channel.Loop(); }
    void SetVolume(float volume) { m_Channel.SetVolume(volume); }
    float Volume() const { return m_Channel.Volume(); }
    // Plays as soon as the component is enabled (off by default).
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }
    bool PlayOnAwake() const { return m_PlayOnAwake; }

    bool Play() { return m_Channel.Play(); }
    void Stop() { m_Channel.Stop(); }
    void Pause() { m_Channel.Pause(); }
    void UnPause() { m_Channel.UnPause(); }
    bool IsPlaying() const { return m_Channel.IsPlaying(); }
    bool IsPaused() const { return m_Channel.IsPaused(); }

protected:
    void OnEnable() override {
        if (m_PlayOnAwake) m_Channel.Play();
    }
    void OnDisable() override { m_Channel.Stop(); }

private:
    AudioChannel m_Channel;
    bool m_PlayOnAwake = false;
};

}  // namespace engine
