/*
 * Plays clips through SDL_mixer, using the same index for a mixer channel and its slot in m_Used.
 * Open sets up SDL audio, then the mixer, and the destructor undoes this in reverse. Play decodes
 * a clip on first use and keeps the chunk on the clip, tagged with this device's generation, so
 * later plays reuse it.
 */
#include "engine/audio/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
int MixVolume(float v) {
    // Adding 0.5 rounds to the nearest step: with a maximum of 128, 0.7 gives 89.6 + 0.5 and is
    // cut to 90.
    return int(v * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(uint64_t generation) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("audio", std::string("no audio: ") + SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_OPUS);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning("audio", std::string("no audio device: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL_mixer opens with some channels already allocated. Dropping them makes its count start at
    // zero like m_Used, and AddChannel grows both together.
    Mix_AllocateChannels(0);
    Log::Info("audio", std::string("sound through ") + SDL_GetCurrentAudioDriver());
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice(generation));
}

MixerAudioDevice::~MixerAudioDevice() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioDevice::Valid(int channel) const {
    return channel >= 0 && size_t(channel) < m_Used.size() && m_Used[size_t(channel)];
}

int MixerAudioDevice::AddChannel() {
    for (size_t i = 0; i < m_Used.size(); ++i) {
        if (!m_Used[i]) {
            m_Used[i] = true;
            Mix_Volume(int(i), MIX_MAX_VOLUME);
            return int(i);
        }
    }
    m_Used.push_back(true);
    Mix_AllocateChannels(int(m_Used.size()));
    return int(m_Used.size() - 1);
}

void MixerAudioDevice::RemoveChannel(int channel) {
    if (!Valid(channel)) return;
    Mix_HaltChannel(channel);
    m_Used[size_t(channel)] = false;
}

bool MixerAudioDevice::Play(int channel, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    if (!Valid(channel) || !clip) return false;
    // A chunk is converted to the output format of the device that was open when it loaded, so one
    // tagged with another generation is decoded again.
    if (!clip->decoded || clip->decodedBy != m_Generation) {
        const auto& bytes = clip->Bytes();
        // The stream reads straight from the clip's bytes without copying them. The final 1 makes
        // SDL_mixer close the stream, also when decoding fails.
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
        if (!chunk) {
            Log::Warning("audio", "cannot decode " + clip->Name() + ": " + Mix_GetError());
            return false;
        }
        clip->decoded =
            std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
        clip->decodedBy = m_Generation;
    }
    Mix_HaltChannel(channel);
    Mix_Volume(channel, MixVolume(volume));
    // The loop argument counts extra repeats: -1 repeats forever, 0 plays once.
    if (Mix_PlayChannel(channel, static_cast<Mix_Chunk*>(clip->decoded.get()), loop ? -1 : 0) < 0) {
        Log::Warning("audio", "cannot play " + clip->Name() + ": " + Mix_GetError());
        return false;
    }
    return true;
}

void MixerAudioDevice::Stop(int channel) {
    if (Valid(channel)) Mix_HaltChannel(channel);
}

void MixerAudioDevice::Pause(int channel) {
    if (Valid(channel) && Mix_Playing(channel)) Mix_Pause(channel);
}

void MixerAudioDevice::Resume(int channel) {
    if (Valid(channel)) Mix_Resume(channel);
}

void MixerAudioDevice::SetVolume(int channel, float volume) {
    if (Valid(channel)) Mix_Volume(channel, MixVolume(volume));
}

bool MixerAudioDevice::IsPlaying(int channel) const {
    // Mix_Playing also reports paused channels, so the pause state has to be tested separately.
    return Valid(channel) && Mix_Playing(channel) && !Mix_Paused(channel);
}

bool MixerAudioDevice::IsPaused(int channel) const {
    return Valid(channel) && Mix_Playing(channel) && Mix_Paused(channel);
}

}  // namespace engine
