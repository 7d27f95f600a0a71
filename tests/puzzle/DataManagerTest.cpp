/*
 * Checks how DataManager turns a level list into levels, keeps loaded sounds and textures, and
 * hands out letter colours. Most tests use a manager on the stack with no engine running; only the
 * instance test needs an engine and a game object, since it follows the component's lifetime. The
 * asset tests point Paths at the packaged assets first and skip themselves when the file they need
 * was not built. Cache hits are recognised by getting the same pointer back.
 */
#include "puzzle/DataManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/Paths.h"
#include "engine/render/Texture.h"

namespace ws {
namespace {

// The list mixes both line endings and has a blank line, yet must give three entries without a
// stray carriage return. Indexes on either side of the range, up to the integer limits, give no
// level.
TEST(DataManagerTest, GetPuzzleLevelParsesEntriesInsideTheList) {
    DataManager data;
    data.InitLevelList(LevelList::FromText("0#A#AB|0,0|E#AB\r\n\n1#B#CD|0,0|E#CD\n2#C#EF|0,0|E#EF\n"));
    ASSERT_EQ(data.LevelList.PuzzleLevelList.size(), 3u);
    EXPECT_EQ(data.LevelList.PuzzleLevelList[0], "0#A#AB|0,0|E#AB");

    for (int index : {-1, 3, INT_MIN, INT_MAX}) EXPECT_FALSE(data.GetPuzzleLevel(index)) << index;
    for (int index : {0, 2}) {
        auto level = data.GetPuzzleLevel(index);
        ASSERT_TRUE(level) << index;
        // The number comes from the entry's own text, which here matches its position.
        EXPECT_EQ(level->level, index);
    }
    // Each call gives a fresh level; changing one leaves the next alone.
    data.GetPuzzleLevel(1)->AllAnswerDataDic.Clear();
    // The level cleared above was a separate parse, so this one still has its single answer.
    EXPECT_EQ(data.GetPuzzleLevel(1)->AllAnswerDataDic.Size(), 1u);
}

TEST(DataManagerTest, InstanceLivesAsLongAsItsObject) {
    engine::Engine engine;
    EXPECT_EQ(DataManager::Instance(), nullptr);
    engine::GameObject* go = engine::GameObject::Create("DataManager");
    DataManager* data = go->AddComponent<DataManager>();
    EXPECT_EQ(DataManager::Instance(), data);
    // DestroyImmediate takes effect without a frame, so the instance must already be null on the
    // next line.
    engine::Object::DestroyImmediate(go);
    EXPECT_EQ(DataManager::Instance(), nullptr);
}

TEST(DataManagerTest, GetAudioClipCachesPackagedSoundsByName) {
    engine::Paths::SetAssetsDir(WS_ASSETS_DIR);
    if (!engine::Assets::Exists("Sounds/click.ogg")) GTEST_SKIP() << "packaged sounds not built";
    DataManager data;
    auto click = data.GetAudioClip("click");
    ASSERT_NE(click, nullptr);
    engine::AudioClip::ClearCache();  // our own cache answers, not the engine's
    // A reload would produce a different clip object, so an equal pointer proves the hit.
    EXPECT_EQ(data.GetAudioClip("click"), click);
    EXPECT_EQ(data.AudioDic.size(), 1u);

    for (const char* missing : {"", "no_such_sound"})
        EXPECT_EQ(data.GetAudioClip(missing), nullptr) << missing;
    EXPECT_EQ(data.AudioDic.size(), 1u);  // misses are not cached
}

TEST(DataManagerTest, GetCacheTex2DDropsTheOldestOfFortyBeforeAddingAnother) {
    engine::Paths::SetAssetsDir(WS_ASSETS_DIR);
    const std::string path = "Textures/icons/coin.png";
    if (!engine::Assets::Exists(path)) GTEST_SKIP() << "packaged art not built";
    DataManager data;
    // One tiny texture can stand behind every key, because the limit counts entries and not
    // distinct textures.
    auto stand_in = engine::Texture::Create(1, 1);
    for (size_t i = 0; i < DataManager::MaxCacheCount; ++i)
        data.Tex2dCacheDic.Set("old/" + std::to_string(i), stand_in);

    auto coin = data.GetCacheTex2D(path, true);
    ASSERT_NE(coin, nullptr);
    // The cache was full, so adding the coin pushed out old/0 and left the size unchanged.
    EXPECT_EQ(data.Tex2dCacheDic.Size(), DataManager::MaxCacheCount);
    EXPECT_FALSE(data.Tex2dCacheDic.Contains("old/0"));
    EXPECT_TRUE(data.Tex2dCacheDic.Contains("old/1"));
    EXPECT_EQ(data.GetCacheTex2D(path, true), coin);  // a hit evicts nothing
    EXPECT_TRUE(data.Tex2dCacheDic.Contains("old/1"));

    EXPECT_EQ(data.GetCacheTex2D("", true), nullptr);
    EXPECT_EQ(data.GetCacheTex2D("Textures/none.png", true), nullptr);
    // A failed load leaves no entry behind.
    EXPECT_FALSE(data.Tex2dCacheDic.Contains("Textures/none.png"));
}

TEST(DataManagerTest, GetCacheTex2DWithoutAlphaIsOpaque) {
    engine::Paths::SetAssetsDir(WS_ASSETS_DIR);
    const std::string path = "Textures/icons/coin.png";
    if (!engine::Assets::Exists(path)) GTEST_SKIP() << "packaged art not built";
    // Separate managers start with empty caches, so neither load can be answered by the other's
    // texture.
    DataManager with, without;
    auto a = with.GetCacheTex2D(path, true), b = without.GetCacheTex2D(path, false);
    ASSERT_TRUE(a && b);
    ASSERT_NE(a, b);
    EXPECT_LT(a->GetPixel(0, 0).a, 1.f);  // the icon's corner is transparent
    EXPECT_EQ(b->GetPixel(0, 0).a, 1.f);
    const int cx = a->Width() / 2, cy = a->Height() / 2;
    // Alpha is evened out on both sides, so only the colour is compared: dropping transparency
    // must not change it.
    EXPECT_EQ(b->GetPixel(cx, cy).WithAlpha(1), a->GetPixel(cx, cy).WithAlpha(1));
}

// Twelve colours are one full round of ten plus two, so items 10 and 11 must repeat items 0 and 1.
TEST(DataManagerTest, GetRandomColorUsesAllTenBeforeRepeatingInTheSameOrder) {
    engine::Random::Seed(7);
    std::vector<std::string> colors = DataManager::GetRandomColor(12);
    ASSERT_EQ(colors.size(), 12u);
    std::vector<std::string> first(colors.begin(), colors.begin() + 10),
        all(DataManager::LetterBackgroundColor.begin(), DataManager::LetterBackgroundColor.end());
    // The shuffled order is left open; what counts is that each of the ten appears once.
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), all.begin(), all.end()));
    EXPECT_EQ(colors[10], colors[0]);
    EXPECT_EQ(colors[11], colors[1]);
    EXPECT_TRUE(DataManager::GetRandomColor(0).empty());
}

}  // namespace
}  // namespace ws
