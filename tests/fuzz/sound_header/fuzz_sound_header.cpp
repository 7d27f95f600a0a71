// Any bytes as a packaged sound: reading the headers must not crash, and a clip it accepts claims no
// more sound than its bytes can hold, at a rate and channel count that exist.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto clip = engine::AudioClip::FromBytes("fuzz", std::vector<uint8_t>(data, data + size));
    if (!clip) return 0;
    const double length = clip->Length();
    if (!std::isfinite(length) || length < 0) std::abort();
    if (clip->Frequency() <= 0 || clip->Frequency() > 768000 || clip->Channels() <= 0) std::abort();
    // At most 8192 samples per byte (Ogg), at least one sample per second: a generous ceiling that a
    // forged header would still break.
    if (length > double(size) * 8192.0) std::abort();
    return 0;
}
