/*
 * Names props and finds them by name. The reverse lookup compares the text with what PropTypeName
 * returns, so a new prop needs both a case there and a place in the lookup's list.
 */
#include "player/PropType.h"

namespace ws {

std::string_view PropTypeName(PropType type) {
    switch (type) {
        case PropType::HintLetter:
            return "HintLetter";
        case PropType::Winnower:
            return "Winnower";
        case PropType::Rocket:
            return "Rocket";
    }
    return {};
}

std::optional<PropType> PropTypeFromName(std::string_view name) {
    for (PropType t : {PropType::HintLetter, PropType::Winnower, PropType::Rocket})
        if (PropTypeName(t) == name) return t;
    return std::nullopt;
}

}  // namespace ws
