#pragma once
// One reward: what it pays, how many, and for the lucky wheel its segment and video multiplier.
#include <cstdint>

#include "player/RewardType.h"

namespace ws {

struct RewardInfo {
    RewardType::Type Type = RewardType::Type::Coin;
    // Segment on the lucky wheel; 0 for the other sources.
    int32_t Index = 0;
    // Coins or props paid.
    int32_t Count = 0;
    // Multiplier when a wheel reward is boosted by watching a video.
    int32_t Rate = 0;

    bool operator==(const RewardInfo&) const = default;
};

}  // namespace ws
