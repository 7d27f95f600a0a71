#pragma once
// Where sound goes: the sound card through SDL_mixer, or a silent device that keeps the same play
// state and clip timing (headless runs, tests, machines without audio). Game code talks to
// AudioChannel / AudioSource, not to this.
//
// Thread safety: main thread only.
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // The open device; opens the silent one when none was opened.
    static AudioDevice& Current();
    // Opens the sound card unless `silent`, SDL_AUDIODRIVER is "dummy", or it cannot be opened (logged);
    // the silent device otherwise. Closes the previous device first.
    static AudioDevice& Open(bool silent);
    // Stops every sound and closes the device; channels made on it go quiet.
    static void Close();
    // Changes whenever a device is opened, so a channel can tell that its device went away.
    static uint64_t Generation();

    virtual bool IsSilent() const = 0;
    // Channel numbers are reused after RemoveChannel.
    virtual int AddChannel() = 0;
    virtual void RemoveChannel(int channel) = 0;
    // Starts `clip` from its beginning on `channel`; false when it cannot be played.
    virtual bool Play(int channel, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) = 0;
    virtual void Stop(int channel) = 0;
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    // Sounding now: started, not paused, not finished.
    virtual bool IsPlaying(int channel) const = 0;
    // Paused before it finished.
    virtual bool IsPaused(int channel) const = 0;
};

}  // namespace engine
