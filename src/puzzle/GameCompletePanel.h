#pragma once
// The level-complete panel of the level screen. Its chapter and theme progress come with the level
// rewards; until then showing it goes straight on to the next level.
#include "engine/core/Component.h"

namespace ws {

class LevelHistory;

class GameCompletePanel : public engine::Component {
public:
    // The completed level's record; leads on to the next level.
    void Show(LevelHistory* levelHistory);
};

}  // namespace ws
