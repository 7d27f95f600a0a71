#pragma once
// The payload of "UI_EVENT_COIN_ANIMATION": coins paid from a place on screen. The coin counter of
// the screen credits them (when `addCoin`) and plays the burst from `vector3` into its coin icon.
#include "engine/core/Math.h"

namespace ws {

struct AddCoinInfo {
    AddCoinInfo() = default;
    AddCoinInfo(engine::Vec3 position, int coinNum) : vector3(position), coin(coinNum), addCoin(true) {}

    // World position where the coins start (the reward's icon).
    engine::Vec3 vector3;
    int coin = 0;
    bool addCoin = true;
};

}  // namespace ws
