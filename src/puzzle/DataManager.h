#pragma once
// Keeps the level list for the lifetime of the app, parses levels from it on demand, and caches the
// packaged sounds and decoded images the screens ask for. Lives on a persistent start-up object;
// while it exists it is DataManager::Instance().
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "puzzle/LevelList.h"
#include "puzzle/PuzzleLevel.h"

namespace engine {
class AudioClip;
class Texture;
}  // namespace engine

namespace ws {

class DataManager : public engine::Component {
public:
    // Most images kept in Tex2dCacheDic; the oldest entry makes room for a new one.
    static constexpr size_t MaxCacheCount = 40;
    // Letter tile colours, in the order GetRandomColor shuffles them from.
    static constexpr std::array<const char*, 10> LetterBackgroundColor = {
        "#D6444E", "#9CC654", "#56A1D5", "#A863D3", "#DD9B46",
        "#DEC14B", "#8178D8", "#4ABFC3", "#56C889", "#D171B7"};

    // The live data manager, or null before start-up has made one and after it is destroyed.
    static DataManager* Instance() { return s_Instance; }

    void InitLevelList(ws::LevelList levelList);
    // A freshly parsed level for entry `level`, or nothing when the index is outside the list.
    std::optional<ws::PuzzleLevel> GetPuzzleLevel(int level) const;

    // The packaged sound "Sounds/<name>" (.ogg or .wav), cached for the whole run; null (logged by
    // the asset layer) when there is no such sound. Misses are not cached.
    std::shared_ptr<engine::AudioClip> GetAudioClip(const std::string& AudioClipName);
    // The packaged image at `TexName` ("Textures/bg/aurora.png") decoded into a texture of its own,
    // cached by path. Without `IsAlpha` every pixel is made opaque. Null for an empty path or a file
    // that is missing or not an image; failures are not cached.
    std::shared_ptr<engine::Texture> GetCacheTex2D(const std::string& TexName, bool IsAlpha);
    // `Count` colours from a shuffled copy of LetterBackgroundColor, taken in order and starting over
    // after the tenth, so a colour repeats only once all ten were used. Empty for Count <= 0.
    static std::vector<std::string> GetRandomColor(int Count);

    ws::LevelList LevelList;
    std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> AudioDic;
    // Insertion order is the age order the cache evicts by.
    engine::OrderedMap<std::string, std::shared_ptr<engine::Texture>> Tex2dCacheDic;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline DataManager* s_Instance = nullptr;
};

}  // namespace ws
