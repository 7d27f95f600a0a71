/*
 * Names reward types and turns them into props through those names.
 */
#include "player/RewardType.h"

namespace ws {

std::string_view RewardType::TypeName(Type type) {
    switch (type) {
        case Type::Coin:
            return "Coin";
        case Type::HintLetter:
            return "HintLetter";
        case Type::Winnower:
            return "Winnower";
        case Type::Rocket:
            return "Rocket";
        case Type::Money:
            return "Money";
    }
    return {};
}

std::optional<PropType> RewardType::ToPropType(Type type) {
    // Coin and Money yield names no prop has, and an unknown value yields an empty one, so all end
    // as nullopt.
    return PropTypeFromName(TypeName(type));
}

}  // namespace ws
