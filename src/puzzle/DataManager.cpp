#include "puzzle/DataManager.h"

#include <utility>

namespace ws {

void DataManager::Awake() {
    s_Instance = this;
}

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

}  // namespace ws
