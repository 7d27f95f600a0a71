#pragma once
// The device without sound: it plays nothing but keeps time like a sound card would, so a clip that
// does not loop stops "playing" once its length has passed. Time is the engine's real time (the
// manual clock in tests), or the steady clock when no engine runs.
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SilentAudioDevice final : public AudioDevice {
public:
    bool IsSilent() const override { return true; }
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
    struct Channel {
        bool used = false;
        std::shared_ptr<AudioClip> clip;
        bool loop = false;
        bool started = false;
        bool paused = false;
        double start = 0;  // when it would have started had it never paused
        double pausedAt = 0;
        float volume = 1;
    };
    static double Now();
    bool Finished(const Channel& c, double at) const;
    Channel* Get(int channel);
    const Channel* Get(int channel) const;
    std::vector<Channel> m_Channels;
};

}  // namespace engine
