#include "engine/audio/AudioClip.h"

#include <cstring>
#include <optional>
#include <unordered_map>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
struct Format {
    double length = 0;
    int frequency = 0;
    int channels = 0;
};

uint32_t U32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}
uint64_t U64(const uint8_t* p) {
    return uint64_t(U32(p)) | uint64_t(U32(p + 4)) << 32;
}

// The most samples one byte of Ogg may stand for: a Vorbis packet (at least a byte) yields at most
// half its largest block, 4096 samples, and an Opus packet at most 120 ms, 5760 samples at 48 kHz. A
// header that claims more than this many per byte of the file is lying.
constexpr uint64_t kMaxSamplesPerByte = 8192;
constexpr int kMaxFrequency = 768000;

bool PlausibleRate(int frequency, int channels) {
    return frequency > 0 && frequency <= kMaxFrequency && channels > 0;
}

std::optional<Format> ProbeWav(const std::vector<uint8_t>& b) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4)) return {};
    Format f;
    uint32_t byteRate = 0;
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const uint8_t* chunk = b.data() + pos;
        uint64_t size = U32(chunk + 4);
        size_t body = pos + 8;
        if (!std::memcmp(chunk, "fmt ", 4) && size >= 16 && body + 16 <= b.size()) {
            uint16_t formatTag = U16(b.data() + body);
            f.channels = U16(b.data() + body + 2);
            uint32_t frequency = U32(b.data() + body + 4);
            f.frequency = frequency <= uint32_t(kMaxFrequency) ? int(frequency) : 0;
            byteRate = U32(b.data() + body + 8);
            uint16_t bits = U16(b.data() + body + 14);
            // Plain PCM says exactly how many bytes a second takes; another rate there is a forged length.
            uint64_t pcmRate = uint64_t(f.frequency) * f.channels * ((bits + 7u) / 8u);
            if (formatTag == 1 && byteRate != pcmRate) return {};
        } else if (!std::memcmp(chunk, "data", 4)) {
            if (byteRate == 0 || !PlausibleRate(f.frequency, f.channels)) return {};
            uint64_t available = b.size() - body;  // a cut-off file plays what it has
            f.length = double(size < available ? size : available) / byteRate;
            return f;
        }
        pos = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return {};
}

// Ogg: the rate is in the first packet, the length is the granule position of the stream's last page.
std::optional<Format> ProbeOgg(const std::vector<uint8_t>& b) {
    if (b.size() < 28 || std::memcmp(b.data(), "OggS", 4)) return {};
    uint32_t serial = U32(b.data() + 14);
    size_t packet = 27 + b[26];
    if (packet + 19 > b.size()) return {};
    const uint8_t* p = b.data() + packet;
    Format f;
    uint64_t preSkip = 0;
    double granuleRate = 0;
    if (p[0] == 1 && !std::memcmp(p + 1, "vorbis", 6) && packet + 16 <= b.size()) {
        f.channels = p[11];
        f.frequency = int(U32(p + 12));
        granuleRate = f.frequency;
    } else if (!std::memcmp(p, "OpusHead", 8)) {
        f.channels = p[9];
        preSkip = U16(p + 10);
        f.frequency = int(U32(p + 12));
        granuleRate = 48000;  // Opus granules always count 48 kHz samples
    } else {
        return {};
    }
    if (granuleRate <= 0 || !PlausibleRate(f.frequency, f.channels)) return {};
    for (size_t i = b.size() - 26; i-- > 0;) {
        if (b[i] != 'O' || std::memcmp(b.data() + i, "OggS", 4) || U32(b.data() + i + 14) != serial) continue;
        uint64_t granule = U64(b.data() + i + 6);
        if (granule == ~uint64_t(0)) continue;  // a page where no packet ends
        if (granule == 0) return {};            // headers only: no sound in it
        if (granule / kMaxSamplesPerByte > b.size()) return {};
        f.length = granule > preSkip ? double(granule - preSkip) / granuleRate : 0;
        return f;
    }
    return {};
}

// Failures are kept too (as null): a missing or damaged sound is tried and logged once.
std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<AudioClip>> cache;
    return cache;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::vector<uint8_t> bytes) {
    std::optional<Format> f = ProbeOgg(bytes);
    if (!f) f = ProbeWav(bytes);
    if (!f) return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->m_Name = std::move(name);
    clip->m_Bytes = std::move(bytes);
    clip->m_Length = f->length;
    clip->m_Frequency = f->frequency;
    clip->m_Channels = f->channels;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::string file = path;
    bool hasExtension = path.find('.', path.rfind('/') + 1) != std::string::npos;
    if (!hasExtension) {
        for (const char* ext : {".ogg", ".wav"}) {
            if (Assets::Exists(path + ext)) {
                file = path + ext;
                break;
            }
        }
    }
    auto bytes = Assets::LoadBytes(file);
    if (!bytes) {  // Assets logged why
        cache.emplace(path, nullptr);
        return nullptr;
    }
    auto clip = FromBytes(path, std::move(*bytes));
    if (!clip) {
        Log::Warning("audio", "\"" + file + "\" is not an Ogg or WAV sound");
        cache.emplace(path, nullptr);
        return nullptr;
    }
    cache.emplace(path, clip);
    return clip;
}

void AudioClip::ClearCache() {
    Cache().clear();
}

}  // namespace engine
