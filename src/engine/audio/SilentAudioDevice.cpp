/*
 * Imitates playback with timestamps alone: Play notes the start time, and whether a clip has
 * finished is worked out when someone asks. Nothing runs in the background, and started stays true
 * after a clip has run out. Pause and Resume shift the start time so that elapsed time counts only
 * sounding time.
 */
#include "engine/audio/SilentAudioDevice.h"

#include <chrono>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

double SilentAudioDevice::Now() {
    if (Engine::Instance()) return Time::RealtimeExact();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

SilentAudioDevice::Channel* SilentAudioDevice::Get(int channel) {
    if (channel < 0 || size_t(channel) >= m_Channels.size() || !m_Channels[size_t(channel)].used)
        return nullptr;
    return &m_Channels[size_t(channel)];
}

const SilentAudioDevice::Channel* SilentAudioDevice::Get(int channel) const {
    return const_cast<SilentAudioDevice*>(this)->Get(channel);
}

bool SilentAudioDevice::Finished(const Channel& c, double at) const {
    // Needs a clip, so callers check started first; Play sets that only together with a clip. A
    // looping channel never finishes.
    return !c.loop && at - c.start >= c.clip->Length();
}

int SilentAudioDevice::AddChannel() {
    for (size_t i = 0; i < m_Channels.size(); ++i) {
        if (!m_Channels[i].used) {
            m_Channels[i] = Channel{};
            m_Channels[i].used = true;
            return int(i);
        }
    }
    m_Channels.push_back(Channel{});
    m_Channels.back().used = true;
    return int(m_Channels.size() - 1);
}

void SilentAudioDevice::RemoveChannel(int channel) {
    // Resetting the whole slot also drops its hold on the clip.
    if (Channel* c = Get(channel)) *c = Channel{};
}

bool SilentAudioDevice::Play(int channel, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    Channel* c = Get(channel);
    if (!c || !clip) return false;
    c->clip = clip;
    c->loop = loop;
    c->volume = volume;
    c->started = true;
    c->paused = false;
    c->start = Now();
    return true;
}

void SilentAudioDevice::Stop(int channel) {
    if (Channel* c = Get(channel)) c->started = c->paused = false;
}

void SilentAudioDevice::Pause(int channel) {
    Channel* c = Get(channel);
    if (!c || !c->started || c->paused) return;
    double now = Now();
    // A clip that has already run out cannot be paused, otherwise IsPaused would report true for a
    // finished sound.
    if (Finished(*c, now)) return;
    c->paused = true;
    c->pausedAt = now;
}

void SilentAudioDevice::Resume(int channel) {
    Channel* c = Get(channel);
    if (!c || !c->paused) return;
    c->paused = false;
    // Started at 10, paused at 12 and resumed at 20, the start moves to 18, so 2 seconds still
    // count as played.
    c->start += Now() - c->pausedAt;  // the pause does not count towards the clip's length
}

void SilentAudioDevice::SetVolume(int channel, float volume) {
    if (Channel* c = Get(channel)) c->volume = volume;
}

bool SilentAudioDevice::IsPlaying(int channel) const {
    const Channel* c = Get(channel);
    return c && c->started && !c->paused && !Finished(*c, Now());
}

bool SilentAudioDevice::IsPaused(int channel) const {
    const Channel* c = Get(channel);
    return c && c->started && c->paused;
}

}  // namespace engine
