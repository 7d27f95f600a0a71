#include "puzzle/Direction.h"

#include "puzzle/TextFields.h"

namespace ws {

std::string_view DirectionName(Direction direction) {
    auto v = static_cast<int32_t>(direction);
    return (v >= 0 && v < 8) ? kDirectionNames[size_t(v)] : kDirectionNames[0];
}

bool TryParseDirection(std::string_view text, Direction& out) {
    if (text.size() <= 2 && !text.empty() && text[0] >= 'A') {  // a name, not a number
        for (size_t i = 0; i < kDirectionNames.size(); ++i) {
            if (text == kDirectionNames[i]) {
                out = static_cast<Direction>(int32_t(i));
                return true;
            }
        }
        return false;
    }
    int32_t value = 0;
    if (!text::ParseInt32(text, value)) return false;
    out = static_cast<Direction>(value);
    return true;
}

}  // namespace ws
