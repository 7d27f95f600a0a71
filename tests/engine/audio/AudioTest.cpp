/*
 * Tests sound from file bytes to playing objects. Helpers build small WAV and Ogg files in memory,
 * and clips made from them must report the right length, rate and channels or be rejected.
 * Playback runs mostly on a silent device whose time is the engine's manual clock, so stepping the
 * engine decides when a sound ends. Two tests use SDL_mixer on its dummy driver to compare with
 * real decoding. The device and clip cache are shared state, so each fixture test opens the one
 * and clears both afterwards.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Lowest byte first, as WAV and Ogg headers store numbers: 0x01020304 becomes 04 03 02 01.
void Put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void Put16(Bytes& b, uint16_t v) {
    b.push_back(uint8_t(v)), b.push_back(uint8_t(v >> 8));
}
// Leaves the terminating zero out, since chunk names and signatures in these formats have none.
void PutText(Bytes& b, const char* s) {
    b.insert(b.end(), s, s + std::strlen(s));
}

// 16-bit PCM. `claimed` seconds go in the header, `actual` seconds of samples follow; an odd-sized
// chunk before the data checks the padding rule.
Bytes Wav(double claimed, double actual, int rate, int channels, bool extraChunk = false) {
    uint32_t byteRate = uint32_t(rate * channels * 2);
    // Wav(2.0, 0.25, 8000, 1) has a byte rate of 16000, so the header claims 32000 bytes but 4000
    // follow. The clip must then report 0.25 s.
    uint32_t claimedBytes = uint32_t(claimed * byteRate), actualBytes = uint32_t(actual * byteRate);
    Bytes b;
    PutText(b, "RIFF");
    // The 36 is the rest of the 44-byte header after this field: 4 bytes for WAVE, 24 for the
    // format chunk and 8 for the data chunk's own header.
    Put32(b, 36 + claimedBytes);
    PutText(b, "WAVEfmt ");
    Put32(b, 16);
    // Format 1 is uncompressed PCM.
    Put16(b, 1);
    Put16(b, uint16_t(channels));
    Put32(b, uint32_t(rate));
    Put32(b, byteRate);
    Put16(b, uint16_t(channels * 2));
    Put16(b, 16);
    if (extraChunk) {
        PutText(b, "LIST");
        // The size says 3 and leaves out the padding byte that follows. A reader that skips
        // exactly 3 bytes would look for the data chunk one byte too early.
        Put32(b, 3);
        PutText(b, "abc");
        b.push_back(0);
    }
    PutText(b, "data");
    Put32(b, claimedBytes);
    b.resize(b.size() + actualBytes, 0);
    return b;
}

// One Ogg page holding `packet`.
void OggPage(Bytes& b, uint64_t granule, uint32_t serial, const Bytes& packet) {
    PutText(b, "OggS");
    b.push_back(0), b.push_back(0);
    Put32(b, uint32_t(granule)), Put32(b, uint32_t(granule >> 32));
    // After the serial come the page number and the checksum, both left at zero. That is enough
    // for reading headers, but a decoder that verifies checksums would not accept these pages.
    Put32(b, serial), Put32(b, 0), Put32(b, 0);
    // One segment, so a packet has to stay below 255 bytes; a length of 255 would mean that it
    // continues. The page header is 28 bytes long in all.
    b.push_back(1), b.push_back(uint8_t(packet.size()));
    b.insert(b.end(), packet.begin(), packet.end());
}

// Builds an identification page, two filler pages and a page of a foreign stream. The Vorbis form
// is mono and the Opus form stereo. The granule of the last page of stream 7 sets the length.
Bytes Ogg(bool opus, int rate, uint64_t lastGranule) {
    Bytes head;
    if (opus) {
        PutText(head, "OpusHead");
        head.push_back(1), head.push_back(2);
        // Samples to drop at the start. They count in the granule, so one second of Opus ends at
        // 48000 + 312.
        Put16(head, 312);  // pre-skip
        Put32(head, uint32_t(rate));
        head.resize(19, 0);
    } else {
        head.push_back(1);
        PutText(head, "vorbis");
        Put32(head, 0);
        head.push_back(1);
        Put32(head, uint32_t(rate));
        head.resize(30, 0);
    }
    Bytes b;
    // For Vorbis this page is 28 + 30 = 58 bytes, which is where the cases below cut the file.
    OggPage(b, 0, 7, head);
    OggPage(b, lastGranule / 2, 7, Bytes(40, 0x55));
    OggPage(b, lastGranule, 7, Bytes(40, 0x55));
    // If this page were counted, the half-second Vorbis case would come out as 4.5 s.
    OggPage(b, lastGranule * 9, 8, Bytes(10, 0));  // another stream's page is not ours
    return b;
}

// Overwrites the byte rate of a Wav() file's format chunk.
Bytes ForgedByteRate(Bytes b, uint32_t byteRate) {
    // The byte rate sits at offset 28: 12 bytes of RIFF header, 8 of chunk header, then format,
    // channels and sample rate in another 8.
    for (int i = 0; i < 4; ++i) b[28 + i] = uint8_t(byteRate >> (8 * i));
    return b;
}

Bytes Prefix(Bytes b, size_t n) {
    // Expects n within the size; a larger n would append zeros instead of cutting.
    b.resize(n);
    return b;
}

// Vorbis divides the last granule by the rate, 22050 / 44100 = 0.5 s. Opus granules count at 48
// kHz whatever rate the header names, so (48312 - 312) / 48000 = 1 s while Frequency still reports
// 44100. With its byte rate forged to 1, the 16000-byte WAV would seem to last 16000 s, so it has
// to be rejected.
TEST(AudioClipFormats, LengthComesFromTheHeaders) {
    struct Case {
        const char* what;
        Bytes bytes;
        double length;  // < 0: not a sound
        int rate, channels;
    } cases[] = {
        {"wav mono", Wav(0.5, 0.5, 8000, 1), 0.5, 8000, 1},
        {"wav stereo, padded chunk", Wav(1.0, 1.0, 44100, 2, true), 1.0, 44100, 2},
        {"wav cut short", Wav(2.0, 0.25, 8000, 1), 0.25, 8000, 1},
        {"vorbis", Ogg(false, 44100, 22050), 0.5, 44100, 1},
        {"opus", Ogg(true, 44100, 48000 + 312), 1.0, 44100, 2},
        {"garbage", Bytes(64, 0x41), -1, 0, 0},
        {"empty", Bytes{}, -1, 0, 0},
        {"wav without data", Prefix(Wav(1, 1, 8000, 1), 36), -1, 0, 0},
        {"ogg cut in its first page", Prefix(Ogg(false, 44100, 100), 40), -1, 0, 0},
        {"ogg with headers only", Prefix(Ogg(false, 44100, 100), 58), -1, 0, 0},
        // Headers that claim more than the file can hold.
        {"vorbis with a forged granule", Ogg(false, 44100, uint64_t(1) << 53), -1, 0, 0},
        {"opus with a forged granule", Ogg(true, 48000, uint64_t(1) << 40), -1, 0, 0},
        {"vorbis at an impossible rate", Ogg(false, -1, 22050), -1, 0, 0},
        {"wav whose byte rate disagrees with its samples", ForgedByteRate(Wav(1, 1, 8000, 1), 1), -1, 0, 0},
    };
    for (const auto& c : cases) {
        auto clip = AudioClip::FromBytes(c.what, c.bytes);
        // A negative length marks a case that must give no clip, so there is nothing further to
        // compare.
        if (c.length < 0) {
            EXPECT_EQ(clip, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(clip, nullptr) << c.what;
        EXPECT_NEAR(clip->Length(), c.length, 1e-6) << c.what;
        EXPECT_EQ(clip->Frequency(), c.rate) << c.what;
        EXPECT_EQ(clip->Channels(), c.channels) << c.what;
    }
}

class Audio : public ::testing::Test {
protected:
    void SetUp() override {
        // Asks for the silent device, so these tests need no sound card.
        AudioDevice::Open(true);
        clip = AudioClip::FromBytes("beep", Wav(0.5, 0.5, 8000, 1));
    }
    void TearDown() override {
        AudioDevice::Close();
        // The cache outlives a test, and a clip kept from one asset folder could otherwise be
        // returned in the next.
        AudioClip::ClearCache();
        Paths::SetAssetsDir("");
        EXPECT_EQ(m_Log.Problems(), std::vector<std::string>{}) << "warnings or errors nobody checked";
    }
    Engine engine;  // its manual clock is the silent device's time
    std::shared_ptr<AudioClip> clip;
    engine::LogCapture m_Log;  // a test that provokes a warning takes it: m_Log.Take("...")
};

TEST_F(Audio, ClipsLoadFromAssetsByNameAndAreCached) {
    char tmpl[] = "/tmp/ws-audio-XXXXXX";
    fs::path root = mkdtemp(tmpl);
    fs::create_directories(root / "Sounds");
    Bytes wav = Wav(0.25, 0.25, 8000, 1);
    std::ofstream(root / "Sounds" / "click.wav", std::ios::binary)
        .write(reinterpret_cast<char*>(wav.data()), std::streamsize(wav.size()));
    std::ofstream(root / "Sounds" / "broken.ogg") << "not a sound";
    Paths::SetAssetsDir(root.string());

    auto a = AudioClip::Load("Sounds/click");
    ASSERT_NE(a, nullptr);
    EXPECT_NEAR(a->Length(), 0.25, 1e-6);
    // The same pointer, so the second load came from the cache.
    EXPECT_EQ(AudioClip::Load("Sounds/click"), a);
    EXPECT_NE(AudioClip::Load("Sounds/click.wav"), nullptr);
    EXPECT_EQ(AudioClip::Load("Sounds/missing"), nullptr);
    EXPECT_EQ(AudioClip::Load("Sounds/broken"), nullptr);
    AudioClip::ClearCache();
    // `a` still holds the old clip, so its address cannot be reused and a different pointer proves
    // a fresh load.
    EXPECT_NE(AudioClip::Load("Sounds/click"), a);
    fs::remove_all(root);
    EXPECT_EQ(m_Log.Take("[error] assets: missing asset \"Sounds/missing\""), 1u);
    EXPECT_EQ(m_Log.Take("[warning] audio: \"Sounds/broken.ogg\" is not an Ogg or WAV sound"), 1u);
}

// A missing or damaged sound is tried and logged once, not each time something plays it.
TEST_F(Audio, FailedClipIsLoggedOnceAndRemembered) {
    char tmpl[] = "/tmp/ws-sounds-XXXXXX";
    std::string assets = mkdtemp(tmpl);
    fs::create_directories(assets + "/Sounds");
    std::ofstream(assets + "/Sounds/broken.ogg") << std::string(300, 'x');
    Paths::SetAssetsDir(assets);
    for (const char* path : {"Sounds/broken", "Sounds/nowhere"}) {
        SCOPED_TRACE(path);
        // The fixture's teardown fails on problems left in its own capture, and none are taken
        // from it here, so the expected lines have to land in this inner one.
        LogCapture log;
        EXPECT_EQ(AudioClip::Load(path), nullptr);
        EXPECT_FALSE(log.Problems().empty());
        // Drops the first attempt's lines, so the check after the loop covers the hundred repeats
        // alone.
        log.Clear();
        for (int i = 0; i < 100; ++i) EXPECT_EQ(AudioClip::Load(path), nullptr);
        EXPECT_TRUE(log.Lines().empty());
    }
    fs::remove_all(assets);
}

TEST_F(Audio, PackagedSoundsHaveALength) {
    Paths::SetAssetsDir(WS_ASSETS_DIR);
    if (!Assets::Exists("Sounds/click.ogg")) GTEST_SKIP() << "packaged sounds not built";
    auto click = AudioClip::Load("Sounds/click");
    ASSERT_NE(click, nullptr);
    EXPECT_GT(click->Length(), 0.01);

    // The header-read length agrees with what the real decoder makes of the file.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    const auto& bytes = click->Bytes();
    // SDL reads straight from the clip's bytes without copying them, so `click` must stay alive
    // here. The final 1 has SDL_mixer close the stream itself.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    // The chunk is decoded to the opened format, 44100 Hz with 2 channels of 2 bytes, so a second
    // is 176400 bytes. 5 ms of difference is allowed.
    EXPECT_NEAR(click->Length(), double(chunk->alen) / (44100 * 2 * 2), 0.005);
    Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    unsetenv("SDL_AUDIODRIVER");
}

TEST_F(Audio, SilentChannelKeepsPlayStateAndTime) {
    AudioChannel ch;
    EXPECT_FALSE(ch.Play());  // no clip
    ch.SetClip(clip);
    ASSERT_TRUE(ch.Play());
    EXPECT_TRUE(ch.IsPlaying());
    engine.Step(0.3);
    EXPECT_TRUE(ch.IsPlaying());
    // Now 0.6 s have passed, beyond the clip's 0.5 s.
    engine.Step(0.3);
    EXPECT_FALSE(ch.IsPlaying());  // a one-shot ends after its length
    EXPECT_FALSE(ch.IsPaused());

    // Paused time does not count: 0.2 + (pause) + 0.2 is still inside the 0.5 s clip.
    ch.Play();
    engine.Step(0.2);
    ch.Pause();
    EXPECT_FALSE(ch.IsPlaying());
    EXPECT_TRUE(ch.IsPaused());
    engine.Step(5);
    ch.UnPause();
    EXPECT_TRUE(ch.IsPlaying());
    engine.Step(0.2);
    EXPECT_TRUE(ch.IsPlaying());
    // Played time is now 0.6 s without the pause, so the sound has ended.
    engine.Step(0.2);
    EXPECT_FALSE(ch.IsPlaying());

    ch.SetLoop(true);
    ch.Play();
    // Twenty times the clip's length, so it is looping that keeps it playing.
    engine.Step(10);
    EXPECT_TRUE(ch.IsPlaying());
    ch.Stop();
    EXPECT_FALSE(ch.IsPlaying());
    ch.UnPause();  // stopped is not paused
    EXPECT_FALSE(ch.IsPlaying());

    ch.Play();
    ch.SetClip(AudioClip::FromBytes("other", Wav(1, 1, 8000, 1)));  // a new clip stops the old sound
    EXPECT_FALSE(ch.IsPlaying());
    // Volume is clamped to the range 0 to 1, from above here and from below next.
    ch.SetVolume(3);
    EXPECT_EQ(ch.Volume(), 1.f);
    ch.SetVolume(-1);
    EXPECT_EQ(ch.Volume(), 0.f);
}

TEST_F(Audio, ChannelsAreIndependentAndGoQuietWithTheirDevice) {
    std::vector<std::unique_ptr<AudioChannel>> channels;
    for (int i = 0; i < 5; ++i) {
        channels.push_back(std::make_unique<AudioChannel>());
        channels.back()->SetClip(clip);
        channels.back()->Play();
    }
    channels[1]->Stop();
    channels[2]->Pause();
    EXPECT_TRUE(channels[0]->IsPlaying());
    EXPECT_FALSE(channels[1]->IsPlaying());
    EXPECT_TRUE(channels[2]->IsPaused());
    EXPECT_TRUE(channels[3]->IsPlaying());
    channels[0].reset();  // gives its device channel back; a new one may reuse it
    AudioChannel reuse;
    reuse.SetClip(clip);
    reuse.Play();
    EXPECT_TRUE(reuse.IsPlaying());
    EXPECT_TRUE(channels[4]->IsPlaying());

    // Closing the device ends what played on it and forgets pauses too.
    AudioDevice::Close();
    EXPECT_FALSE(channels[3]->IsPlaying());
    EXPECT_FALSE(channels[2]->IsPaused());
    AudioDevice::Open(true);
    // A new device does not revive the old sound; the channel has to be played again, but it still
    // has its clip.
    EXPECT_FALSE(channels[3]->IsPlaying());
    EXPECT_TRUE(channels[3]->Play());  // takes a channel on the new device
    EXPECT_TRUE(channels[3]->IsPlaying());
}

TEST_F(Audio, DummyDriverGivesTheSilentDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Asks for a real device, and the dummy driver in the environment turns the answer into the
    // silent one.
    EXPECT_TRUE(AudioDevice::Open(false).IsSilent());
    unsetenv("SDL_AUDIODRIVER");
}

// The SDL_mixer path on SDL's dummy driver: real decoding and mixer channels, no sound card.
TEST_F(Audio, MixerDeviceDecodesAndControlsChannels) {
    AudioDevice::Close();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Opens the mixer device directly, because AudioDevice::Open would answer with the silent
    // device under this driver.
    auto mixer = MixerAudioDevice::Open(99);
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(mixer, nullptr);
    EXPECT_FALSE(mixer->IsSilent());
    int a = mixer->AddChannel(), b = mixer->AddChannel();
    EXPECT_NE(a, b);
    // This device does not follow the engine's clock, so the clip is long enough not to end by
    // itself during the test.
    auto longClip = AudioClip::FromBytes("long", Wav(30, 30, 8000, 1));
    ASSERT_TRUE(mixer->Play(a, longClip, false, 0.5f));
    EXPECT_TRUE(mixer->IsPlaying(a));
    EXPECT_FALSE(mixer->IsPlaying(b));
    mixer->Pause(a);
    EXPECT_FALSE(mixer->IsPlaying(a));
    EXPECT_TRUE(mixer->IsPaused(a));
    mixer->Resume(a);
    EXPECT_TRUE(mixer->IsPlaying(a));
    mixer->Stop(a);
    EXPECT_FALSE(mixer->IsPlaying(a));
    EXPECT_FALSE(mixer->Play(b, AudioClip::FromBytes("bad", Wav(1, 1, 0, 1)), false, 1));  // undecodable
    // The number is dead once its channel is removed, even for a clip that played on it before.
    mixer->RemoveChannel(a);
    EXPECT_FALSE(mixer->Play(a, longClip, false, 1));  // given back
}

TEST_F(Audio, SourceStopsWhenItsObjectIsHidden) {
    GameObject* go = GameObject::Create("music");
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetLoop(true);
    EXPECT_TRUE(source->Play());
    EXPECT_TRUE(source->IsPlaying());
    // The source loops, so it cannot have ended by itself; hiding the object is what stops it.
    go->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());

    // Set while the object is hidden, so that showing it again starts the sound without a call to
    // Play.
    source->SetPlayOnAwake(true);
    go->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
}

}  // namespace
}  // namespace engine
