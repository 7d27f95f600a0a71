#pragma once
#include <cstdint>

namespace ws {

// What finding a level's reward answer pays.
enum class AnswerReward : int32_t { None = 0, Coin = 1, LuckyPlate = 2 };

}  // namespace ws
