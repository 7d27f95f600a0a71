#pragma once
// Placement names handed to the ad SDK: the text is the value's name.
#include <cstdint>
#include <string>

namespace ws {

class AdPlacement {
public:
    enum class Reward : int32_t {
        IAP_Store = 0,
        Game_Screen = 1,
        Piggy_Bank = 2,
        Daily_Puzzle_Box = 3,
        Lucky_Spin = 4,
        Life_Add = 5
    };
    enum class Interstitital : int32_t { Level_Start = 0, Level_Complete = 1 };

    static std::string Name(Reward placement);
    static std::string Name(Interstitital placement);
};

}  // namespace ws
