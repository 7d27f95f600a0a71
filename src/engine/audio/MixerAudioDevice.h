#pragma once
// The sound card through SDL_mixer: one mixer channel per AudioChannel.
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class MixerAudioDevice final : public AudioDevice {
public:
    // Opens SDL audio and the mixer; null (logged) when that fails.
    static std::unique_ptr<MixerAudioDevice> Open(uint64_t generation);
    ~MixerAudioDevice() override;

    bool IsSilent() const override { return false; }
    int AddChannel() override;
    void RemoveChannel(int channel) override;
    bool Play(int channel, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override;
    void Stop(int channel) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void SetVolume(int channel, float volume) override;
    bool IsPlaying(int channel) const override;
    bool IsPaused(int channel) const override;

private:
    explicit MixerAudioDevice(uint64_t generation) : m_Generation(generation) {}
    bool Valid(int channel) const;
    uint64_t m_Generation;
    std::vector<bool> m_Used;
};

}  // namespace engine
