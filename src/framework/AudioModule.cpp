/*
 * Both requests only write a log line; calling them changes no playback state.
 */
#include "framework/AudioModule.h"

#include "engine/core/Log.h"

namespace ws {

void AudioModule::PlayBackgroundMusic() {
    engine::Log::Info("AudioModule", "play background music");
}

void AudioModule::PauseBackgroundMusic() {
    engine::Log::Info("AudioModule", "pause background music");
}

}  // namespace ws
