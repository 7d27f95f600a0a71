#pragma once
// Keeps the level list for the lifetime of the app and parses levels from it on demand. Lives on a
// persistent start-up object; while it exists it is DataManager::Instance().
#include <optional>

#include "engine/core/Component.h"
#include "puzzle/LevelList.h"
#include "puzzle/PuzzleLevel.h"

namespace ws {

class DataManager : public engine::Component {
public:
    // The live data manager, or null before start-up has made one and after it is destroyed.
    static DataManager* Instance() { return s_Instance; }

    void InitLevelList(ws::LevelList levelList);
    // A freshly parsed level for entry `level`, or nothing when the index is outside the list.
    std::optional<ws::PuzzleLevel> GetPuzzleLevel(int level) const;

    ws::LevelList LevelList;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline DataManager* s_Instance = nullptr;
};

}  // namespace ws
