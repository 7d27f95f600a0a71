/*
 * Hands out levels, sounds and images by index or name. InitLevelList has to run before
 * GetPuzzleLevel can return anything from an empty list. Sounds stay in an unbounded map, while
 * images share a cache of 40 entries that drops the one inserted first. Both loaders return shared
 * pointers, so an evicted image lives on for as long as a screen still holds it.
 */
#include "puzzle/DataManager.h"

#include <utility>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "util/Util.h"

namespace ws {

void DataManager::Awake() {
    s_Instance = this;
}

// The pointer is cleared only by the object it names, so destroying an older manager after a newer
// one woke up leaves the newer one in place.
void DataManager::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

void DataManager::InitLevelList(ws::LevelList levelList) {
    LevelList = std::move(levelList);
}

std::optional<ws::PuzzleLevel> DataManager::GetPuzzleLevel(int level) const {
    // Parsed on every call: levels are small and the scene owns its copy.
    if (level < 0 || size_t(level) >= LevelList.PuzzleLevelList.size()) return std::nullopt;
    return ws::PuzzleLevel(LevelList.PuzzleLevelList[size_t(level)]);
}

std::shared_ptr<engine::AudioClip> DataManager::GetAudioClip(const std::string& AudioClipName) {
    if (AudioClipName.empty()) return nullptr;
    if (auto it = AudioDic.find(AudioClipName); it != AudioDic.end()) return it->second;
    auto clip = engine::AudioClip::Load("Sounds/" + AudioClipName);
    // Only a successful load is stored, so a missing sound is looked for again on the next call.
    if (clip) AudioDic.emplace(AudioClipName, clip);
    return clip;
}

std::shared_ptr<engine::Texture> DataManager::GetCacheTex2D(const std::string& TexName, bool IsAlpha) {
    if (TexName.empty()) return nullptr;
    if (auto* cached = Tex2dCacheDic.Find(TexName)) return *cached;
    // Room is made before decoding, so even a failed decode after a full cache has dropped the oldest.
    if (Tex2dCacheDic.Size() >= MaxCacheCount) Tex2dCacheDic.Erase(Tex2dCacheDic.At(0).first);
    auto bytes = engine::Assets::LoadBytes(TexName);
    if (!bytes) return nullptr;
    auto texture = engine::Texture::LoadMemory(bytes->data(), bytes->size(), TexName);
    if (!texture) return nullptr;
    // Alpha is forced to 1 on the decoded pixels before the texture enters the cache, so this pass
    // is not repeated on a hit.
    if (!IsAlpha) {
        for (int y = 0; y < texture->Height(); ++y)
            for (int x = 0; x < texture->Width(); ++x)
                texture->SetPixel(x, y, texture->GetPixel(x, y).WithAlpha(1));
        texture->MarkDirty();
    }
    Tex2dCacheDic.Set(TexName, texture);
    return texture;
}

std::vector<std::string> DataManager::GetRandomColor(int Count) {
    std::vector<std::string> colors(LetterBackgroundColor.begin(), LetterBackgroundColor.end());
    Util::Reshuffle(colors);
    std::vector<std::string> picked;
    // The modulo starts the shuffled list over: for a Count of 12, picks 10 and 11 repeat picks 0
    // and 1.
    for (int i = 0; i < Count; ++i) picked.push_back(colors[size_t(i) % colors.size()]);
    return picked;
}

}  // namespace ws
