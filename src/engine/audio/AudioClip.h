#pragma once
// A sound loaded from the packaged assets (Ogg Vorbis, Ogg Opus or WAV). Clips are shared and cached
// by path; the audio device decodes one the first time it plays it.
//
// Thread safety: main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // "Sounds/click" (tries ".ogg", then ".wav") or a path with its extension. The same clip for the
    // same path until ClearCache. Null (logged once: the failure is cached too) when missing or not a
    // sound we read.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    static void ClearCache();
    // A clip from file contents; null when the format is not understood or its headers claim what the
    // file cannot hold (more sound than its size allows, an impossible rate).
    static std::shared_ptr<AudioClip> FromBytes(std::string name, std::vector<uint8_t> bytes);

    const std::string& Name() const { return m_Name; }
    // Seconds of sound, read from the file's headers.
    double Length() const { return m_Length; }
    int Frequency() const { return m_Frequency; }
    int Channels() const { return m_Channels; }
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

    // The device's decoded form, made on first play; tagged with the device that made it.
    std::shared_ptr<void> decoded;
    uint64_t decodedBy = 0;

private:
    AudioClip() = default;
    std::string m_Name;
    std::vector<uint8_t> m_Bytes;
    double m_Length = 0;
    int m_Frequency = 0;
    int m_Channels = 0;
};

}  // namespace engine
