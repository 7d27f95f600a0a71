/*
 * Owns the single open device and the counter that ties channels and decoded clips to it. Current
 * falls back to opening the silent device.
 */
#include "engine/audio/AudioDevice.h"

#include <cstdlib>
#include <cstring>

#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
std::unique_ptr<AudioDevice> g_Device;
uint64_t g_Generation = 0;
}  // namespace

AudioDevice& AudioDevice::Current() {
    if (!g_Device) return Open(true);
    return *g_Device;
}

AudioDevice& AudioDevice::Open(bool silent) {
    Close();
    // Close has already counted up if a device was open, so reopening moves the counter by two.
    // Callers compare generations only for equality.
    ++g_Generation;
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (!silent && !(driver && std::strcmp(driver, "dummy") == 0))
        g_Device = MixerAudioDevice::Open(g_Generation);
    if (!g_Device) {
        g_Device = std::make_unique<SilentAudioDevice>();
        if (!silent) Log::Info("audio", "playing silently");
    }
    return *g_Device;
}

void AudioDevice::Close() {
    if (!g_Device) return;
    g_Device.reset();
    ++g_Generation;  // channels on the old device must not touch the next one
}

uint64_t AudioDevice::Generation() {
    return g_Generation;
}

}  // namespace engine
