#pragma once
// One playback channel: plays one clip at a time with its loop flag and volume. It takes a device
// channel on first play and gives it back when destroyed.
//
// Thread safety: main thread only.
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

class AudioChannel {
public:
    AudioChannel() = default;
    ~AudioChannel();
    AudioChannel(const AudioChannel&) = delete;
    AudioChannel& operator=(const AudioChannel&) = delete;

    // A new clip stops whatever this channel was playing or had paused.
    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& Clip() const { return m_Clip; }
    // Takes effect at the next Play.
    void SetLoop(bool loop) { m_Loop = loop; }
    bool Loop() const { return m_Loop; }
    // 0 to 1 (clamped); applies at once, also to a sound already playing.
    void SetVolume(float volume);
    float Volume() const { return m_Volume; }

    // Plays the clip from its start (also when paused or playing). False without a clip.
    bool Play();
    void Stop();
    // Pause keeps the place; UnPause goes on from there. Both do nothing when not applicable.
    void Pause();
    void UnPause();
    // True while sounding: false once stopped, paused or (without loop) finished.
    bool IsPlaying() const;
    bool IsPaused() const;

private:
    bool Attached() const;
    std::shared_ptr<AudioClip> m_Clip;
    bool m_Loop = false;
    float m_Volume = 1;
    int m_Channel = -1;
    uint64_t m_Generation = 0;
};

}  // namespace engine
