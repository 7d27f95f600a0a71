#pragma once
// Where a reward comes from and what it pays. The class only scopes the two enumerations.
#include <cstdint>
#include <optional>
#include <string_view>

#include "player/PropType.h"

namespace ws {

class RewardType {
public:
    enum class From : int32_t { DailyReward = 0, VideoReward = 1, TurntableReward = 2 };
    enum class Type : int32_t { Coin = 0, HintLetter = 1, Winnower = 2, Rocket = 3, Money = 4 };

    // The value's name ("Coin", "HintLetter", ...); empty for any other value.
    static std::string_view TypeName(Type type);
    // A prop reward as the prop of the same name (matched by name, not by number, since the two
    // enumerations count differently); nullopt for coins and money.
    static std::optional<PropType> ToPropType(Type type);
};

}  // namespace ws
