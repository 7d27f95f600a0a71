/*
 * Forwards playback calls to the current audio device under a channel number taken on the first
 * Play. The number counts only with the generation stored beside it. Once that device is closed or
 * replaced, the calls skip it and the next Play takes a new channel.
 */
#include "engine/audio/AudioChannel.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

AudioChannel::~AudioChannel() {
    // Attached is asked before Current, since Current would open a silent device if none were
    // open.
    if (Attached()) AudioDevice::Current().RemoveChannel(m_Channel);
}

bool AudioChannel::Attached() const {
    return m_Channel >= 0 && m_Generation == AudioDevice::Generation();
}

void AudioChannel::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_Clip) return;
    // Stop runs while the old clip is still held, so the device is done with it first.
    Stop();
    m_Clip = std::move(clip);
}

void AudioChannel::SetVolume(float volume) {
    m_Volume = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
    if (Attached()) AudioDevice::Current().SetVolume(m_Channel, m_Volume);
}

bool AudioChannel::Play() {
    if (!m_Clip) return false;
    AudioDevice& device = AudioDevice::Current();
    if (!Attached()) {
        m_Channel = device.AddChannel();
        m_Generation = AudioDevice::Generation();
    }
    return device.Play(m_Channel, m_Clip, m_Loop, m_Volume);
}

void AudioChannel::Stop() {
    if (Attached()) AudioDevice::Current().Stop(m_Channel);
}

void AudioChannel::Pause() {
    if (Attached()) AudioDevice::Current().Pause(m_Channel);
}

void AudioChannel::UnPause() {
    if (Attached()) AudioDevice::Current().Resume(m_Channel);
}

bool AudioChannel::IsPlaying() const {
    return Attached() && AudioDevice::Current().IsPlaying(m_Channel);
}

bool AudioChannel::IsPaused() const {
    return Attached() && AudioDevice::Current().IsPaused(m_Channel);
}

}  // namespace engine
