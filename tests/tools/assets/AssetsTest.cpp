// Checks the packaged art, sounds, fonts, theme list and credits as the game will find them in the
// build's assets folder: every name the game asks for exists, has the right format and size, and the
// theme list obeys the order its lookups rely on.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = WS_ASSETS_DIR;

std::vector<uint8_t> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

template <class T>
T Le(const std::vector<uint8_t>& b, size_t at) {
    uint64_t v = 0;
    for (size_t i = 0; i < sizeof(T); ++i) v |= uint64_t(b[at + i]) << (8 * i);
    return static_cast<T>(v);
}

struct PngSize {
    uint32_t width = 0, height = 0;
};

// Width and height from the IHDR chunk; zero when the file is not a PNG.
PngSize ReadPngSize(const fs::path& path) {
    const auto b = ReadAll(path);
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() < 24 || !std::equal(sig, sig + 8, b.begin()) ||
        std::string(b.begin() + 12, b.begin() + 16) != "IHDR")
        return {};
    return {Be32(b, 16), Be32(b, 20)};
}

// Length in seconds of an Ogg Vorbis file from its identification header's sample rate and the last
// page's granule position; negative when the file is not Ogg Vorbis.
double OggVorbisSeconds(const fs::path& path) {
    const auto b = ReadAll(path);
    if (b.size() < 64 || std::string(b.begin(), b.begin() + 4) != "OggS") return -1;
    // First page: 27-byte header, segment table, then the packet "\x01vorbis", version, channels, rate.
    const size_t packet = 27 + b[26];
    if (b.size() < packet + 16 || b[packet] != 1 ||
        std::string(b.begin() + packet + 1, b.begin() + packet + 7) != "vorbis")
        return -1;
    const auto rate = Le<uint32_t>(b, packet + 12);
    int64_t granule = -1;
    for (size_t at = 0; at + 27 <= b.size(); ++at)
        if (b[at] == 'O' && b[at + 1] == 'g' && b[at + 2] == 'g' && b[at + 3] == 'S')
            granule = Le<int64_t>(b, at + 6);
    return rate == 0 ? -1 : double(granule) / rate;
}

nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
}

std::vector<std::string> SoundCatalogue() {
    std::vector<std::string> names = {"game_background_music_1",
                                      "game_background_music_2",
                                      "game_background_music_3",
                                      "click",
                                      "dialog_show",
                                      "dialog_close",
                                      "daily_reward_dialog_show",
                                      "daily_rewardbox_reward_show",
                                      "coin_collect_start",
                                      "coin_collect",
                                      "CollectFail",
                                      "answer_word",
                                      "bonus_word",
                                      "bonus_word_again",
                                      "word_invalid",
                                      "encourage_show",
                                      "prop_letter",
                                      "prop_shuffle",
                                      "prop_winnower",
                                      "rocket_launch",
                                      "rocket_explode",
                                      "level_complete_celebrate",
                                      "complete_rewardbox",
                                      "complete_next_show",
                                      "luckyplaterotate",
                                      "scenery_switch"};
    for (int i = 0; i <= 6; ++i) {
        names.push_back("letter_select_" + std::to_string(i));
        names.push_back("letter_deselect_" + std::to_string(i));
    }
    return names;
}

fs::path SoundPath(const std::string& name) {
    return kAssets / "Sounds" / (name + ".ogg");
}

}  // namespace

TEST(Sounds, EveryCatalogueNameIsAShortOggVorbisFileAndTheMusicLoopsForThirtySeconds) {
    for (const auto& name : SoundCatalogue()) {
        SCOPED_TRACE(name);
        const double seconds = OggVorbisSeconds(SoundPath(name));
        ASSERT_GT(seconds, 0.0) << "missing or not Ogg Vorbis";
        if (name.starts_with("game_background_music_"))
            EXPECT_GE(seconds, 90.0) << "music this short wears";
        else
            EXPECT_LE(seconds, 3.0) << "effects must stay short";
    }
}

// Decodes through the same mixer the game plays with, so a recipe that renders silence, clips, or a loop
// that jumps at its seam is caught here rather than by ear.
class DecodedSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        s_Open = SDL_Init(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) == 0;
    }
    static void TearDownTestSuite() {
        if (s_Open) Mix_CloseAudio();
        SDL_Quit();
    }
    static std::vector<int16_t> Decode(const std::string& name) {
        Mix_Chunk* chunk = Mix_LoadWAV(SoundPath(name).string().c_str());
        if (!chunk) return {};
        const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
        std::vector<int16_t> samples(s, s + chunk->alen / sizeof(int16_t));
        Mix_FreeChunk(chunk);
        return samples;
    }
    static inline bool s_Open = false;
};

// Levels are set by measured loudness per role (tools/sounds/loudness.py, test sound_loudness); the
// peaks only have to leave headroom and show the sound is there at all.
TEST_F(DecodedSounds, PeaksLeaveHeadroomAndAreHeard) {
    ASSERT_TRUE(s_Open) << SDL_GetError();
    for (const auto& name : SoundCatalogue()) {
        SCOPED_TRACE(name);
        const auto samples = Decode(name);
        ASSERT_FALSE(samples.empty());
        int peak = 0;
        for (int16_t v : samples) peak = std::max(peak, std::abs(int(v)));
        const double db = 20 * std::log10(std::max(peak, 1) / 32768.0);
        EXPECT_LE(db, -1.0) << "too hot: clipping risk";
        EXPECT_GE(db, -24.0) << "nearly silent";
    }
}

TEST_F(DecodedSounds, MusicEndFlowsIntoItsStart) {
    ASSERT_TRUE(s_Open) << SDL_GetError();
    for (const char* piece :
         {"game_background_music_1", "game_background_music_2", "game_background_music_3"}) {
        SCOPED_TRACE(piece);
        const auto s = Decode(piece);
        ASSERT_GT(s.size(), 1000u);
        // The step across the seam must look like any other step of the music, not like a click.
        std::vector<int> steps;
        for (size_t i = 1; i < s.size(); i += 13) steps.push_back(std::abs(int(s[i]) - int(s[i - 1])));
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        const int p99 = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::abs(int(s.front()) - int(s.back())), std::max(p99, 64));
    }
}

TEST(ThemeList, AscendsFromLevelZeroWithValidSkinsAndUniqueIds) {
    const auto doc = ReadJson(kAssets / "PrefabList/theme_data");
    ASSERT_TRUE(doc.contains("ThemeDataList") && doc["ThemeDataList"].is_array());
    const auto& themes = doc["ThemeDataList"];
    ASSERT_GE(themes.size(), 8u);
    EXPECT_EQ(themes[0].value("CompleteLevel", -1), 0);
    std::set<std::string> ids, previews;
    int previous = -1;
    for (const auto& t : themes) {
        const std::string id = t.value("ThemeId", "");
        SCOPED_TRACE(id);
        ASSERT_FALSE(id.empty());
        EXPECT_TRUE(ids.insert(id).second) << "duplicate ThemeId";
        EXPECT_TRUE(previews.insert(t.value("PreviewPath", "")).second) << "duplicate PreviewPath";
        const int uiId = t.value("UiId", 0);
        EXPECT_GE(uiId, 1);
        EXPECT_LE(uiId, 5);
        const int level = t.value("CompleteLevel", -1);
        EXPECT_GT(level, previous) << "themes must be in ascending CompleteLevel";
        previous = level;
    }
    // The last theme reaches the late levels, yet unlocks well inside the list, not at its end.
    std::ifstream levels(kAssets / "Level/level_data");
    int levelCount = 0;
    for (std::string line; std::getline(levels, line);) ++levelCount;
    EXPECT_GE(previous, levelCount / 3) << "the last themes should reach the late levels";
    EXPECT_LE(previous, levelCount * 3 / 5) << "the last theme should unlock well before the list ends";
}

TEST(ThemeList, EveryThemeHasItsBackgroundAndPreview) {
    const auto doc = ReadJson(kAssets / "PrefabList/theme_data");
    ASSERT_TRUE(doc.contains("ThemeDataList"));
    for (const auto& t : doc["ThemeDataList"]) {
        const std::string id = t.value("ThemeId", "");
        SCOPED_TRACE(id);
        const auto bg = ReadPngSize(kAssets / "Textures/bg" / (id + ".png"));
        EXPECT_EQ(bg.width, 576u);
        EXPECT_EQ(bg.height, 1024u);
        const auto preview =
            ReadPngSize(kAssets / "Textures/bg/preview" / (t.value("PreviewPath", "") + ".png"));
        EXPECT_GT(preview.width, 0u);
        // Same shape as the background, so the preview shows the theme undistorted.
        EXPECT_NEAR(double(preview.width) / std::max(preview.height, 1u), 576.0 / 1024.0, 0.01);
    }
    const auto home = ReadPngSize(kAssets / "Textures/home/home_lexivane.png");
    EXPECT_EQ(home.width, 576u);
    EXPECT_EQ(home.height, 1024u);
}

// A 9-slice description must match its picture and leave the borders inside it, or slicing would
// sample outside the texture.
void ExpectSliceable(const fs::path& png) {
    SCOPED_TRACE(png.string());
    const auto size = ReadPngSize(png);
    ASSERT_GT(size.width, 0u) << "missing or not a PNG";
    auto json = png;
    const auto slice = ReadJson(json.replace_extension(".json"));
    ASSERT_TRUE(slice.is_object() && slice.contains("border")) << "missing 9-slice borders";
    EXPECT_EQ(slice.value("width", 0u), size.width);
    EXPECT_EQ(slice.value("height", 0u), size.height);
    const auto& b = slice["border"];
    EXPECT_LE(b.value("left", 0u) + b.value("right", 0u), size.width);
    EXPECT_LE(b.value("top", 0u) + b.value("bottom", 0u), size.height);
}

TEST(Skins, AllFiveSkinsHaveTheirThreeSliceablePictures) {
    for (int n = 1; n <= 5; ++n)
        for (const char* item : {"CommonCircleBtn", "CommonFilletBtn", "WordDialogBG"})
            ExpectSliceable(kAssets / "Textures/skins" / ("theme_" + std::to_string(n)) /
                            (std::string(item) + ".png"));
}

TEST(Interface, PiecesAreSliceableAndTheCapsuleIsOneCellHigh) {
    for (const char* name : {"grid_cell", "highlight_capsule", "panel_bg", "progress_track", "progress_fill",
                             "button", "word_tip", "counter_bg"})
        ExpectSliceable(kAssets / "Textures/ui" / (std::string(name) + ".png"));
    // The capsule is scaled from a 140-unit bar; any other height would misplace found words.
    EXPECT_EQ(ReadPngSize(kAssets / "Textures/ui/highlight_capsule.png").height, 140u);
}

TEST(Interface, EveryIconIsPresent) {
    for (const char* name :
         {"coin", "prop_hint_letter", "prop_winnower", "prop_rocket", "piggy_bank", "lucky_wheel",
          "wheel_token", "gift_box", "settings", "close", "dictionary", "shuffle", "music", "sound",
          "music_off", "sound_off", "share", "themes", "cash"}) {
        SCOPED_TRACE(name);
        EXPECT_GT(ReadPngSize(kAssets / "Textures/icons" / (std::string(name) + ".png")).width, 0u);
    }
}

TEST(Packaging, FontsAndCreditsAreShipped) {
    for (const char* font : {"Quicksand-Bold.ttf", "Quicksand-Medium.ttf", "Lato-Regular.ttf",
                             "Lato-Bold.ttf", "Lato-Black.ttf"}) {
        SCOPED_TRACE(font);
        const auto b = ReadAll(kAssets / "Fonts" / font);
        ASSERT_GE(b.size(), 4u);
        EXPECT_EQ(Be32(b, 0), 0x00010000u) << "not a TrueType font";
    }
    const auto credits = ReadAll(kAssets / "CREDITS.txt");
    const std::string text(credits.begin(), credits.end());
    for (const char* notice :
         {"SIL OPEN FONT LICENSE Version 1.1", "Copyright 2011 The Quicksand Project Authors",
          "Łukasz Dziedzic", "WordNet 3.0 Copyright 2006 by Princeton University", "Kevin Atkinson",
          "THE FONT SOFTWARE IS PROVIDED \"AS IS\""}) {
        EXPECT_NE(text.find(notice), std::string::npos) << "CREDITS.txt lacks: " << notice;
    }
}
